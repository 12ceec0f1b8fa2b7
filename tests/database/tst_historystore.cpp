#include "Fakes.h"

#include "core/history/HistoryCsv.h"
#include "database/History.h"
#include "database/HistoryStore.h"

#include <QDir>
#include <QFile>
#include <QSqlDatabase>
#include <QSqlQuery>
#include <QTemporaryDir>
#include <QtTest>

#ifdef Q_OS_UNIX
#include "Umask.h"

#include <sys/stat.h>
#endif

namespace {

// Carries a fixed offset of one hour east of UTC, so tests can check that an event's offset comes
// back, not only its instant; in the CSV it shows as +01:00.
const QDateTime kMorning(QDate(2026, 3, 2), QTime(9, 0), Qt::OffsetFromUTC, 3600);

// Leaves origin and due at their defaults; tests that need them set them on the returned event.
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

// Keeps the order in which forEachEvent yields events; tests compare by index against the order
// they recorded, so they depend on the two matching.
std::vector<HistoryEvent> everything(HistoryStore& store)
{
    std::vector<HistoryEvent> all;
    store.forEachEvent([&all](const HistoryEvent& e) { all.push_back(e); });
    return all;
}

// Passing false to QSqlDatabase::database looks up the store's connection without opening it. A
// failed exec or an empty result gives "<failed>", so a QCOMPARE shows the failure rather than an
// empty string.
QString pragma(HistoryStore& store, const QString& name)
{
    QSqlQuery query(QSqlDatabase::database(store.connectionName(), false));
    if (!query.exec(QStringLiteral("PRAGMA ") + name) || !query.next())
        return QStringLiteral("<failed>");
    return query.value(0).toString();
}

// Collects what the history says on stderr.
struct Reports {
    // One entry per call of the sink; tests count entries to check that a run of failures is
    // reported only once.
    QStringList lines;
    // The lambda captures this, so a Reports must outlive every History given its sink.
    std::function<void(const QString&)> sink()
    {
        return [this](const QString& text) {
            lines << text;
        };
    }
};

// WriteOnly truncates or creates the file. A failed QVERIFY returns only from this helper, though
// it still marks the test as failed.
void writeBytes(const QString& path, const QByteArray& bytes)
{
    QFile file(path);
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(bytes);
}

// Hidden and system files are included, so -wal and -shm files are listed; directories are not.
// Sorting by name lets a whole listing be compared with an expected QStringList in order.
QStringList filesIn(const QString& folder)
{
    return QDir(folder).entryList(QDir::Files | QDir::Hidden | QDir::System, QDir::Name);
}

// An unreadable or absent file gives "<missing>", so a file that is absent both before and after
// compares equal, which shows it was not created.
QByteArray contents(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray("<missing>");
}

// A database that SQLite cannot read at all.
void damage(const QString& path)
{
    // 26 bytes repeated 200 times gives 5200 bytes with no SQLite header anywhere.
    writeBytes(path, QByteArray("this is no database at all").repeated(200));
}

// A copy of the fixture of the first layout at `path`.
void firstLayout(const QString& path)
{
    // The fixture is a database in the first layout, holding the six events firstSchemaIsMigrated
    // checks.
    QVERIFY(QFile::copy(QStringLiteral(VELK_TEST_DATA "/history-v1.sqlite"), path));
    // The owner must be able to write the copy so that opening it can migrate it in place.
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
}

#ifdef Q_OS_UNIX
// The mask keeps the permission, setuid, setgid and sticky bits and drops the file type bits. The
// result of stat is not checked: for a missing file, info stays zeroed and 0 is returned.
mode_t permissions(const QString& path)
{
    struct stat info {};
    ::stat(QFile::encodeName(path).constData(), &info);
    return info.st_mode & 07777;
}
#endif

} // namespace

// Each private slot is a test; a slot ending in _data supplies the rows for the slot of the same
// name.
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
    void storeIsThePersonsAlone_data();
    void storeIsThePersonsAlone();
    void forgettingCoversEveryCopy_data();
    void forgettingCoversEveryCopy();
    void exportOnlyReads_data();
    void exportOnlyReads();
};

