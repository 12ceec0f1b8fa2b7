#pragma once

#include "AskedService.h"

#include <QList>

#include <optional>

// The time since the last keyboard or mouse input, from the first of the desktop's monitors
// that can tell: the X Screen Saver extension, Mutter's idle monitor (GNOME), the screensaver's
// GetSessionIdleTime (KDE). Under Wayland the X server sees only the input that reaches X
// programs, so there the compositor's own monitors come first. The monitors on the bus are
// asked without waiting: their answer is used at the next look, a second later.
class IdleTime {
public:
    explicit IdleTime(const PresenceBus& session);

    // Seconds since the last input, or nothing when no monitor tells (yet).
    std::optional<qint64> seconds();

private:
    enum class Monitor { ScreenSaverExtension, MutterIdleMonitor, ScreenSaver };
    void ask(Monitor monitor);
    // One monitor on the bus, whose reply is a count of milliseconds of the given D-Bus type.
    void askMonitor(AskedService& service, Monitor monitor, const QDBusMessage& question,
                    const char* signature);
    void answered(Monitor monitor, std::optional<qint64> milliseconds);

    const Clock& m_clock;
    // The monitors in the order they are tried; the first that answers is kept.
    QList<Monitor> m_order;
    bool m_chosen = false;
    AskedService m_mutter;
    AskedService m_screenSaver;
    std::optional<qint64> m_answerMs;
    QDateTime m_answeredAt;
};
