#pragma once

#include "base/PlatformServices.h"

// The desktop's busy and idle sources as the running program finds them.
class DesktopPresence : public PresenceMonitor {
public:
    bool isBusy() override { return false; }
    bool isScreenLocked() override { return false; }
    std::optional<qint64> idleSeconds() override { return std::nullopt; }
};
