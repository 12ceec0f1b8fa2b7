#pragma once

#include "core/history/HistoryEvent.h"

#include <QDate>
#include <QString>
#include <QStringList>

#include <functional>
#include <memory>
#include <vector>

class QSqlError;
class QSqlQuery;

// The history's SQLite database, through Qt SQL. Each event is one short transaction in a
// write-ahead journal, so a kill at any moment loses at most the event being written. Every
// failure is classified, never thrown: VELK goes on without its history.
class HistoryStore {
public:
    enum class Problem {
        None,
        Locked,     // another program holds the database
        Corrupt,    // damaged; moved aside and a new one started
        ReadOnly,   // the file or its folder cannot be written
        Full,       // the disk (or the database's size limit) is full
        Newer,      // written by a newer VELK, whose layout this one does not know
        Unreadable, // cannot be opened or read for another reason
        Damaged,    // damaged, and left as it is: opened for reading only
    };

    // A damaged database moved aside, and the day it was.
    struct SetAside {
        QString file;
        QDate day;
    };

    // The layout version this program writes; older databases are migrated on opening.
    static constexpr int kSchemaVersion = 2;

    explicit HistoryStore(QString path);
    ~HistoryStore();
    HistoryStore(const HistoryStore&) = delete;
    HistoryStore& operator=(const HistoryStore&) = delete;

    // Opens the database, creating it or migrating it. A corrupt file is moved aside with
    // `today` in its name and a new one started. The folder and every file of the store are
    // made, or found and tightened, private to the person.
    bool open(QDate today);
    // Opens an existing database for reading only: nothing is created, migrated or moved, and
    // damage is only said (Damaged). Events of an older layout read as they would migrated.
    bool openForReading();
    void close();
    bool isOpen() const { return m_open; }

    bool record(const HistoryEvent& event);
    // The events from `from` up to `to`, oldest first.
    std::vector<HistoryEvent> events(const QDateTime& from, const QDateTime& to);
    // Every event, oldest first.
    bool forEachEvent(const std::function<void(const HistoryEvent&)>& visit);
    // Days in a row with an exercise, up to `today`; each exercise counts on the day it was
    // where it happened.
    int exerciseStreak(QDate today);
    qint64 eventCount();
    bool removeBefore(const QDateTime& before);
    // Removes every event and gives the space back, so nothing of it stays in the file.
    bool clear();

    Problem problem() const { return m_problem; }
    // What went wrong, as SQLite said it.
    const QString& problemDetail() const { return m_detail; }
    // Where the last corrupt file was moved; empty when none was.
    const QString& movedAsideTo() const { return m_movedAside; }
    const QString& path() const { return m_path; }
    // The Qt SQL connection, for tests that inject faults into it.
    const QString& connectionName() const { return m_connection; }

    // The schema version of the database file at `path`, 0 when it has none.
    int schemaVersion();
    // Forgets the damaged file moved aside, once it is deleted.
    void forgetMovedAside() { m_movedAside.clear(); }

    // Every file of the store at `path` that exists: the database, its journals, and the
    // damaged copies moved aside with theirs.
    static QStringList files(const QString& path);
    // The damaged copies moved aside from `path` (without their journals).
    static std::vector<SetAside> setAside(const QString& path);
    // Deletes the damaged copies moved aside before `day` (all of them when `day` is null),
    // with their journals; false when one could not be deleted.
    static bool removeSetAside(const QString& path, QDate before = {});

private:
    bool openConnection(bool readOnly);
    bool checkIntact();
    bool prepareSchema();
    bool prepareReading();
    QString select() const;
    bool migrate(int from);
    bool exec(const QString& statement);
    bool fail(const QSqlError& error);
    bool moveAside(QDate today);
    void closeConnection();
    HistoryEvent readEvent(const QSqlQuery& query) const;

    QString m_path;
    QString m_connection;
    bool m_open = false;
    Problem m_problem = Problem::None;
    QString m_detail;
    QString m_movedAside;
    // The layout of the open database's events; below the current one only when read only.
    int m_version = 0;
    std::unique_ptr<QSqlQuery> m_insert;
};

// People's words for a problem, shown in the week window and written once to stderr.
QString historyProblemText(HistoryStore::Problem problem, const QString& path);
