#include "HistoryStore.h"

#include "core/base/FileWrite.h"
#include "core/history/WeekSummary.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QRegularExpression>
#include <QSqlDatabase>
#include <QSqlError>
#include <QSqlQuery>
#include <QVariant>

namespace {

// SQLite's primary result codes, as Qt SQL passes them on in the native error code.
enum SqliteCode {
    kBusy = 5,
    kLocked = 6,
    kReadOnly = 8,
    kCorrupt = 11,
    kFull = 13,
    kCantOpen = 14,
    kNotADatabase = 26,
};

// A write never waits long for another program: its event waits in memory instead.
constexpr int kBusyTimeoutMs = 50;

HistoryStore::Problem classify(const QSqlError& error)
{
    bool ok = false;
    const int code = error.nativeErrorCode().toInt(&ok) & 0xff;
    if (!ok)
        return HistoryStore::Problem::Unreadable;
    switch (code) {
    case kBusy:
    case kLocked:
        return HistoryStore::Problem::Locked;
    case kReadOnly:
        return HistoryStore::Problem::ReadOnly;
    case kCorrupt:
    case kNotADatabase:
        return HistoryStore::Problem::Corrupt;
    case kFull:
        return HistoryStore::Problem::Full;
    default:
        return HistoryStore::Problem::Unreadable;
    }
}

QString kindText(HistoryEventKind kind)
{
    return historyKindName(kind);
}

// An empty text is stored as one, not as NULL.
QVariant text(const QString& value)
{
    return value.isNull() ? QVariant(QStringLiteral("")) : QVariant(value);
}

QDateTime timeFrom(const QVariant& msecs, int offset)
{
    if (msecs.isNull())
        return {};
    return QDateTime::fromMSecsSinceEpoch(msecs.toLongLong(), Qt::OffsetFromUTC, offset);
}

// The first layout, which every database is created with and then migrated from.
const char* const kFirstSchema =
    "CREATE TABLE events ("
    " id INTEGER PRIMARY KEY,"
    " at INTEGER NOT NULL,"         // milliseconds since 1970 UTC
    " utc_offset INTEGER NOT NULL," // seconds east of UTC where the event happened
    " kind TEXT NOT NULL,"
    " detail TEXT NOT NULL DEFAULT '',"
    " seconds INTEGER NOT NULL DEFAULT 0)";

// SQLite's companions of a database: the write-ahead journal, its shared-memory index, and the
// rollback journal of a database not yet in write-ahead mode.
const char* const kJournals[] = {"-wal", "-shm", "-journal"};

const QLatin1String kSetAside(".corrupt-");

} // namespace

HistoryStore::HistoryStore(QString path)
    : m_path(std::move(path))
    , m_connection(QStringLiteral("velk-history-%1").arg(reinterpret_cast<quintptr>(this)))
{}

HistoryStore::~HistoryStore()
{
    close();
}

bool HistoryStore::fail(const QSqlError& error)
{
    m_problem = classify(error);
    m_detail = error.text();
    return false;
}

bool HistoryStore::exec(const QString& statement)
{
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    if (!query.exec(statement))
        return fail(query.lastError());
    return true;
}

