#include "Fakes.h"

#include "core/history/HistoryCsv.h"
#include "database/History.h"
#include "database/HistoryStore.h"

#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

namespace {

const QDateTime kMorning(QDate(2026, 3, 2), QTime(9, 0), Qt::OffsetFromUTC, 3600);

HistoryEvent makeEvent(HistoryEventKind kind, const QDateTime& at, const QString& detail = {},
                       qint64 seconds = 0)
{
    HistoryEvent e;
    e.kind = kind;
    e.at = at;
    e.detail = detail;
    e.seconds = seconds;
    return e;
}

std::vector<HistoryEvent> everything(HistoryStore& store)
{
    std::vector<HistoryEvent> all;
    store.forEachEvent([&all](const HistoryEvent& e) { all.push_back(e); });
    return all;
}

QString pragma(HistoryStore& store, const QString& name)
{
    QSqlQuery query(QSqlDatabase::database(store.connectionName(), false));
    if (!query.exec(QStringLiteral("PRAGMA ") + name) || !query.next())
        return QStringLiteral("<failed>");
    return query.value(0).toString();
}

// Collects what the history says on stderr.
struct Reports {
    QStringList lines;
    std::function<void(const QString&)> sink()
    {
        return [this](const QString& text) {
            lines << text;
        };
    }
};

void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

} // namespace

class TestHistoryStore : public QObject {
    Q_OBJECT

private slots:
    void everyKindComesBackAsWritten();
    void newDatabaseIsJournalledAndCurrent();
    void firstSchemaIsMigrated();
    void eventsOfASpanOnly();
    void historyDaysRemovesOlderEvents();
    void zeroDaysRecordsNothingAndRemovesTheFile();
    void clearLeavesNothingInTheFile();
    void csvHasOneRowPerEventWithOffsets();
    void lockedDatabaseKeepsEventsUntilFree();
    void corruptDatabaseIsMovedAsideWithTheDate_data();
    void corruptDatabaseIsMovedAsideWithTheDate();
    void unwritableFolderRecordsNothingAndGoesOn();
    void readOnlyDatabaseGoesOn();
    void fullDatabaseGoesOn();
    void newerSchemaIsLeftAlone();
};

void TestHistoryStore::everyKindComesBackAsWritten()
{
    QTemporaryDir dir;
    HistoryStore store(dir.filePath(QStringLiteral("h.sqlite")));
    QVERIFY(store.open(kMorning.date()));
    std::vector<HistoryEvent> written;
    for (int k = 0; k <= static_cast<int>(HistoryEventKind::NaturalBreak); ++k) {
        HistoryEvent e = makeEvent(static_cast<HistoryEventKind>(k), kMorning.addSecs(k * 60),
                                   QStringLiteral("d%1").arg(k), k);
        e.origin = k % 2 ? QStringLiteral("reminder") : QString();
        if (k == 3)
            e.due = kMorning;
        written.push_back(e);
    }
    // Another offset: a summer event keeps its own.
    written.push_back(makeEvent(HistoryEventKind::Reminder,
                                QDateTime(QDate(2026, 7, 1), QTime(9, 0), Qt::OffsetFromUTC, 7200),
                                QStringLiteral("posture")));
    for (const HistoryEvent& e : written)
        QVERIFY2(store.record(e), qPrintable(store.problemDetail()));
    const std::vector<HistoryEvent> read = everything(store);
    QCOMPARE(read.size(), written.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        QCOMPARE(historyKindName(read[i].kind), historyKindName(written[i].kind));
        QCOMPARE(read[i].at, written[i].at);
        QCOMPARE(read[i].at.offsetFromUtc(), written[i].at.offsetFromUtc());
        QCOMPARE(read[i].detail, written[i].detail);
        QCOMPARE(read[i].origin, written[i].origin);
        QCOMPARE(read[i].due, written[i].due);
        QCOMPARE(read[i].seconds, written[i].seconds);
    }
}

void TestHistoryStore::newDatabaseIsJournalledAndCurrent()
{
    QTemporaryDir dir;
    HistoryStore store(dir.filePath(QStringLiteral("deep/er/h.sqlite")));
    QVERIFY(store.open(kMorning.date()));
    QCOMPARE(pragma(store, QStringLiteral("journal_mode")), QStringLiteral("wal"));
    QCOMPARE(store.schemaVersion(), HistoryStore::kSchemaVersion);
    QCOMPARE(store.problem(), HistoryStore::Problem::None);
}

