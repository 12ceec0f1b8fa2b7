#include "ReminderGate.h"

#include <algorithm>
#include <cmath>
#include <cstdlib>

namespace {

// While a reminder waits, the busy sources are asked again this often: it comes a few
// seconds after the person is free, and a long film costs one question per interval.
constexpr qint64 kBusyRecheckSeconds = 5;

// Whether at least `seconds` have passed since `since`. A clock put back counts as passed,
// so that a stale plan never holds the sources back for longer than it should.
bool elapsed(const QDateTime& since, const QDateTime& now, qint64 seconds)
{
    if (!since.isValid())
        return true;
    const qint64 passed = since.secsTo(now);
    return passed < 0 || passed >= seconds;
}

} // namespace

ReminderGate::ReminderGate(const Clock& clock, PresenceMonitor& presence)
    : m_clock(clock)
    , m_presence(presence)
{}

void ReminderGate::setNaturalBreakMinutes(double minutes)
{
    m_breakSeconds = minutes > 0 ? std::max<qint64>(1, std::llround(minutes * 60.0)) : 0;
}

void ReminderGate::restart()
{
    m_away = false;
    m_lockedSince = {};
    m_lastIdleCheck = {};
    m_secondsToNextIdleCheck = 0;
    m_waiting = false;
    m_lastBusyCheck = {};
    m_lockAskedAt = {};
}

ReminderGate::Presence ReminderGate::checkAway()
{
    if (m_breakSeconds <= 0)
        return Presence::Here;
    const QDateTime now = m_clock.now();

    // The lock is looked at every tick, so that its time counts from when it began.
    const bool locked = screenLocked(now);
    if (!locked)
        m_lockedSince = {};
    else if (!m_lockedSince.isValid())
        m_lockedSince = now;
    const qint64 lockedFor = locked ? std::max<qint64>(0, m_lockedSince.secsTo(now)) : 0;

    // Until the planned look, the idle time is known to be shorter than the break.
    std::optional<qint64> idle;
    if (m_away || elapsed(m_lastIdleCheck, now, m_secondsToNextIdleCheck)) {
        idle = m_presence.idleSeconds();
        m_lastIdleCheck = now;
        m_secondsToNextIdleCheck = idle ? m_breakSeconds - *idle : 0;
    }
    const qint64 quiet = std::max(idle.value_or(0), lockedFor);

    if (m_away) {
        if (quiet >= m_breakSeconds)
            return Presence::Away;
        restart();
        return Presence::Back;
    }
    if (quiet >= m_breakSeconds) {
        m_away = true;
        m_breakStart = now.addSecs(-quiet);
        m_waiting = false;
        return Presence::Away;
    }
    return Presence::Here;
}

bool ReminderGate::mustWait()
{
    if (!m_quietWhenBusy)
        return false;
    const QDateTime now = m_clock.now();
    if (m_waiting && !elapsed(m_lastBusyCheck, now, kBusyRecheckSeconds))
        return true;
    m_lastBusyCheck = now;
    m_waiting = screenLocked(now) || m_presence.isBusy();
    return m_waiting;
}

bool ReminderGate::screenLocked(const QDateTime& now)
{
    // Both questions of one tick come within a few milliseconds of each other.
    if (!m_lockAskedAt.isValid() || std::abs(m_lockAskedAt.msecsTo(now)) >= 500) {
        m_lockAskedAt = now;
        m_locked = m_presence.isScreenLocked();
    }
    return m_locked;
}