bool HistoryStore::openConnection(bool readOnly)
{
    const QFileInfo file(m_path);
    if (!readOnly) {
        QString error;
        if (!makePrivateFolder(file.absolutePath(), error)) {
            m_problem = Problem::ReadOnly;
            m_detail = error;
            return false;
        }
        // Made private before SQLite writes it: SQLite gives its journals the database's
        // permissions. What an earlier VELK left wider is tightened.
        if (!preparePrivateFile(m_path, error)) {
            m_problem = QFileInfo::exists(m_path) ? Problem::Unreadable : Problem::ReadOnly;
            m_detail = error;
            return false;
        }
        for (const QString& other : files(m_path))
            keepPrivate(other);
    }
    QSqlDatabase db = QSqlDatabase::addDatabase(QStringLiteral("QSQLITE"), m_connection);
    if (!db.isValid()) {
        m_problem = Problem::Unreadable;
        m_detail = QStringLiteral("Qt has no SQLite driver (QSQLITE)");
        QSqlDatabase::removeDatabase(m_connection);
        return false;
    }
    db.setDatabaseName(m_path);
    QString options = QStringLiteral("QSQLITE_BUSY_TIMEOUT=%1").arg(kBusyTimeoutMs);
    if (readOnly)
        options += QStringLiteral(";QSQLITE_OPEN_READONLY");
    db.setConnectOptions(options);
    if (!db.open()) {
        fail(db.lastError());
        if (m_problem == Problem::Unreadable && file.exists() && !file.isWritable())
            m_problem = Problem::ReadOnly;
        if (m_problem == Problem::Unreadable && !file.exists())
            m_problem = Problem::ReadOnly;
        return false;
    }
    return true;
}

bool HistoryStore::open(QDate today)
{
    if (m_open)
        return true;
    m_problem = Problem::None;
    m_detail.clear();
    if (!openConnection(false)) {
        closeConnection();
        return false;
    }
    if (!prepareSchema()) {
        closeConnection();
        if (m_problem != Problem::Corrupt)
            return false;
        // A damaged file is kept for whoever wants to look at it, and VELK starts a new one.
        const QString detail = m_detail;
        if (!moveAside(today) || !openConnection(false) || !prepareSchema()) {
            closeConnection();
            return false;
        }
        // Still said, so that the window can tell the person what happened.
        m_problem = Problem::Corrupt;
        m_detail = detail;
    }
    m_insert = std::make_unique<QSqlQuery>(QSqlDatabase::database(m_connection, false));
    if (!m_insert->prepare(QStringLiteral(
            "INSERT INTO events (at, utc_offset, kind, detail, origin, due, seconds) "
            "VALUES (?, ?, ?, ?, ?, ?, ?)"))) {
        fail(m_insert->lastError());
        closeConnection();
        return false;
    }
    m_version = kSchemaVersion;
    m_open = true;
    return true;
}

bool HistoryStore::openForReading()
{
    if (m_open)
        return true;
    m_problem = Problem::None;
    m_detail.clear();
    if (!openConnection(true) || !prepareReading()) {
        if (m_problem == Problem::Corrupt)
            m_problem = Problem::Damaged;
        closeConnection();
        return false;
    }
    m_open = true;
    return true;
}

bool HistoryStore::checkIntact()
{
    QSqlQuery check(QSqlDatabase::database(m_connection, false));
    if (!check.exec(QStringLiteral("PRAGMA quick_check")))
        return fail(check.lastError());
    if (!check.next() || check.value(0).toString() != QLatin1String("ok")) {
        m_problem = Problem::Corrupt;
        m_detail = check.value(0).toString();
        return false;
    }
    return true;
}

bool HistoryStore::prepareReading()
{
    if (!checkIntact())
        return false;
    m_version = schemaVersion();
    if (m_version < 0)
        return false;
    if (m_version > kSchemaVersion) {
        m_problem = Problem::Newer;
        m_detail = QStringLiteral("schema version %1").arg(m_version);
        return false;
    }
    return true;
}

bool HistoryStore::prepareSchema()
{
    // A damaged file shows here, on opening, rather than in the middle of the person's day.
    if (!checkIntact())
        return false;
    QSqlQuery mode(QSqlDatabase::database(m_connection, false));
    if (!mode.exec(QStringLiteral("PRAGMA journal_mode=WAL")))
        return fail(mode.lastError());
    mode.finish();
    // In a write-ahead journal a commit survives the program's death without waiting for
    // the disk; only a power cut may take the last events with it.
    if (!exec(QStringLiteral("PRAGMA synchronous=NORMAL")))
        return false;
    // Smaller checkpoints keep the slowest write short, and the journal is cut back after
    // each, so that it does not keep megabytes beside the database.
    if (!exec(QStringLiteral("PRAGMA wal_autocheckpoint=256")) ||
        !exec(QStringLiteral("PRAGMA journal_size_limit=1048576")))
        return false;
    const int version = schemaVersion();
    if (version < 0)
        return false;
    if (version > kSchemaVersion) {
        m_problem = Problem::Newer;
        m_detail = QStringLiteral("schema version %1").arg(version);
        return false;
    }
    return migrate(version);
}