void TestHistoryStore::firstSchemaIsMigrated()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("h.sqlite"));
    QVERIFY(QFile::copy(QStringLiteral(VELK_TEST_DATA "/history-v1.sqlite"), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    HistoryStore store(path);
    QVERIFY(store.open(kMorning.date()));
    QCOMPARE(store.schemaVersion(), 2);
    const std::vector<HistoryEvent> read = everything(store);
    QCOMPARE(read.size(), std::size_t(6));
    QCOMPARE(read[0].at, kMorning);
    QCOMPARE(read[0].kind, HistoryEventKind::ProgramStart);
    // A reminder of the first layout was due as long before it was shown as it waited.
    QCOMPARE(read[3].kind, HistoryEventKind::Reminder);
    QCOMPARE(read[3].seconds, 90);
    QCOMPARE(read[3].due, read[3].at.addSecs(-90));
    QCOMPARE(read[1].due, read[1].at);
    QVERIFY(!read[4].due.isValid());
    QCOMPARE(read[4].detail, QStringLiteral("7"));
    QCOMPARE(read[4].origin, QString());
    // The migrated database takes the new layout's events.
    HistoryEvent browsing = makeEvent(HistoryEventKind::ExerciseShown, kMorning.addSecs(7200), "3");
    browsing.origin = QStringLiteral("browsing");
    QVERIFY(store.record(browsing));
    QCOMPARE(everything(store).back().origin, QStringLiteral("browsing"));
    // Opened again, it is not migrated twice.
    store.close();
    QVERIFY(store.open(kMorning.date()));
    QCOMPARE(everything(store).size(), std::size_t(7));
}

void TestHistoryStore::eventsOfASpanOnly()
{
    QTemporaryDir dir;
    HistoryStore store(dir.filePath(QStringLiteral("h.sqlite")));
    QVERIFY(store.open(kMorning.date()));
    for (int h = 0; h < 5; ++h)
        QVERIFY(
            store.record(makeEvent(HistoryEventKind::CharacterClick, kMorning.addSecs(h * 3600))));
    const auto found = store.events(kMorning.addSecs(3600), kMorning.addSecs(3 * 3600));
    QCOMPARE(found.size(), std::size_t(2));
    QCOMPARE(found[0].at, kMorning.addSecs(3600));
    QCOMPARE(found[1].at, kMorning.addSecs(2 * 3600));
}

void TestHistoryStore::historyDaysRemovesOlderEvents()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("h.sqlite"));
    FakeClock clock(QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
    History history(path, clock);
    history.keepDays(730);
    for (int d : {800, 731, 729, 1})
        history.record(makeEvent(HistoryEventKind::CharacterClick, clock.now().addDays(-d),
                                 QString::number(d)));
    // The days are taken at the next start, when the option is read.
    history.keepDays(730);
    QStringList kept;
    for (const HistoryEvent& e : everything(*history.store()))
        kept << e.detail;
    QCOMPARE(kept, QStringList({QStringLiteral("729"), QStringLiteral("1")}));
}

void TestHistoryStore::zeroDaysRecordsNothingAndRemovesTheFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("h.sqlite"));
    FakeClock clock;
    {
        History history(path, clock);
        history.keepDays(730);
        history.record(makeEvent(HistoryEventKind::ProgramStart, clock.now()));
    }
    QVERIFY(QFile::exists(path));
    History history(path, clock);
    history.keepDays(0);
    QVERIFY(!QFile::exists(path));
    QVERIFY(!QFile::exists(path + QStringLiteral("-wal")));
    history.record(makeEvent(HistoryEventKind::ProgramStart, clock.now()));
    QVERIFY(!QFile::exists(path));
    QVERIFY(history.store() == nullptr);
}

void TestHistoryStore::clearLeavesNothingInTheFile()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("h.sqlite"));
    FakeClock clock;
    History history(path, clock);
    history.keepDays(730);
    const QString marker = QStringLiteral("private-marker-31415");
    for (int i = 0; i < 200; ++i)
        history.record(makeEvent(HistoryEventKind::ExerciseShown, clock.now().addSecs(i), marker));
    QVERIFY(history.clear());
    QCOMPARE(history.store()->eventCount(), 0);
    for (const QString& file : {path, path + QStringLiteral("-wal")}) {
        QFile f(file);
        if (!f.open(QIODevice::ReadOnly))
            continue;
        QVERIFY2(!f.readAll().contains(marker.toUtf8()), qPrintable(file));
    }
    // The history goes on after being cleared.
    history.record(makeEvent(HistoryEventKind::CharacterClick, clock.now()));
    QCOMPARE(history.store()->eventCount(), 1);
}

