#include "database/HistoryStore.h"

#include <QProcess>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QSet>
#include <QTemporaryDir>
#include <QtTest>

#include <thread>

// A writer records events as fast as it can and is killed (SIGKILL) at a random moment,
// hundreds of times over: during its start, its opening, its migration and its writes.
// After every kill the database opens and holds every event the writer said was committed.
class TestHistoryKill : public QObject {
    Q_OBJECT

private slots:
    void killedWritersLoseNothingCommitted();
};

void TestHistoryKill::killedWritersLoseNothingCommitted()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("history.sqlite"));
    QRandomGenerator random(20260302);
    QSet<qint64> committed;
    qint64 next = 0;
    int killedWhileWriting = 0;
    constexpr int kKills = 300;

    for (int round = 0; round < kKills; ++round) {
        QProcess writer;
        writer.start(QStringLiteral(VELK_KILL_WRITER), {path, QString::number(next)});
        QVERIFY(writer.waitForStarted());
        // Most kills fall among the writes, after the first event; some during the start,
        // the opening and the creation of the schema.
        QByteArray output;
        if (random.bounded(10) > 1) {
            static const QRegularExpression firstEvent(QStringLiteral("\n[0-9]"));
            while (!firstEvent.match(QString::fromLatin1(output)).hasMatch() &&
                   writer.waitForReadyRead(5000))
                output += writer.readAllStandardOutput();
        }
        std::this_thread::sleep_for(std::chrono::microseconds(random.bounded(20000)));
        writer.kill();
        QVERIFY(writer.waitForFinished(5000));
        QCOMPARE(writer.exitStatus(), QProcess::CrashExit);
        output += writer.readAllStandardOutput();
        const QList<QByteArray> lines = output.split('\n');
        int written = 0;
        for (const QByteArray& line : lines) {
            bool number = false;
            const qint64 n = line.toLongLong(&number);
            if (number) {
                committed.insert(n);
                next = std::max(next, n + 1);
                ++written;
            }
        }
        if (written > 0)
            ++killedWhileWriting;
        // Leaves room for the one event that may have committed unreported.
        next += 1;

        HistoryStore store(path);
        QVERIFY2(store.open(QDate(2026, 3, 2)),
                 qPrintable(QStringLiteral("round %1: %2").arg(round).arg(store.problemDetail())));
        QSet<qint64> found;
        QVERIFY(store.forEachEvent(
            [&found](const HistoryEvent& e) { found.insert(e.detail.toLongLong()); }));
        const QSet<qint64> missing = committed - found;
        QVERIFY2(missing.isEmpty(), qPrintable(QStringLiteral("round %1: %2 committed events "
                                                              "missing")
                                                   .arg(round)
                                                   .arg(missing.size())));
        // At most one event per kill beyond those reported: the one being written.
        QVERIFY(found.size() - committed.size() <= round + 1);
        QCOMPARE(store.movedAsideTo(), QString());
    }
    qInfo("%d kills, %d during writes, %lld events committed", kKills, killedWhileWriting,
          static_cast<long long>(committed.size()));
    QVERIFY(killedWhileWriting > kKills / 2);
}

QTEST_GUILESS_MAIN(TestHistoryKill)
#include "tst_historykill.moc"
