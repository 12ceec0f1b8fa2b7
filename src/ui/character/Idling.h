#pragma once

#include "EngineClock.h"

#include <functional>
#include <memory>
#include <random>

// When a shown character moves by itself, as a person would: it blinks every 3 to 7 s for
// as long as it is shown, whatever it is doing, and while nothing is queued it makes an idle
// movement every 10 to 20 s, of a higher level the longer it has idled.
class Idling {
public:
    struct Actions {
        // Lays a blink over what the character does; false when it cannot blink just now.
        // Null: the character does not blink.
        std::function<bool()> blink;
        // Starts an idle movement of that level, or of the nearest level below it that the
        // character has; the character calls waiting() again once the movement is over.
        std::function<void(int level)> move;
    };

    Idling(EngineClock& clock, std::mt19937& random, Actions actions);

    // The character became visible: blinking starts.
    void shown();
    // The character was hidden: nothing more until it is shown again.
    void hidden();
    // Nothing is queued or running: the next idle movement falls due.
    void waiting();
    // A request arrived: idle movements wait, and the idle time starts again.
    void busy();

    // When the next idle movement falls due (a repeating idle movement stops then).
    qint64 nextMovementDue() const { return m_nextMovement; }

    static constexpr int level2AfterMs = 30000;
    static constexpr int level3AfterMs = 120000;

private:
    void blinkDue();
    void movementDue();
    int randomBetween(int low, int high);

    EngineClock& m_clock;
    std::mt19937& m_random;
    Actions m_actions;
    std::unique_ptr<EngineTimer> m_blinkTimer;
    std::unique_ptr<EngineTimer> m_movementTimer;
    qint64 m_idleSince = -1;
    qint64 m_nextMovement = 0;
};