void TestHistoryStore::csvHasOneRowPerEventWithOffsets()
{
    QTemporaryDir dir;
    FakeClock clock;
    History history(dir.filePath(QStringLiteral("h.sqlite")), clock);
    history.keepDays(730);
    HistoryEvent reminder = makeEvent(HistoryEventKind::Reminder, kMorning, "posture", 42);
    reminder.due = kMorning.addSecs(-42);
    history.record(reminder);
    HistoryEvent shown =
        makeEvent(HistoryEventKind::ExerciseShown,
                  QDateTime(QDate(2026, 7, 1), QTime(23, 30), Qt::OffsetFromUTC, -4 * 3600 - 1800),
                  "a, \"b\"");
    shown.origin = QStringLiteral("browsing");
    history.record(shown);
    const QString file = dir.filePath(QStringLiteral("out.csv"));
    QString error;
    QVERIFY2(history.exportCsv(file, error), qPrintable(error));
    QFile csv(file);
    QVERIFY(csv.open(QIODevice::ReadOnly));
    const QStringList lines = QString::fromUtf8(csv.readAll()).split(QStringLiteral("\r\n"));
    QCOMPARE(lines, QStringList({
                        QStringLiteral("time,event,detail,origin,due,seconds"),
                        QStringLiteral("2026-03-02T09:00:00+01:00,reminder,posture,,"
                                       "2026-03-02T08:59:18+01:00,42"),
                        QStringLiteral("2026-07-01T23:30:00-04:30,exercise,\"a, \"\"b\"\"\","
                                       "browsing,,0"),
                        QString(),
                    }));
}

void TestHistoryStore::lockedDatabaseKeepsEventsUntilFree()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("h.sqlite"));
    FakeClock clock;
    Reports reports;
    History history(path, clock, reports.sink());
    history.keepDays(730);
    history.record(makeEvent(HistoryEventKind::ProgramStart, clock.now()));

    {
        // Another program holds the database for writing.
        QSqlDatabase other = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), "other");
        other.setDatabaseName(path);
        QVERIFY(other.open());
        QSqlQuery lock(other);
        QVERIFY(lock.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        QElapsedTimer timer;
        timer.start();
        for (int i = 0; i < 5; ++i)
            history.record(makeEvent(HistoryEventKind::CharacterClick, clock.now(), "held"));
        // Each write gives up after a short wait rather than holding VELK up.
        QVERIFY2(timer.elapsed() < 1000, qPrintable(QString::number(timer.elapsed())));
        QCOMPARE(history.pendingCount(), 5);
        QCOMPARE(reports.lines.size(), 1);
        QVERIFY(!history.problemText().isEmpty());
        QVERIFY(lock.exec(QStringLiteral("ROLLBACK")));
    }
    QSqlDatabase::removeDatabase("other");
    history.record(makeEvent(HistoryEventKind::CharacterClick, clock.now(), "free"));
    QCOMPARE(history.pendingCount(), 0);
    QCOMPARE(history.store()->eventCount(), 7);
    QCOMPARE(history.problemText(), QString());
    QCOMPARE(reports.lines.size(), 1);
}

void TestHistoryStore::corruptDatabaseIsMovedAsideWithTheDate_data()
{
    QTest::addColumn<QByteArray>("damage");
    QTest::newRow("not a database") << QByteArray("this is no database at all");
    QTest::newRow("garbled pages") << QByteArray();
}

void TestHistoryStore::corruptDatabaseIsMovedAsideWithTheDate()
{
    QFETCH(QByteArray, damage);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("h.sqlite"));
    FakeClock clock(QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
    if (damage.isEmpty()) {
        {
            HistoryStore store(path);
            QVERIFY(store.open(clock.now().date()));
            for (int i = 0; i < 2000; ++i)
                store.record(makeEvent(HistoryEventKind::ExerciseShown, kMorning.addSecs(i), "x"));
        }
        // The file's header stays, the pages behind it are overwritten.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        QVERIFY(file.size() > 8192);
        file.seek(4096);
        file.write(QByteArray(file.size() - 4096, '\xA5'));
    } else {
        writeBytes(path, damage.repeated(200));
    }
    Reports reports;
    History history(path, clock, reports.sink());
    history.keepDays(730);
    history.record(makeEvent(HistoryEventKind::ProgramStart, clock.now()));
    const QString aside = path + QStringLiteral(".corrupt-2026-03-02");
    QVERIFY(QFile::exists(aside));
    QCOMPARE(history.store()->eventCount(), 1);
    QCOMPARE(reports.lines.size(), 1);
    QVERIFY(reports.lines.first().contains(QStringLiteral("damaged")));
    QVERIFY(history.problemText().contains(QStringLiteral("damaged")));
}

