#pragma once

#include "AskedService.h"
#include "IdleTime.h"
#include "PresenceSource.h"

#include "core/base/PlatformServices.h"

#include <QDBusConnection>
#include <QObject>

#include <memory>
#include <optional>
#include <vector>

// The desktop's busy and idle sources as the running program finds them: the X server
// (the active window's full-screen state, xscreensaver's status, the Screen Saver extension's
// idle time) and the session and system buses (Do Not Disturb as each desktop keeps it, idle
// inhibitors, the screensaver, logind's lock, the idle monitors). Each source is optional; one
// that is missing, does not answer or answers nonsense counts as "not busy", "not locked",
// "idle time unknown". docs/presence.md lists the sources and the service each asks.
//
// Nothing here waits for the bus. States that the desktop announces are kept from its signals
// and read from memory; the idle monitors are asked without waiting, and their answer is used
// at the next look, a second later. A service that does not answer in time is left alone for a
// while before it is asked again.
class DesktopPresence : public QObject, public PresenceMonitor {
    Q_OBJECT

public:
    // How long a question may wait for its answer.
    static constexpr int kCallTimeoutMs = 2000;
    // A service that did not answer in time is not asked again for this long.
    static constexpr qint64 kRestSeconds = AskedService::kRestSeconds;

    using Sources = std::vector<std::unique_ptr<PresenceSource>>;

    // Every source of the desktop, on these buses and Qt's X connection.
    DesktopPresence(const Clock& clock, QDBusConnection sessionBus, QDBusConnection systemBus,
                    int callTimeoutMs = kCallTimeoutMs, QObject* parent = nullptr);
    // The sources given: those that say the person is busy, those that say the screen is
    // locked, and the idle monitors (none: the idle time is unknown).
    DesktopPresence(Sources busy, Sources locks, std::unique_ptr<IdleTime> idle,
                    QObject* parent = nullptr);
    ~DesktopPresence() override;

    bool isBusy() override;
    bool isScreenLocked() override;
    std::optional<qint64> idleSeconds() override;

private:
    void askUnansweredAgain();

    Sources m_busy;
    Sources m_locks;
    std::unique_ptr<IdleTime> m_idle;
};