// Records one event for each integer from 0 to NaturalBreak taken as a kind, plus one with a
// summer offset, and reads them all back field by field.
void TestHistoryStore::everyKindComesBackAsWritten()
{
    QTemporaryDir dir;
    HistoryStore store(dir.filePath(QStringLiteral("h.sqlite")));
    QVERIFY(store.open(kMorning.date()));
    std::vector<HistoryEvent> written;
    // Each event is a minute later than the one before and has seconds equal to k, so a field read
    // from the wrong row would not compare equal.
    for (int k = 0; k <= static_cast<int>(HistoryEventKind::NaturalBreak); ++k) {
        HistoryEvent e = makeEvent(static_cast<HistoryEventKind>(k), kMorning.addSecs(k * 60),
                                   QStringLiteral("d%1").arg(k), k);
        // Alternating an empty and a set origin checks that both round-trip.
        e.origin = k % 2 ? QStringLiteral("reminder") : QString();
        // Only one event carries a due, so the others check that an invalid due stays invalid.
        if (k == 3)
            e.due = kMorning;
        written.push_back(e);
    }
    // Another offset: a summer event keeps its own.
    written.push_back(makeEvent(HistoryEventKind::Reminder,
                                QDateTime(QDate(2026, 7, 1), QTime(9, 0), Qt::OffsetFromUTC, 7200),
                                QStringLiteral("posture")));
    // problemDetail is printed on failure so the cause of a failed write shows in the test output.
    for (const HistoryEvent& e : written)
        QVERIFY2(store.record(e), qPrintable(store.problemDetail()));
    const std::vector<HistoryEvent> read = everything(store);
    QCOMPARE(read.size(), written.size());
    for (std::size_t i = 0; i < read.size(); ++i) {
        QCOMPARE(historyKindName(read[i].kind), historyKindName(written[i].kind));
        // QDateTime equality compares instants, so the next line checks the offset separately;
        // 10:00 at +02:00 and 09:00 at +01:00 would pass this one.
        QCOMPARE(read[i].at, written[i].at);
        QCOMPARE(read[i].at.offsetFromUtc(), written[i].at.offsetFromUtc());
        QCOMPARE(read[i].detail, written[i].detail);
        QCOMPARE(read[i].origin, written[i].origin);
        QCOMPARE(read[i].due, written[i].due);
        QCOMPARE(read[i].seconds, written[i].seconds);
    }
}

// The folders deep/er do not exist beforehand, so opening must create the parent folders as well
// as the file.
void TestHistoryStore::newDatabaseIsJournalledAndCurrent()
{
    QTemporaryDir dir;
    HistoryStore store(dir.filePath(QStringLiteral("deep/er/h.sqlite")));
    QVERIFY(store.open(kMorning.date()));
    QCOMPARE(pragma(store, QStringLiteral("journal_mode")), QStringLiteral("wal"));
    QCOMPARE(store.schemaVersion(), HistoryStore::kSchemaVersion);
    QCOMPARE(store.problem(), HistoryStore::Problem::None);
}

// Opens a copy of the first-layout fixture and checks the migrated rows, then checks that a reopen
// leaves the data alone.
void TestHistoryStore::firstSchemaIsMigrated()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("h.sqlite"));
    QVERIFY(QFile::copy(QStringLiteral(VELK_TEST_DATA "/history-v1.sqlite"), path));
    QFile::setPermissions(path, QFile::ReadOwner | QFile::WriteOwner);
    HistoryStore store(path);
    QVERIFY(store.open(kMorning.date()));
    // Compared with a literal 2 here, unlike the kSchemaVersion comparison above.
    QCOMPARE(store.schemaVersion(), 2);
    const std::vector<HistoryEvent> read = everything(store);
    QCOMPARE(read.size(), std::size_t(6));
    QCOMPARE(read[0].at, kMorning);
    QCOMPARE(read[0].kind, HistoryEventKind::ProgramStart);
    // A reminder of the first layout was due as long before it was shown as it waited.
    QCOMPARE(read[3].kind, HistoryEventKind::Reminder);
    QCOMPARE(read[3].seconds, 90);
    // With seconds 90, due is expected to be at minus 90 seconds.
    QCOMPARE(read[3].due, read[3].at.addSecs(-90));
    QCOMPARE(read[1].due, read[1].at);
    // This migrated event is expected to have no due, so it reads back as an invalid QDateTime.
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

