#pragma once

#include "core/base/PlatformServices.h"

#include <QDateTime>

// Decides at each tick whether the schedule may raise a reminder now. A reminder that falls
// due while the person is busy (a full-screen window or an idle inhibitor, Do Not Disturb, a
// locked screen) waits for the end of it; while the person is away (no input, or locked, for
// the natural break) none comes, and on return the schedule starts afresh. With both switched off
// it asks nothing and lets every reminder through, so the schedule is the fixed one.
class ReminderGate {
public:
    ReminderGate(const Clock& clock, PresenceMonitor& presence);

    void setQuietWhenBusy(bool on) { m_quietWhenBusy = on; }
    bool quietWhenBusy() const { return m_quietWhenBusy; }
    // Minutes without input after which the person counts as away; 0 or less switches it off.
    void setNaturalBreakMinutes(double minutes);

    // Forgets what was seen: nobody away, nothing waiting. At start-up and on resume.
    void restart();

    enum class Presence {
        Here,
        Away,
        // The person has just come back from being away; said once.
        Back,
    };
    // Called at every tick, before the due times are looked at.
    Presence checkAway();

    // Whether a reminder that is due now must wait. Called only when one is due.
    bool mustWait();

    // When the last time away began: the last input, or the lock, before the break was seen.
    const QDateTime& breakStart() const { return m_breakStart; }

private:
    // The lock state, asked at most once per tick however many questions need it.
    bool screenLocked(const QDateTime& now);

    const Clock& m_clock;
    PresenceMonitor& m_presence;
    bool m_quietWhenBusy = false;
    qint64 m_breakSeconds = 0;

    bool m_away = false;
    QDateTime m_breakStart;
    QDateTime m_lockedSince;
    // While the idle time is known, nobody can be idle for the break before the rest of it
    // has passed, so the idle time is not asked again until then.
    QDateTime m_lastIdleCheck;
    qint64 m_secondsToNextIdleCheck = 0;

    QDateTime m_lockAskedAt;
    bool m_locked = false;

    bool m_waiting = false;
    QDateTime m_lastBusyCheck;
};
