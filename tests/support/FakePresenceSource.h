#pragma once

#include "platform/linux/PresenceSource.h"

// A desktop service that holds or not as the test says, and counts the readings and the chances
// it was given to ask again.
class FakePresenceSource : public PresenceSource {
public:
    bool holds() override
    {
        ++reads;
        return on;
    }
    void askAgainIfUnanswered() override { ++askAgainChances; }

    bool on = false;
    int reads = 0;
    int askAgainChances = 0;
};