// Five events an hour apart, at 0 to 4 hours after kMorning; the span from 1 to 3 hours yields
// hours 1 and 2, so the start is included and the end is not.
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

// Events 800, 731, 729 and 1 days old are recorded after the first keepDays call, which is why the
// second call is needed to trim them.
void TestHistoryStore::historyDaysRemovesOlderEvents()
{
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("h.sqlite"));
    FakeClock clock(QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
    History history(path, clock);
    history.keepDays(730);
    // With 730 days kept, the 800- and 731-day events fall outside and go; the 729- and 1-day
    // events stay, in that order.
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

// The inner scope destroys the first History, so its connection is closed before the second
// History opens the same path.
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
    // keepDays(0) removes the database and its write-ahead journal at once, not at the next
    // record.
    QVERIFY(!QFile::exists(path));
    QVERIFY(!QFile::exists(path + QStringLiteral("-wal")));
    history.record(makeEvent(HistoryEventKind::ProgramStart, clock.now()));
    QVERIFY(!QFile::exists(path));
    // With no store, History has nowhere to record, and the file stays absent after the record
    // above.
    QVERIFY(history.store() == nullptr);
}

// Two hundred events carry a distinctive marker; after clear, the raw bytes of the database and
// its journal are searched for it, so rows merely unlinked but left in free pages would fail the
// test.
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
        // A file that cannot be opened, for example a journal that is not there, has nothing to
        // search and is skipped.
        if (!f.open(QIODevice::ReadOnly))
            continue;
        QVERIFY2(!f.readAll().contains(marker.toUtf8()), qPrintable(file));
    }
    // The history goes on after being cleared.
    history.record(makeEvent(HistoryEventKind::CharacterClick, clock.now()));
    // A count of 1 shows that clear leaves the store open and recording.
    QCOMPARE(history.store()->eventCount(), 1);
}

// Exports two events and compares the CSV text exactly.
void TestHistoryStore::csvHasOneRowPerEventWithOffsets()
{
    QTemporaryDir dir;
    FakeClock clock;
    History history(dir.filePath(QStringLiteral("h.sqlite")), clock);
    history.keepDays(730);
    HistoryEvent reminder = makeEvent(HistoryEventKind::Reminder, kMorning, "posture", 42);
    // 09:00:00 minus 42 seconds gives the due of 08:59:18 seen in the second line below.
    reminder.due = kMorning.addSecs(-42);
    history.record(reminder);
    // -4 * 3600 - 1800 is -16200 seconds, written -04:30. The detail has a comma and quotes, so
    // the field is quoted and each quote doubled.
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
    // Rows end in CRLF; because the file ends with one, the split leaves a trailing empty string,
    // which is the final QString() expected.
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

// A second connection holds an exclusive lock while History records; the events wait as pending
// and are written once the lock is gone.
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
        // The same file is opened under the connection name "other", separate from the store's
        // connection.
        other.setDatabaseName(path);
        QVERIFY(other.open());
        QSqlQuery lock(other);
        // BEGIN EXCLUSIVE keeps every other connection from writing until the rollback below.
        QVERIFY(lock.exec(QStringLiteral("BEGIN EXCLUSIVE")));
        QElapsedTimer timer;
        timer.start();
        // Five failed writes, all expected to finish within a second in total.
        for (int i = 0; i < 5; ++i)
            history.record(makeEvent(HistoryEventKind::CharacterClick, clock.now(), "held"));
        // Each write gives up after a short wait rather than holding VELK up.
        QVERIFY2(timer.elapsed() < 1000, qPrintable(QString::number(timer.elapsed())));
        // All five are held in memory, and only one report line is made for the five failures.
        QCOMPARE(history.pendingCount(), 5);
        QCOMPARE(reports.lines.size(), 1);
        QVERIFY(!history.problemText().isEmpty());
        QVERIFY(lock.exec(QStringLiteral("ROLLBACK")));
    }
    // The block above ends first so that no QSqlDatabase or QSqlQuery still uses the connection
    // when it is removed.
    QSqlDatabase::removeDatabase("other");
    // This record flushes the pending events as well: 1 before the lock, 5 pending and 1 now make
    // 7.
    history.record(makeEvent(HistoryEventKind::CharacterClick, clock.now(), "free"));
    QCOMPARE(history.pendingCount(), 0);
    QCOMPARE(history.store()->eventCount(), 7);
    // The problem text is cleared once writing works again, and no second report is made.
    QCOMPARE(history.problemText(), QString());
    QCOMPARE(reports.lines.size(), 1);
}