void TestHistoryStore::unwritableFolderRecordsNothingAndGoesOn()
{
    QTemporaryDir dir;
    // The folder would have to be made inside a file.
    writeBytes(dir.filePath(QStringLiteral("file")), "x");
    const QString path = dir.filePath(QStringLiteral("file/VELK/h.sqlite"));
    FakeClock clock;
    Reports reports;
    History history(path, clock, reports.sink());
    history.keepDays(730);
    for (int i = 0; i < 3; ++i) {
        history.record(makeEvent(HistoryEventKind::CharacterClick, clock.now()));
        clock.advanceMinutes(2);
    }
    QCOMPARE(reports.lines.size(), 1);
    QVERIFY(history.problemText().contains(QStringLiteral("cannot be written")));
    QVERIFY(!history.store()->isOpen());
}

void TestHistoryStore::readOnlyDatabaseGoesOn()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("h.sqlite"));
    FakeClock clock;
    Reports reports;
    History history(path, clock, reports.sink());
    history.keepDays(730);
    history.record(makeEvent(HistoryEventKind::ProgramStart, clock.now()));
    // The file made read-only; the superuser writes to any file, so where the file still
    // opens for writing the connection is made read-only instead.
    QVERIFY(QFile::setPermissions(path, QFile::ReadOwner));
    QFile probe(path);
    if (probe.open(QIODevice::ReadWrite)) {
        probe.close();
        QSqlQuery query(QSqlDatabase::database(history.store()->connectionName(), false));
        QVERIFY(query.exec(QStringLiteral("PRAGMA query_only = 1")));
    } else {
        history.store()->close();
    }
    history.record(makeEvent(HistoryEventKind::CharacterClick, clock.now()));
    history.record(makeEvent(HistoryEventKind::CharacterClick, clock.now()));
    QCOMPARE(reports.lines.size(), 1);
    QVERIFY2(history.problemText().contains(QStringLiteral("cannot be written")),
             qPrintable(history.problemText()));
    QCOMPARE(history.store()->events(kMorning.addYears(-1), kMorning.addYears(1)).size(),
             std::size_t(1));
}

void TestHistoryStore::fullDatabaseGoesOn()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("h.sqlite"));
    FakeClock clock;
    Reports reports;
    History history(path, clock, reports.sink());
    history.keepDays(730);
    history.record(makeEvent(HistoryEventKind::ProgramStart, clock.now()));
    // The disk made full: the database may not grow by another page.
    {
        QSqlQuery query(QSqlDatabase::database(history.store()->connectionName(), false));
        QVERIFY(query.exec(QStringLiteral("PRAGMA page_count")) && query.next());
        const int pages = query.value(0).toInt();
        query.finish();
        QVERIFY(query.exec(QStringLiteral("PRAGMA max_page_count = %1").arg(pages)));
    }
    const QString big(3000, u'x');
    for (int i = 0; i < 20; ++i)
        history.record(makeEvent(HistoryEventKind::CharacterClick, clock.now(), big));
    QCOMPARE(reports.lines.size(), 1);
    QVERIFY2(history.problemText().contains(QStringLiteral("full")),
             qPrintable(history.problemText()));
    QVERIFY(history.pendingCount() > 0);
}

void TestHistoryStore::newerSchemaIsLeftAlone()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("h.sqlite"));
    {
        HistoryStore store(path);
        QVERIFY(store.open(kMorning.date()));
        QSqlQuery query(QSqlDatabase::database(store.connectionName(), false));
        QVERIFY(query.exec(QStringLiteral("PRAGMA user_version = 9")));
    }
    HistoryStore store(path);
    QVERIFY(!store.open(kMorning.date()));
    QCOMPARE(store.problem(), HistoryStore::Problem::Newer);
    QVERIFY(QFile::exists(path));
}

QTEST_GUILESS_MAIN(TestHistoryStore)
#include "tst_historystore.moc"