int HistoryStore::schemaVersion()
{
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    if (!query.exec(QStringLiteral("PRAGMA user_version")) || !query.next()) {
        fail(query.lastError());
        return -1;
    }
    return query.value(0).toInt();
}

bool HistoryStore::migrate(int from)
{
    // Each step and its version number in one transaction: a kill between two steps leaves
    // a database of the earlier version, migrated again at the next start.
    const std::vector<QStringList> steps{
        {QString::fromLatin1(kFirstSchema)},
        {QStringLiteral("ALTER TABLE events ADD COLUMN origin TEXT NOT NULL DEFAULT ''"),
         QStringLiteral("ALTER TABLE events ADD COLUMN due INTEGER"),
         // The first layout kept how long a reminder waited; it was due that long before
         // it was shown.
         QStringLiteral("UPDATE events SET due = at - seconds * 1000 WHERE kind = 'reminder'"),
         QStringLiteral("CREATE INDEX events_at ON events (at)")},
    };
    QSqlDatabase db = QSqlDatabase::database(m_connection, false);
    for (int version = from; version < kSchemaVersion; ++version) {
        if (!db.transaction())
            return fail(db.lastError());
        bool ok = true;
        for (const QString& statement : steps[version]) {
            if (!exec(statement)) {
                ok = false;
                break;
            }
        }
        if (ok)
            ok = exec(QStringLiteral("PRAGMA user_version = %1").arg(version + 1));
        if (!ok || !db.commit()) {
            if (ok)
                fail(db.lastError());
            db.rollback();
            return false;
        }
    }
    return true;
}

bool HistoryStore::moveAside(QDate today)
{
    const QString stem = m_path + QStringLiteral(".corrupt-") + today.toString(Qt::ISODate);
    QString target = stem;
    for (int n = 2; QFileInfo::exists(target); ++n)
        target = stem + QStringLiteral("-%1").arg(n);
    if (!QFile::rename(m_path, target)) {
        m_problem = Problem::ReadOnly;
        m_detail = QStringLiteral("cannot move the damaged %1 aside").arg(m_path);
        return false;
    }
    // The journals belong to the damaged file (a rollback journal left beside the new one
    // would be played into it); the shared-memory index is rebuilt anyway.
    QFile::rename(m_path + QStringLiteral("-wal"), target + QStringLiteral("-wal"));
    QFile::rename(m_path + QStringLiteral("-journal"), target + QStringLiteral("-journal"));
    QFile::remove(m_path + QStringLiteral("-shm"));
    m_movedAside = target;
    return true;
}

void HistoryStore::closeConnection()
{
    m_insert.reset();
    if (QSqlDatabase::contains(m_connection)) {
        {
            QSqlDatabase db = QSqlDatabase::database(m_connection, false);
            db.close();
        }
        QSqlDatabase::removeDatabase(m_connection);
    }
}

void HistoryStore::close()
{
    closeConnection();
    m_open = false;
}

QStringList HistoryStore::files(const QString& path)
{
    QStringList found;
    const auto add = [&found](const QString& file) {
        if (QFileInfo::exists(file))
            found << file;
        for (const char* journal : kJournals) {
            if (QFileInfo::exists(file + QLatin1String(journal)))
                found << file + QLatin1String(journal);
        }
    };
    add(path);
    for (const SetAside& copy : setAside(path))
        add(copy.file);
    return found;
}