// An empty damage value stands for the garbled-pages case, which the test builds itself.
void TestHistoryStore::corruptDatabaseIsMovedAsideWithTheDate_data()
{
    QTest::addColumn<QByteArray>("damage");
    QTest::newRow("not a database") << QByteArray("this is no database at all");
    QTest::newRow("garbled pages") << QByteArray();
}

// Builds a damaged database in one of two ways, then lets History open it with the clock on
// 2026-03-02 and checks the rename, the fresh store and the single report.
void TestHistoryStore::corruptDatabaseIsMovedAsideWithTheDate()
{
    QFETCH(QByteArray, damage);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("h.sqlite"));
    FakeClock clock(QDateTime(QDate(2026, 3, 2), QTime(9, 0)));
    if (damage.isEmpty()) {
        {
            // The store is scoped so it is closed before its file is overwritten.
            HistoryStore store(path);
            QVERIFY(store.open(clock.now().date()));
            for (int i = 0; i < 2000; ++i)
                store.record(makeEvent(HistoryEventKind::ExerciseShown, kMorning.addSecs(i), "x"));
        }
        // The file's header stays, the pages behind it are overwritten.
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        // Two thousand events make the file larger than 8192 bytes, so there is something behind
        // the first 4096 bytes to overwrite.
        QVERIFY(file.size() > 8192);
        file.seek(4096);
        // Every byte from offset 4096 to the end is replaced with one repeated value; the first
        // 4096 bytes stay as written.
        file.write(QByteArray(file.size() - 4096, '\xA5'));
    } else {
        writeBytes(path, damage.repeated(200));
    }
    Reports reports;
    History history(path, clock, reports.sink());
    history.keepDays(730);
    history.record(makeEvent(HistoryEventKind::ProgramStart, clock.now()));
    // The suffix comes from the clock's date, not from the system date.
    const QString aside = path + QStringLiteral(".corrupt-2026-03-02");
    QVERIFY(QFile::exists(aside));
    // The count of 1 is the ProgramStart just recorded into a fresh database.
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
    // Making file/VELK would need a folder inside a regular file, so creating it fails.
    const QString path = dir.filePath(QStringLiteral("file/VELK/h.sqlite"));
    FakeClock clock;
    Reports reports;
    History history(path, clock, reports.sink());
    history.keepDays(730);
    for (int i = 0; i < 3; ++i) {
        history.record(makeEvent(HistoryEventKind::CharacterClick, clock.now()));
        // Three records two minutes apart still give a single report.
        clock.advanceMinutes(2);
    }
    QCOMPARE(reports.lines.size(), 1);
    QVERIFY(history.problemText().contains(QStringLiteral("cannot be written")));
    QVERIFY(!history.store()->isOpen());
}

// Makes an open database unwritable and checks that History reports once and can still read what
// it wrote.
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
    // Still opening for writing after the mode change means permissions are not enforced for this
    // user, so the store's own connection is set to query_only instead.
    if (probe.open(QIODevice::ReadWrite)) {
        probe.close();
        QSqlQuery query(QSqlDatabase::database(history.store()->connectionName(), false));
        QVERIFY(query.exec(QStringLiteral("PRAGMA query_only = 1")));
    } else {
        // Closing means the store must open the file again, and that open meets the read-only
        // mode.
        history.store()->close();
    }
    history.record(makeEvent(HistoryEventKind::CharacterClick, clock.now()));
    history.record(makeEvent(HistoryEventKind::CharacterClick, clock.now()));
    QCOMPARE(reports.lines.size(), 1);
    QVERIFY2(history.problemText().contains(QStringLiteral("cannot be written")),
             qPrintable(history.problemText()));
    // Only the first ProgramStart is found; neither later click was written.
    QCOMPARE(history.store()->events(kMorning.addYears(-1), kMorning.addYears(1)).size(),
             std::size_t(1));
}

