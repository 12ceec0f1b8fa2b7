// The union of many pieces joined by weight: every piece is in the result, and the work, as a
// system whose join costs the size of both operands counts it, grows with n log n, not n².
#include "core/base/BalancedUnion.h"

#include <QtTest>

#include <algorithm>
#include <cmath>
#include <vector>

namespace {

// A stand-in region: its sorted cells. A join costs the cells of both operands, as a region's
// union does.
using Cells = std::vector<int>;

struct Counted {
    Cells cells;
    long long work = 0;
    int joins = 0;
    int alive = 0;
    int mostAlive = 0;
};

Cells unionOf(std::size_t count, Counted& counted)
{
    return balancedUnion<Cells>(
        count,
        [&counted](std::size_t i) {
            counted.mostAlive = std::max(counted.mostAlive, ++counted.alive);
            // Pieces come in order, as a region's rectangles do, each a few cells.
            return Cells{int(3 * i), int(3 * i + 1)};
        },
        [&counted](Cells a, Cells b) {
            counted.work += qint64(a.size() + b.size());
            ++counted.joins;
            --counted.alive;
            Cells joined;
            std::set_union(a.begin(), a.end(), b.begin(), b.end(), std::back_inserter(joined));
            return joined;
        });
}

} // namespace

class TestBalancedUnion : public QObject {
    Q_OBJECT

private slots:
    void everyPieceOnceInLogLinearWork_data();
    void everyPieceOnceInLogLinearWork();
};

void TestBalancedUnion::everyPieceOnceInLogLinearWork_data()
{
    QTest::addColumn<int>("count");
    for (const int count : {0, 1, 2, 3, 7, 8, 9, 1000, 4096, 5000})
        QTest::addRow("%d pieces", count) << count;
}

void TestBalancedUnion::everyPieceOnceInLogLinearWork()
{
    QFETCH(int, count);
    Counted counted;
    const Cells cells = unionOf(std::size_t(count), counted);
    Cells expected;
    for (int i = 0; i < count; ++i)
        expected.insert(expected.end(), {3 * i, 3 * i + 1});
    QCOMPARE(cells, expected);
    QCOMPARE(counted.joins, std::max(count - 1, 0));
    // Each cell is in about log2(count) joins; one join at a time onto everything before would
    // be count² cells (1,000 pieces: a million against 20,000).
    const double levels = count > 1 ? std::ceil(std::log2(double(count))) : 0;
    QVERIFY2(double(counted.work) <= 2.0 * count * levels,
             qPrintable(QStringLiteral("%1 cells joined").arg(counted.work)));
    // Partial unions alive at once: few, for systems that count handles.
    QVERIFY(counted.mostAlive <= int(levels) + 1);
}

QTEST_GUILESS_MAIN(TestBalancedUnion)
#include "tst_balancedunion.moc"