std::vector<HistoryStore::SetAside> HistoryStore::setAside(const QString& path)
{
    // As moveAside names them: the day, and a number when there was one already that day.
    const QFileInfo database(path);
    const QRegularExpression name(QRegularExpression::anchoredPattern(
        QRegularExpression::escape(database.fileName() + kSetAside) +
        QStringLiteral("(\\d{4}-\\d{2}-\\d{2})(-\\d+)?")));
    std::vector<SetAside> found;
    const QDir folder = database.absoluteDir();
    const QStringList candidates =
        folder.entryList({database.fileName() + kSetAside + u'*'},
                         QDir::Files | QDir::System | QDir::Hidden, QDir::Name);
    for (const QString& candidate : candidates) {
        const QRegularExpressionMatch match = name.match(candidate);
        if (!match.hasMatch())
            continue;
        found.push_back(
            {folder.filePath(candidate), QDate::fromString(match.captured(1), Qt::ISODate)});
    }
    return found;
}

bool HistoryStore::removeSetAside(const QString& path, QDate before)
{
    bool ok = true;
    for (const SetAside& copy : setAside(path)) {
        // A copy holds nothing newer than the day it was moved aside.
        if (before.isValid() && (!copy.day.isValid() || copy.day >= before))
            continue;
        for (const QString& file : files(copy.file)) {
            if (!QFile::remove(file))
                ok = false;
        }
    }
    return ok;
}

bool HistoryStore::record(const HistoryEvent& event)
{
    if (!m_open || !m_insert)
        return false;
    m_insert->bindValue(0, event.at.toMSecsSinceEpoch());
    m_insert->bindValue(1, event.at.offsetFromUtc());
    m_insert->bindValue(2, kindText(event.kind));
    m_insert->bindValue(3, text(event.detail));
    m_insert->bindValue(4, text(event.origin));
    m_insert->bindValue(5, event.due.isValid() ? QVariant(event.due.toMSecsSinceEpoch())
                                               : QVariant(QMetaType::fromType<qlonglong>()));
    m_insert->bindValue(6, event.seconds);
    if (!m_insert->exec()) {
        fail(m_insert->lastError());
        m_insert->finish();
        return false;
    }
    m_insert->finish();
    m_problem = Problem::None;
    m_detail.clear();
    return true;
}

HistoryEvent HistoryStore::readEvent(const QSqlQuery& query) const
{
    HistoryEvent event;
    const int offset = query.value(1).toInt();
    event.at = timeFrom(query.value(0), offset);
    event.kind =
        historyKindFromName(query.value(2).toString()).value_or(HistoryEventKind::ProgramStart);
    event.detail = query.value(3).toString();
    event.origin = query.value(4).toString();
    event.due = timeFrom(query.value(5), offset);
    event.seconds = query.value(6).toLongLong();
    return event;
}

QString HistoryStore::select() const
{
    if (m_version >= 2)
        return QStringLiteral(
            "SELECT at, utc_offset, kind, detail, origin, due, seconds FROM events ");
    // The first layout, read as its migration would make it.
    return QStringLiteral("SELECT at, utc_offset, kind, detail, '' AS origin, "
                          "CASE WHEN kind = 'reminder' THEN at - seconds * 1000 END AS due, "
                          "seconds FROM events ");
}

std::vector<HistoryEvent> HistoryStore::events(const QDateTime& from, const QDateTime& to)
{
    std::vector<HistoryEvent> found;
    // A database without a layout yet holds no events.
    if (!m_open || m_version == 0)
        return found;
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    query.setForwardOnly(true);
    query.prepare(select() + QStringLiteral("WHERE at >= ? AND at < ? ORDER BY at, id"));
    query.addBindValue(from.toMSecsSinceEpoch());
    query.addBindValue(to.toMSecsSinceEpoch());
    if (!query.exec()) {
        fail(query.lastError());
        return found;
    }
    while (query.next())
        found.push_back(readEvent(query));
    return found;
}