// Caps the database at its current page count, so any insert that needs a new page fails as a full
// disk would.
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
    // Twenty events with a 3000-character detail each are too large to fit in the pages already
    // there.
    for (int i = 0; i < 20; ++i)
        history.record(makeEvent(HistoryEventKind::CharacterClick, clock.now(), big));
    QCOMPARE(reports.lines.size(), 1);
    QVERIFY2(history.problemText().contains(QStringLiteral("full")),
             qPrintable(history.problemText()));
    // The events that could not be written stay pending rather than being dropped.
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
        // Setting user_version to 9 is what makes the next open refuse with Problem::Newer.
        QVERIFY(query.exec(QStringLiteral("PRAGMA user_version = 9")));
    }
    HistoryStore store(path);
    QVERIFY(!store.open(kMorning.date()));
    QCOMPARE(store.problem(), HistoryStore::Problem::Newer);
    // Unlike a damaged file, a newer one stays where it is rather than being moved aside.
    QVERIFY(QFile::exists(path));
}

// Rows: nothing beforehand; an earlier History left open with its journals, an old aside copy and
// wide modes; or a damaged, world-readable database.
void TestHistoryStore::storeIsThePersonsAlone_data()
{
    QTest::addColumn<QString>("before");
    QTest::newRow("made under umask 0") << "nothing";
    QTest::newRow("left open by an earlier VELK") << "open";
    QTest::newRow("damaged, left open") << "damaged";
}

void TestHistoryStore::storeIsThePersonsAlone()
{
#ifndef Q_OS_UNIX
    QSKIP("the person's profile keeps their files private by its access rights");
#else
    QFETCH(QString, before);
    // Under umask 0, as the first row's name says, nothing is masked off, so any private mode must
    // be set by the store itself.
    const Umask umask(0);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("share/VELK"));
    const QString path = folder + QStringLiteral("/h.sqlite");
    FakeClock clock;
    std::unique_ptr<History> earlier;
    if (before == QLatin1String("open")) {
        // Still open, so that its journals are there too, all as an earlier VELK made them.
        earlier = std::make_unique<History>(path, clock);
        earlier->keepDays(730);
        earlier->record(makeEvent(HistoryEventKind::ProgramStart, clock.now()));
        QVERIFY(QFile::exists(path + QStringLiteral("-wal")));
        writeBytes(path + QStringLiteral(".corrupt-2026-01-05"), "old damage");
        for (const QString& file : filesIn(folder))
            QVERIFY(QFile::setPermissions(folder + u'/' + file, QFile::Permissions(0x6666)));
        // 0x7755 is mode 0755: everything for the owner, read and search for group and others.
        QVERIFY(QFile::setPermissions(folder, QFile::Permissions(0x7755)));
    } else if (before == QLatin1String("damaged")) {
        QVERIFY(QDir().mkpath(folder));
        damage(path);
        // 0x6644 is mode 0644, readable by group and others.
        QVERIFY(QFile::setPermissions(path, QFile::Permissions(0x6644)));
    }
    History history(path, clock);
    history.keepDays(730);
    history.record(makeEvent(HistoryEventKind::CharacterClick, clock.now()));
    // In the open row the earlier History's ProgramStart is already there, so the count is 2;
    // otherwise a fresh or replaced database holds only the click.
    QCOMPARE(history.store()->eventCount(), before == QLatin1String("open") ? 2 : 1);

    // The folder must end up 0700 and every file in it 0600, including the journal, its index and
    // any aside copy, whatever their earlier modes.
    QCOMPARE(permissions(folder), mode_t(0700));
    const QStringList files = filesIn(folder);
    QVERIFY(files.contains(QStringLiteral("h.sqlite-wal")));
    QVERIFY(files.contains(QStringLiteral("h.sqlite-shm")));
    for (const QString& file : files)
        QVERIFY2(permissions(folder + u'/' + file) == 0600, qPrintable(file));
