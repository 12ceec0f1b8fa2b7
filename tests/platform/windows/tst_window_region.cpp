// The window region a shape becomes on Windows: the same pixels, whatever the shape, and no
// region left behind.
#include "platform/windows/WindowRegion.h"

#include <QtTest>

#include <vector>

namespace {

// The pixels of a Windows region, as a QRegion.
QRegion pixelsOf(HRGN region)
{
    const DWORD size = GetRegionData(region, 0, nullptr);
    std::vector<char> buffer(size);
    auto* data = reinterpret_cast<RGNDATA*>(buffer.data());
    if (size == 0 || GetRegionData(region, size, data) != size)
        return QRegion(0, 0, 1, 1); // not an empty region, so that the comparison fails
    QRegion pixels;
    const auto* rects = reinterpret_cast<const RECT*>(data->Buffer);
    for (DWORD i = 0; i < data->rdh.nCount; ++i)
        pixels += QRect(QPoint(rects[i].left, rects[i].top),
                        QPoint(rects[i].right - 1, rects[i].bottom - 1));
    return pixels;
}

// A soft edge's worth of rectangles: a dithered disc, each row several runs.
QRegion ditheredDisc(int diameter)
{
    std::vector<QRect> runs;
    const double r = diameter / 2.0;
    for (int y = 0; y < diameter; ++y) {
        int start = -1;
        for (int x = 0; x <= diameter; ++x) {
            const double dx = x + 0.5 - r;
            const double dy = y + 0.5 - r;
            const bool set = x < diameter && dx * dx + dy * dy < r * r && ((x * 3 + y * 5) % 7) < 4;
            if (set && start < 0)
                start = x;
            if (!set && start >= 0) {
                runs.emplace_back(start, y, x - start, 1);
                start = -1;
            }
        }
    }
    QRegion region;
    region.setRects(runs.data(), int(runs.size()));
    return region;
}

} // namespace

class TestWindowRegion : public QObject {
    Q_OBJECT

private slots:
    void regionHasTheShapesPixels_data();
    void regionHasTheShapesPixels();
};

void TestWindowRegion::regionHasTheShapesPixels_data()
{
    QTest::addColumn<QRegion>("shape");
    QTest::newRow("empty") << QRegion();
    QTest::newRow("one rectangle") << QRegion(3, 4, 50, 60);
    QTest::newRow("a frame with a hole")
        << QRegion(0, 0, 40, 40).subtracted(QRegion(10, 10, 20, 20));
    QTest::newRow("apart") << (QRegion(0, 0, 5, 5) + QRegion(100, 200, 5, 5));
    QTest::newRow("a dithered disc") << ditheredDisc(160);
}

void TestWindowRegion::regionHasTheShapesPixels()
{
    QFETCH(QRegion, shape);
    const DWORD objectsBefore = GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS);
    HRGN region = windowRegion(shape);
    QVERIFY(region);
    QCOMPARE(pixelsOf(region), shape);
    DeleteObject(region);
    QCOMPARE(GetGuiResources(GetCurrentProcess(), GR_GDIOBJECTS), objectsBefore);
}

QTEST_GUILESS_MAIN(TestWindowRegion)
#include "tst_window_region.moc"