bool HistoryStore::forEachEvent(const std::function<void(const HistoryEvent&)>& visit)
{
    if (!m_open)
        return false;
    if (m_version == 0)
        return true;
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    query.setForwardOnly(true);
    if (!query.exec(select() + QStringLiteral("ORDER BY at, id")))
        return fail(query.lastError());
    while (query.next())
        visit(readEvent(query));
    return true;
}

int HistoryStore::exerciseStreak(QDate today)
{
    if (!m_open)
        return 0;
    // The days with an exercise, newest first, each the day as it was where it happened; the
    // database makes them distinct, so a year-long streak is a few hundred rows.
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    query.setForwardOnly(true);
    if (!query.exec(QStringLiteral("SELECT DISTINCT (at / 1000 + utc_offset) / 86400 AS day "
                                   "FROM events WHERE kind = 'exercise' ORDER BY day DESC"))) {
        fail(query.lastError());
        return 0;
    }
    const QDate epoch(1970, 1, 1);
    StreakCounter streak(today);
    while (query.next()) {
        if (!streak.add(epoch.addDays(query.value(0).toLongLong())))
            break;
    }
    return streak.days();
}

qint64 HistoryStore::eventCount()
{
    if (!m_open)
        return 0;
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    if (!query.exec(QStringLiteral("SELECT count(*) FROM events")) || !query.next()) {
        fail(query.lastError());
        return 0;
    }
    return query.value(0).toLongLong();
}

bool HistoryStore::removeBefore(const QDateTime& before)
{
    if (!m_open)
        return false;
    QSqlQuery query(QSqlDatabase::database(m_connection, false));
    query.prepare(QStringLiteral("DELETE FROM events WHERE at < ?"));
    query.addBindValue(before.toMSecsSinceEpoch());
    if (!query.exec())
        return fail(query.lastError());
    return true;
}

bool HistoryStore::clear()
{
    if (!m_open)
        return false;
    if (!exec(QStringLiteral("DELETE FROM events")))
        return false;
    // The deleted rows' pages would otherwise stay in the file and its journal until
    // overwritten. Another program reading at this moment may keep the journal; that is
    // no reason to fail.
    exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    exec(QStringLiteral("VACUUM"));
    exec(QStringLiteral("PRAGMA wal_checkpoint(TRUNCATE)"));
    m_problem = Problem::None;
    m_detail.clear();
    return true;
}

QString historyProblemText(HistoryStore::Problem problem, const QString& path)
{
    const QString file = QDir::toNativeSeparators(path);
    switch (problem) {
    case HistoryStore::Problem::None:
        return {};
    case HistoryStore::Problem::Locked:
        return QCoreApplication::translate(
            "History", "The history is in use by another program, so VELK cannot write to it "
                       "just now. It keeps what happens and tries again.");
    case HistoryStore::Problem::Corrupt:
        return QCoreApplication::translate(
                   "History",
                   "The history file was damaged. VELK moved it aside, next to %1, and began "
                   "a new one.")
            .arg(file);
    case HistoryStore::Problem::ReadOnly:
        return QCoreApplication::translate(
                   "History",
                   "VELK cannot write its history to %1: the file or its folder cannot be "
                   "written. Reminders go on as usual.")
            .arg(file);
    case HistoryStore::Problem::Full:
        return QCoreApplication::translate(
            "History", "The disk that holds the history is full, so VELK cannot add to it. "
                       "Reminders go on as usual.");
    case HistoryStore::Problem::Newer:
        return QCoreApplication::translate(
                   "History",
                   "The history %1 was written by a newer VELK. This VELK leaves it as it is "
                   "and records nothing.")
            .arg(file);
    case HistoryStore::Problem::Unreadable:
        return QCoreApplication::translate(
                   "History", "VELK cannot open its history %1. Reminders go on as usual.")
            .arg(file);
    case HistoryStore::Problem::Damaged:
        return QCoreApplication::translate(
                   "History",
                   "The history %1 is damaged, so VELK cannot read it. It is left as it is; "
                   "the next start of VELK moves it aside and begins a new one.")
            .arg(file);
    }
    return {};
}