#endif
}

// left lists, sorted by name, the files expected to remain in the folder after each way of
// forgetting.
void TestHistoryStore::forgettingCoversEveryCopy_data()
{
    QTest::addColumn<QString>("how");
    QTest::addColumn<QStringList>("left");
    const QString database = QStringLiteral("h.sqlite");
    const QString theirs = QStringLiteral("h.sqlite.corrupt-notes.txt");
    const QString another = QStringLiteral("other.sqlite.corrupt-2025-01-10");
    // Only the store's own copies go; files of other names beside them stay.
    QTest::newRow("Clear History") << "clear" << QStringList{database, theirs, another};
    QTest::newRow("velk --forget") << "forget" << QStringList{database, theirs, another};
    QTest::newRow("velk --forget, the database gone")
        << "forget without database" << QStringList{theirs, another};
    // With zero days the database itself goes too.
    QTest::newRow("HistoryDays 0") << "zero days" << QStringList{theirs, another};
    // Thirty days back from 2026-03-02 is 2026-01-31: the copy of 2025 goes, with its journal.
    QTest::newRow("thirty days kept")
        << "thirty days"
        << QStringList{database, QStringLiteral("h.sqlite.corrupt-2026-02-20-2"),
                       QStringLiteral("h.sqlite.corrupt-2026-03-02"), theirs, another};
}

// Sets up dated aside copies and unrelated files, lets History move a damaged database aside, then
// forgets in the way the row names and lists the folder.
void TestHistoryStore::forgettingCoversEveryCopy()
{
    QFETCH(QString, how);
    QFETCH(QStringList, left);
    QTemporaryDir dir;
    const QString path = dir.filePath(QStringLiteral("h.sqlite"));
    FakeClock clock;
    // Copies of earlier days, one with its journal, and files that are not the store's.
    for (const char* name : {"h.sqlite.corrupt-2025-01-10", "h.sqlite.corrupt-2025-01-10-wal",
                             "h.sqlite.corrupt-2026-02-20-2", "h.sqlite.corrupt-notes.txt",
                             "other.sqlite.corrupt-2025-01-10"})
        writeBytes(dir.filePath(QLatin1String(name)), "private-marker");
    // And today's: the database damaged and set aside as VELK starts.
    damage(path);
    auto history = std::make_unique<History>(path, clock);
    history->keepDays(730);
    history->record(makeEvent(HistoryEventKind::ProgramStart, clock.now()));
    // The FakeClock's default date is 2026-03-02, so today's copy carries that suffix.
    QVERIFY(QFile::exists(path + QStringLiteral(".corrupt-2026-03-02")));

    if (how == QLatin1String("clear")) {
        QVERIFY(history->clear());
        // The copy is gone, and nothing says it is there.
        QCOMPARE(history->problemText(), QString());
    } else if (how.startsWith(QLatin1String("forget"))) {
        if (how == QLatin1String("forget without database")) {
            // The History is destroyed before the file is removed, so no open connection remains
            // on it.
            history.reset();
            QVERIFY(QFile::remove(path));
        }
        // forgetHistory works on the path and date alone and reports Cleared even with no database
        // present.
        QCOMPARE(forgetHistory(path, clock.now().date()).outcome, Forgotten::Outcome::Cleared);
    } else {
        history.reset();
        History next(path, clock);
        // The History that set the copy aside is gone; a new one applies the retention setting, 0
        // or 30 days.
        next.keepDays(how == QLatin1String("zero days") ? 0 : 30);
    }
    // Destroying the History closes the store before the folder is listed, so no open connection
    // affects the listing.
    history.reset();
    QCOMPARE(filesIn(dir.path()), left);
}

// said is text the error must contain; an empty said is contained in any error, so only the
// failing rows check a message.
void TestHistoryStore::exportOnlyReads_data()
{
    QTest::addColumn<QString>("database");
    QTest::addColumn<bool>("exported");
    QTest::addColumn<QString>("said");
    QTest::newRow("damaged") << "damaged" << false << "damaged";
    QTest::newRow("damaged pages") << "damaged pages" << false << "damaged";
    QTest::newRow("newer") << "newer" << false << "newer VELK";
    QTest::newRow("first layout") << "first layout" << true << QString();
    QTest::newRow("missing") << "missing" << true << QString();
}

