#pragma once

#include <QDateTime>
#include <QString>

#include <optional>

// One thing VELK did for the person, as the history keeps it.
enum class HistoryEventKind {
    ProgramStart,
    ProgramEnd,
    // A reminder shown; `detail` is its kind, `due` when it fell due, `seconds` how long it
    // waited while the person was busy (0: it did not wait).
    Reminder,
    // A reminder that fell due while the person was away and was let go; `detail`, `due`.
    ReminderDropped,
    CharacterClick,
    // An exercise shown in the viewer; `detail` its ID, `origin` "reminder" or "browsing".
    ExerciseShown,
    SetupOpened,
    Paused,
    Resumed,
    // A natural break: `at` is its start, `seconds` its length.
    NaturalBreak,
    // Quiet for a while asked: `due` is when it ends.
    Quiet,
    // Quiet ended before its time.
    QuietEnded,
    // Time outside working hours, recorded when working time begins: `at` its start, `seconds`
    // its length.
    OutsideWorkingHours,
    // The exercise invitation put off: `detail` "exercise", `seconds` for how long.
    Later,
    // An exercise invitation put off as often as allowed and then let go; `detail`, `due`.
    ReminderSkipped,
};

struct HistoryEvent {
    HistoryEventKind kind = HistoryEventKind::ProgramStart;
    QDateTime at;
    QString detail;
    QString origin;
    QDateTime due;
    qint64 seconds = 0;

    bool operator==(const HistoryEvent&) const = default;
};

// The names the database and the CSV file use; stable, never translated.
QString historyKindName(HistoryEventKind kind);
std::optional<HistoryEventKind> historyKindFromName(const QString& name);

// Where the events go. The program writes them to its database; tests record them.
class HistoryRecorder {
public:
    virtual ~HistoryRecorder() = default;
    virtual void record(const HistoryEvent& event) = 0;
    // How many days the history keeps; 0 keeps nothing, records nothing and removes the file.
    virtual void keepDays(int days) = 0;
};

// Records nothing: VELK without a history, and the tests that do not look at it.
class NoHistory : public HistoryRecorder {
public:
    void record(const HistoryEvent&) override {}
    void keepDays(int) override {}
};
