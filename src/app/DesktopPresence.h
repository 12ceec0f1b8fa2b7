#pragma once

#include "base/PlatformServices.h"

#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <cstdint>

// The desktop's busy and idle sources as the running program finds them: the X server
// (the active window's full-screen state, the Screen Saver extension's idle time) and the
// session and system buses (Do Not Disturb, the screensaver, logind's lock, the idle
// monitors). Each source is optional; one that is missing or does not answer counts as
// "not busy", "not locked", "idle time unknown".
//
// Locks and screensavers announce their changes, so their state is kept from signals and
// costs nothing to read. The rest is asked only when the caller asks, which the schedule
// does only while a reminder is due or the away check needs it.
class DesktopPresence : public QObject, public PresenceMonitor {
    Q_OBJECT

public:
    explicit DesktopPresence(QObject* parent = nullptr);
    ~DesktopPresence() override;

    bool isBusy() override;
    bool isScreenLocked() override;
    std::optional<qint64> idleSeconds() override;

private slots:
    void screenSaverActiveChanged(bool active);
    void gnomeScreenSaverActiveChanged(bool active);
    void logindPropertiesChanged(const QString& interfaceName, const QVariantMap& changed,
                                 const QStringList& invalidated);

private:
    enum class IdleSource { Unknown, Absent, ScreenSaverExtension, MutterIdleMonitor, ScreenSaver };

    void watchScreenSavers();
    void watchLogind();
    void watchLogindSession(const QString& path);
    bool activeWindowIsFullScreen();
    bool doNotDisturb();
    std::optional<qint64> idleMilliseconds(IdleSource source);

    bool m_screenSaverActive = false;
    bool m_gnomeScreenSaverActive = false;
    bool m_sessionLocked = false;
    IdleSource m_idleSource = IdleSource::Unknown;
    // The gsettings tool on a GNOME desktop, empty elsewhere.
    QString m_gsettings;
    uint32_t m_atomActiveWindow = 0;
    uint32_t m_atomState = 0;
    uint32_t m_atomFullScreen = 0;
};