// Builds the database the row names, records the folder listing and the database bytes, exports,
// and checks that the export changed neither.
void TestHistoryStore::exportOnlyReads()
{
    QFETCH(QString, database);
    QFETCH(bool, exported);
    QFETCH(QString, said);
    QTemporaryDir dir;
    const QString folder = dir.filePath(QStringLiteral("VELK"));
    QVERIFY(QDir().mkpath(folder));
    const QString path = folder + QStringLiteral("/h.sqlite");
    if (database == QLatin1String("damaged")) {
        damage(path);
    } else if (database == QLatin1String("damaged pages")) {
        {
            HistoryStore store(path);
            QVERIFY(store.open(kMorning.date()));
            for (int i = 0; i < 2000; ++i)
                store.record(makeEvent(HistoryEventKind::ExerciseShown, kMorning.addSecs(i), "x"));
        }
        QFile file(path);
        QVERIFY(file.open(QIODevice::ReadWrite));
        file.seek(4096);
        // The same garbling as in corruptDatabaseIsMovedAsideWithTheDate.
        file.write(QByteArray(file.size() - 4096, '\xA5'));
    } else if (database == QLatin1String("newer")) {
        HistoryStore store(path);
        QVERIFY(store.open(kMorning.date()));
        QSqlQuery query(QSqlDatabase::database(store.connectionName(), false));
        // The store's scope ends with this branch, so the file is closed before the export opens
        // it.
        QVERIFY(query.exec(QStringLiteral("PRAGMA user_version = 9")));
    } else if (database == QLatin1String("first layout")) {
        firstLayout(path);
    }
    const QStringList files = filesIn(folder);
    // For a missing database this is "<missing>", and it stays so after the export, which shows no
    // database was made.
    const QByteArray bytes = contents(path);

    const QString csv = dir.filePath(QStringLiteral("out.csv"));
    QString error;
    QCOMPARE(exportHistoryFile(path, csv, ExistingFile::Keep, error), exported);
    QVERIFY2(error.contains(said), qPrintable(error));
    // A failed export must leave no CSV behind.
    QCOMPARE(QFile::exists(csv), exported);
    // Not moved aside, not migrated, not made: the folder is as it was, but for the empty
    // journal and its index that SQLite makes for any reader of a write-ahead database.
    QStringList after = filesIn(folder);
    if (!files.contains(QStringLiteral("h.sqlite-wal")) &&
        after.removeAll(QStringLiteral("h.sqlite-wal")) > 0)
        QCOMPARE(contents(path + QStringLiteral("-wal")), QByteArray());
    if (!files.contains(QStringLiteral("h.sqlite-shm")))
        after.removeAll(QStringLiteral("h.sqlite-shm"));
    QCOMPARE(after, files);
    QCOMPARE(contents(path), bytes);
    if (database == QLatin1String("missing"))
        QCOMPARE(contents(csv), historyCsvHeader().toUtf8());
    if (database == QLatin1String("first layout")) {
        // The same rows as the migrated database gives.
        const QString migrated = dir.filePath(QStringLiteral("migrated.sqlite"));
        firstLayout(migrated);
        FakeClock clock;
        History history(migrated, clock);
        // A retention this long trims none of the fixture's events, so both exports hold the same
        // rows.
        history.keepDays(100000);
        const QString expected = dir.filePath(QStringLiteral("expected.csv"));
        QVERIFY(history.exportCsv(expected, error));
        QCOMPARE(contents(csv), contents(expected));
        // Seven line ends: the header and the six fixture events.
        QCOMPARE(contents(csv).count("\r\n"), 7);
    }
}

// QTEST_GUILESS_MAIN makes a main with a QCoreApplication that runs every private slot; because
// the Q_OBJECT class is declared in this .cpp, the moc output is included after it.
QTEST_GUILESS_MAIN(TestHistoryStore)
#include "tst_historystore.moc"
