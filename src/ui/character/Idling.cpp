/*
 * Drives two timers from the engine clock. shown starts a blink loop that reschedules itself after
 * each attempt until hidden stops it. waiting and busy arm and cancel the movement timer, and
 * m_idleSince holds the start of the current idle spell, or -1 while not idling.
 */
#include "Idling.h"

#include <algorithm>

namespace {

constexpr int blinkMinMs = 3000;
constexpr int blinkMaxMs = 7000;
// A blink that cannot come (the character's own animation moves its eyes) is tried again
// this much later.
constexpr int blinkRetryMs = 1000;
constexpr int movementMinMs = 10000;
constexpr int movementMaxMs = 20000;

} // namespace

Idling::Idling(EngineClock& clock, std::mt19937& random, Actions actions)
    : m_clock(clock)
    , m_random(random)
    , m_actions(std::move(actions))
    , m_blinkTimer(clock.createTimer())
    , m_movementTimer(clock.createTimer())
{}

int Idling::randomBetween(int low, int high)
{
    return std::uniform_int_distribution<int>(low, high)(m_random);
}

void Idling::shown()
{
    // A blink loop that is already running keeps its schedule when shown is called again.
    if (m_actions.blink && !m_blinkTimer->isActive())
        m_blinkTimer->start(randomBetween(blinkMinMs, blinkMaxMs), [this] { blinkDue(); });
}

void Idling::hidden()
{
    m_blinkTimer->stop();
    busy();
}

void Idling::busy()
{
    m_movementTimer->stop();
    m_idleSince = -1;
}

void Idling::waiting()
{
    const qint64 now = m_clock.nowMs();
    // Only the first waiting after busy picks the due time. Later calls re-arm for the
    // m_nextMovement that movementDue set, and fire at once if it is already past.
    if (m_idleSince < 0) {
        m_idleSince = now;
        m_nextMovement = now + randomBetween(movementMinMs, movementMaxMs);
    }
    m_movementTimer->start(int(std::max<qint64>(0, m_nextMovement - now)),
                           [this] { movementDue(); });
}

void Idling::blinkDue()
{
    const bool blinked = m_actions.blink();
    m_blinkTimer->start(blinked ? randomBetween(blinkMinMs, blinkMaxMs) : blinkRetryMs,
                        [this] { blinkDue(); });
}

void Idling::movementDue()
{
    const qint64 now = m_clock.nowMs();
    m_nextMovement = now + randomBetween(movementMinMs, movementMaxMs);
    const qint64 idle = now - m_idleSince;
    // Idle time counts from that first waiting. At 20 s it gives level 1, at 45 s level 2, and at
    // 150 s level 3.
    const int level = idle >= level3AfterMs ? 3 : idle >= level2AfterMs ? 2 : 1;
    m_actions.move(level);
}
