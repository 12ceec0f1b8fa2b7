#pragma once

#include "core/base/PlatformServices.h"

#include <QAbstractNativeEventFilter>
#include <QDBusConnection>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QStringList>
#include <QVariantMap>

#include <cstdint>
#include <functional>
#include <optional>

class QDBusMessage;
class QDBusObjectPath;
class QDBusVariant;

// The desktop's busy and idle sources as the running program finds them: the X server
// (the active window's full-screen state, xscreensaver's status, the Screen Saver extension's
// idle time) and the session and system buses (Do Not Disturb as each desktop keeps it, idle
// inhibitors, the screensaver, logind's lock, the idle monitors). Each source is optional; one
// that is missing, does not answer or answers nonsense counts as "not busy", "not locked",
// "idle time unknown".
//
// Nothing here waits for the bus. States that the desktop announces are kept from its signals
// and read from memory; the idle monitors are asked without waiting, and their answer is used
// at the next look, a second later. A service that does not answer in time is left alone for a
// while before it is asked again.
class DesktopPresence : public QObject, public PresenceMonitor, public QAbstractNativeEventFilter {
    Q_OBJECT

public:
    // How long a question may wait for its answer.
    static constexpr int kCallTimeoutMs = 2000;
    // A service that did not answer in time is not asked again for this long.
    static constexpr qint64 kRestSeconds = 60;

    DesktopPresence(const Clock& clock, QDBusConnection sessionBus, QDBusConnection systemBus,
                    int callTimeoutMs = kCallTimeoutMs, QObject* parent = nullptr);
    ~DesktopPresence() override;

    bool isBusy() override;
    bool isScreenLocked() override;
    std::optional<qint64> idleSeconds() override;

    bool nativeEventFilter(const QByteArray& eventType, void* message, qintptr* result) override;

private slots:
    void screenSaverActiveChanged(bool active);
    void gnomeScreenSaverActiveChanged(bool active);
    void notificationsPropertiesChanged(const QString& interfaceName, const QVariantMap& changed,
                                        const QStringList& invalidated);
    void logindPropertiesChanged(const QString& interfaceName, const QVariantMap& changed,
                                 const QStringList& invalidated);
    void xfconfPropertyChanged(const QString& channel, const QString& property,
                               const QDBusVariant& value);
    void xfconfPropertyRemoved(const QString& channel, const QString& property);
    void gnomeInhibitorsChanged(const QDBusObjectPath& inhibitor);
    void powerInhibitChanged(bool inhibited);
    void dconfNotify(const QString& prefix, const QStringList& changes, const QString& tag);
    void serviceAppeared(const QString& service);
    void serviceVanished(const QString& service);

private:
    // One service asked over the bus: at most one question at a time, and none while it rests.
    struct Asked {
        explicit Asked(QString serviceName)
            : name(std::move(serviceName))
        {}
        QString name;
        bool pending = false;
        QDateTime restUntil;
        // The last question went unanswered: asked again once the rest is over.
        bool unanswered = false;
        bool warned = false;
        std::function<void()> askAgain;
    };
    using ReplyHandler = std::function<void(const QDBusMessage&)>;
    void ask(Asked& source, QDBusConnection& bus, const QDBusMessage& message, ReplyHandler onReply,
             std::function<void()> onFailure = {});
    bool resting(const Asked& source) const;
    void reject(Asked& source, const QString& what);
    void askUnansweredAgain();

    void askScreenSavers();
    void askNotifications();
    void askXfconf();
    void askGnomeInhibited();
    void askPowerInhibit();
    void askLogindInhibitors();
    void askGnomeBanners();
    void watchSessionBus();
    void watchLogind();
    void askLogindSession();

    void watchScreenSaverStatus();
    void readScreenSaverStatus();
    bool activeWindowIsFullScreen();

    enum class IdleSource { ScreenSaverExtension, MutterIdleMonitor, ScreenSaver, Absent };
    std::optional<qint64> screenSaverExtensionIdle();
    void askIdle(IdleSource source);
    void idleAnswered(IdleSource source, std::optional<qint64> milliseconds);

    const Clock& m_clock;
    QDBusConnection m_session;
    QDBusConnection m_system;
    int m_callTimeoutMs;

    // Locks.
    bool m_screenSaverActive = false;
    bool m_gnomeScreenSaverActive = false;
    bool m_sessionLocked = false;
    bool m_xscreensaverLocked = false;
    QString m_sessionPath;
    Asked m_screenSaver{QStringLiteral("org.freedesktop.ScreenSaver")};
    Asked m_gnomeScreenSaver{QStringLiteral("org.gnome.ScreenSaver")};
    Asked m_logindSession{QStringLiteral("org.freedesktop.login1 session")};

    // Do Not Disturb.
    bool m_notificationsInhibited = false;
    bool m_xfconfDoNotDisturb = false;
    bool m_gnomeBannersOff = false;
    Asked m_notifications{QStringLiteral("org.freedesktop.Notifications")};
    Asked m_xfconf{QStringLiteral("org.xfce.Xfconf")};
    Asked m_gsettings{QStringLiteral("gsettings")};
    // The gsettings tool on a GNOME desktop, empty elsewhere.
    QString m_gsettingsTool;
    QDateTime m_gnomeBannersAskedAt;

    // Idle inhibitors: a presentation or a film that keeps the screen awake.
    bool m_gnomeIdleInhibited = false;
    bool m_powerInhibited = false;
    bool m_logindIdleInhibited = false;
    Asked m_gnomeSession{QStringLiteral("org.gnome.SessionManager")};
    Asked m_power{QStringLiteral("org.freedesktop.PowerManagement")};
    Asked m_logind{QStringLiteral("org.freedesktop.login1")};

    // Idle time: the sources in the order they are tried; the first that answers is kept.
    QList<IdleSource> m_idleOrder;
    bool m_idleChosen = false;
    Asked m_mutterIdle{QStringLiteral("org.gnome.Mutter.IdleMonitor")};
    Asked m_screenSaverIdle{QStringLiteral("org.freedesktop.ScreenSaver idle time")};
    std::optional<qint64> m_idleAnswerMs;
    QDateTime m_idleAnsweredAt;

    // The X server, through Qt's own connection.
    uint32_t m_atomActiveWindow = 0;
    uint32_t m_atomState = 0;
    uint32_t m_atomFullScreen = 0;
    uint32_t m_atomScreenSaverStatus = 0;
    uint32_t m_atomLock = 0;
    uint32_t m_atomBlank = 0;
    uint32_t m_root = 0;
};
