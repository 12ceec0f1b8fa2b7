#pragma once

#include "core/base/PlatformServices.h"

// The busy and away sources of a Windows session. The shell tells whether the person presents,
// plays full screen, or has asked not to be disturbed (SHQueryUserNotificationState); the time
// since the last input comes from GetLastInputInfo; the session's lock and unlock are
// announced to a message-only window (WTSRegisterSessionNotification), so reading them costs
// nothing. A source that fails counts as "not busy", "not locked", "idle time unknown".
class WindowsPresence : public PresenceMonitor {
public:
    WindowsPresence();
    ~WindowsPresence() override;
    WindowsPresence(const WindowsPresence&) = delete;
    WindowsPresence& operator=(const WindowsPresence&) = delete;

    bool isBusy() override;
    bool isScreenLocked() override;
    std::optional<qint64> idleSeconds() override;

    // A session change as the window receives it (WM_WTSSESSION_CHANGE's code).
    void sessionChanged(unsigned code);

private:
    void* m_window = nullptr;
    bool m_sessionLocked = false;
};
