#pragma once

#include "core/history/HistoryEvent.h"

#include <QDate>
#include <QString>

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
        Locked,    // another program holds the database
        Corrupt,   // damaged; moved aside and a new one started
        ReadOnly,  // the file or its folder cannot be written
        Full,      // the disk (or the database's size limit) is full
        Newer,     // written by a newer VELK, whose layout this one does not know
        Unreadable // cannot be opened or read for another reason
    };

    // The layout version this program writes; older databases are migrated on opening.
    static constexpr int kSchemaVersion = 2;

    explicit HistoryStore(QString path);
    ~HistoryStore();
    HistoryStore(const HistoryStore&) = delete;
    HistoryStore& operator=(const HistoryStore&) = delete;

    // Opens the database, creating it or migrating it. A corrupt file is moved aside with
    // `today` in its name and a new one started.
    bool open(QDate today);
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

private:
    bool openConnection();
    bool prepareSchema();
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
    std::unique_ptr<QSqlQuery> m_insert;
};

// People's words for a problem, shown in the week window and written once to stderr.
QString historyProblemText(HistoryStore::Problem problem, const QString& path);
