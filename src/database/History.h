#pragma once

#include "HistoryStore.h"
#include "core/history/HistoryEvent.h"

#include "core/base/FileWrite.h"
#include "core/base/PlatformServices.h"

#include <QString>

#include <deque>
#include <functional>
#include <set>

// The program's history: it records what VELK does into the database, keeps the days the
// person chose, and never stops VELK. An event that cannot be written just now (the database
// locked, the disk full) waits in memory and goes in with the next one; a problem is said on
// stderr once, and the week window shows it.
class History : public HistoryRecorder {
public:
    // `report` receives each problem's text once; the program writes it to stderr.
    History(QString path, const Clock& clock, std::function<void(const QString&)> report = {});

    void record(const HistoryEvent& event) override;
    void keepDays(int days) override;

    bool isOn() const { return m_days > 0; }
    int days() const { return m_days; }
    // The store, opened if it can be; null while the history is off.
    HistoryStore* store();
    // What is wrong with the history now, in people's words; empty when nothing is.
    QString problemText() const;
    // Events written since the start and events waiting in memory.
    int pendingCount() const { return static_cast<int>(m_pending.size()); }

    // Removes every event and the damaged copies moved aside ("Clear History").
    bool clear();
    // Writes every event as CSV to `file`, replacing a regular file there (the person was asked
    // first); false with `error` said when it cannot.
    bool exportCsv(const QString& file, QString& error);

    const QString& path() const { return m_path; }

private:
    bool ensureOpen();
    void flush();
    void noteProblem();

    QString m_path;
    const Clock& m_clock;
    std::function<void(const QString&)> m_report;
    HistoryStore m_store;
    int m_days = 0;
    std::deque<HistoryEvent> m_pending;
    std::set<HistoryStore::Problem> m_reported;
    QDateTime m_lastOpenAttempt;
    QString m_movedAsideSeen;
};

// $XDG_DATA_HOME/VELK/history.sqlite (~/.local/share/VELK/history.sqlite).
QString defaultHistoryPath();

// Writes every event of `store` as CSV to `file`, as writeNewFile does; "-" is the standard
// output.
bool writeHistoryCsv(HistoryStore& store, const QString& file, ExistingFile existing,
                     QString& error);

// velk --export-history: the history at `path` as CSV to `file`, whether VELK runs or not. The
// database is only read: a damaged one is said, not moved aside. A missing history gives the
// header alone.
bool exportHistoryFile(const QString& path, const QString& file, ExistingFile existing,
                       QString& error);

// velk --forget: every event of the history at `path` removed, and the damaged copies.
struct Forgotten {
    enum class Outcome { Empty, Cleared, Failed };
    Outcome outcome = Outcome::Empty;
    QString error;
};
Forgotten forgetHistory(const QString& path, QDate today);

// Removes every file of the store: the database, its journals and the damaged copies.
bool removeHistoryFiles(const QString& path);
