#include "DesktopPresence.h"

#include <QCoreApplication>
#include <QDBusArgument>
#include <QDBusMessage>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QDBusVariant>
#include <QDebug>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QTimer>
#include <QtGui/qguiapplication_platform.h>

#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>
#include <xcb/xcb.h>

#include <cstdlib>
#include <ctime>
#include <memory>
#include <vector>

#include <unistd.h>

namespace {

const QString kScreenSaverService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kScreenSaverPath = QStringLiteral("/org/freedesktop/ScreenSaver");
const QString kGnomeScreenSaverService = QStringLiteral("org.gnome.ScreenSaver");
const QString kGnomeScreenSaverPath = QStringLiteral("/org/gnome/ScreenSaver");
const QString kNotificationsService = QStringLiteral("org.freedesktop.Notifications");
const QString kNotificationsPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kXfconfService = QStringLiteral("org.xfce.Xfconf");
const QString kXfconfPath = QStringLiteral("/org/xfce/Xfconf");
const QString kXfconfChannel = QStringLiteral("xfce4-notifyd");
const QString kXfconfDoNotDisturb = QStringLiteral("/do-not-disturb");
const QString kGnomeSessionService = QStringLiteral("org.gnome.SessionManager");
const QString kGnomeSessionPath = QStringLiteral("/org/gnome/SessionManager");
const QString kPowerService = QStringLiteral("org.freedesktop.PowerManagement");
const QString kPowerInhibitPath = QStringLiteral("/org/freedesktop/PowerManagement/Inhibit");
const QString kPowerInhibitInterface = QStringLiteral("org.freedesktop.PowerManagement.Inhibit");
const QString kMutterIdleService = QStringLiteral("org.gnome.Mutter.IdleMonitor");
const QString kLogindService = QStringLiteral("org.freedesktop.login1");
const QString kLogindPath = QStringLiteral("/org/freedesktop/login1");
const QString kLogindManager = QStringLiteral("org.freedesktop.login1.Manager");
const QString kLogindSession = QStringLiteral("org.freedesktop.login1.Session");
const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");
const QString kGnomeBannersKey = QStringLiteral("/org/gnome/desktop/notifications/show-banners");

// GNOME's flag for "the session must not be marked idle".
constexpr quint32 kGnomeInhibitIdle = 8;
// An idle monitor's answer is used at the looks that follow it within this time.
constexpr qint64 kIdleAnswerFreshMs = 5000;
// Without a change signal (GSettings outside dconf) the GNOME switch is asked again when it
// is needed and its answer is older than this.
constexpr qint64 kGnomeBannersFreshSeconds = 60;

// A call that must not start a service that is not running: asking whether the person is
// busy should never launch a notification server or a screensaver.
QDBusMessage call(const QString& service, const QString& path, const QString& interface,
                  const QString& method, const QVariantList& arguments = {})
{
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
    message.setArguments(arguments);
    message.setAutoStartService(false);
    return message;
}

QDBusMessage propertyGet(const QString& service, const QString& path, const QString& interface,
                         const QString& property)
{
    return call(service, path, kPropertiesInterface, QStringLiteral("Get"), {interface, property});
}

// A boolean exactly: the string "no", a number or a variant inside a variant is no answer.
std::optional<bool> booleanValue(const QVariant& value)
{
    if (value.metaType() != QMetaType::fromType<bool>())
        return std::nullopt;
    return value.toBool();
}

// The reply of a method that returns one value of the given D-Bus type.
std::optional<QVariant> typedReply(const QDBusMessage& reply, const char* signature)
{
    if (reply.signature() != QLatin1String(signature) || reply.arguments().size() != 1)
        return std::nullopt;
    return reply.arguments().constFirst();
}

std::optional<bool> booleanReply(const QDBusMessage& reply)
{
    const std::optional<QVariant> value = typedReply(reply, "b");
    return value ? booleanValue(*value) : std::nullopt;
}

// The value of a property, or of xfconf's GetProperty, that must be a boolean.
std::optional<bool> booleanVariantReply(const QDBusMessage& reply)
{
    const std::optional<QVariant> value = typedReply(reply, "v");
    if (!value)
        return std::nullopt;
    return booleanValue(value->value<QDBusVariant>().variant());
}

qint64 millisecondsSinceBoot()
{
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Nobody has been idle for longer than the computer has been running: such an answer is a
// broken source, not a person away for ever.
std::optional<qint64> plausibleIdle(quint64 milliseconds)
{
    if (milliseconds > quint64(millisecondsSinceBoot()))
        return std::nullopt;
    return qint64(milliseconds);
}

QNativeInterface::QX11Application* x11()
{
    return qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
}

xcb_connection_t* xcbConnection()
{
    QNativeInterface::QX11Application* x = x11();
    return x ? x->connection() : nullptr;
}

bool waylandSession()
{
    return qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}

uint32_t internAtom(xcb_connection_t* connection, const char* name)
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(qstrlen(name)), name), nullptr);
    const uint32_t atom = reply ? reply->atom : uint32_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// The 32-bit items of a window's property of the given type, or none.
std::vector<uint32_t> propertyItems(xcb_connection_t* connection, uint32_t window,
                                    uint32_t property, uint32_t type, uint32_t count = 64)
{
    std::vector<uint32_t> items;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, count), nullptr);
    if (reply && reply->format == 32 && reply->type == type) {
        const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        items.assign(values, values + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return items;
}

} // namespace

DesktopPresence::DesktopPresence(const Clock& clock, QDBusConnection sessionBus,
                                 QDBusConnection systemBus, int callTimeoutMs, QObject* parent)
    : QObject(parent)
    , m_clock(clock)
    , m_session(std::move(sessionBus))
    , m_system(std::move(systemBus))
    , m_callTimeoutMs(callTimeoutMs)
{
    if (qEnvironmentVariable("XDG_CURRENT_DESKTOP").contains(QLatin1String("GNOME")))
        m_gsettingsTool = QStandardPaths::findExecutable(QStringLiteral("gsettings"));
    // Under Wayland the X server sees only the input that reaches X programs, so the
    // compositor's own monitors come first.
    m_idleOrder = waylandSession() ? QList{IdleSource::MutterIdleMonitor, IdleSource::ScreenSaver,
                                           IdleSource::ScreenSaverExtension}
                                   : QList{IdleSource::ScreenSaverExtension,
                                           IdleSource::MutterIdleMonitor, IdleSource::ScreenSaver};

    m_screenSaver.askAgain = [this] {
        askScreenSavers();
    };
    m_gnomeScreenSaver.askAgain = [this] {
        askScreenSavers();
    };
    m_notifications.askAgain = [this] {
        askNotifications();
    };
    m_xfconf.askAgain = [this] {
        askXfconf();
    };
    m_gnomeSession.askAgain = [this] {
        askGnomeInhibited();
    };
    m_power.askAgain = [this] {
        askPowerInhibit();
    };
    m_logind.askAgain = [this] {
        askLogindInhibitors();
    };
    m_logindSession.askAgain = [this] {
        askLogindSession();
    };

    watchScreenSaverStatus();
    watchSessionBus();
    watchLogind();
}

DesktopPresence::~DesktopPresence()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

bool DesktopPresence::isBusy()
{
    askUnansweredAgain();
    if (!m_gsettingsTool.isEmpty() &&
        (!m_gnomeBannersAskedAt.isValid() ||
         std::abs(m_gnomeBannersAskedAt.secsTo(m_clock.now())) >= kGnomeBannersFreshSeconds))
        askGnomeBanners();
    const bool doNotDisturb = m_notificationsInhibited || m_xfconfDoNotDisturb || m_gnomeBannersOff;
    const bool inhibited = m_gnomeIdleInhibited || m_powerInhibited || m_logindIdleInhibited;
    return doNotDisturb || inhibited || activeWindowIsFullScreen();
}

bool DesktopPresence::isScreenLocked()
{
    askUnansweredAgain();
    return m_screenSaverActive || m_gnomeScreenSaverActive || m_sessionLocked ||
           m_xscreensaverLocked;
}

// ---- Asking without waiting

void DesktopPresence::ask(Asked& source, QDBusConnection& bus, const QDBusMessage& message,
                          ReplyHandler onReply, std::function<void()> onFailure)
{
    if (!bus.isConnected() || source.pending || resting(source))
        return;
    source.pending = true;
    source.unanswered = false;
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(message, m_callTimeoutMs), this);
    connect(
        watcher, &QDBusPendingCallWatcher::finished, this,
        [this, &source, watcher, onReply = std::move(onReply), onFailure = std::move(onFailure)] {
            watcher->deleteLater();
            source.pending = false;
            const QDBusMessage reply = watcher->reply();
            if (reply.type() == QDBusMessage::ReplyMessage) {
                onReply(reply);
                return;
            }
            // A service that is not there is simply absent; one that is there and does
            // not answer is left alone for a while, so that it costs nothing meanwhile.
            const QDBusError::ErrorType error = watcher->error().type();
            if (error == QDBusError::NoReply || error == QDBusError::Timeout ||
                error == QDBusError::TimedOut) {
                source.restUntil = m_clock.now().addSecs(kRestSeconds);
                source.unanswered = true;
                if (!source.warned) {
                    source.warned = true;
                    qWarning().noquote()
                        << QStringLiteral("VELK: %1 did not answer within %2 ms; it is left "
                                          "alone for %3 s")
                               .arg(source.name)
                               .arg(m_callTimeoutMs)
                               .arg(kRestSeconds);
                }
            }
            if (onFailure)
                onFailure();
        });
}

bool DesktopPresence::resting(const Asked& source) const
{
    if (!source.restUntil.isValid())
        return false;
    // A clock put back ends the rest rather than stretching it.
    const qint64 left = m_clock.now().secsTo(source.restUntil);
    return left > 0 && left <= kRestSeconds;
}

void DesktopPresence::reject(Asked& source, const QString& what)
{
    if (source.warned)
        return;
    source.warned = true;
    qWarning().noquote()
        << QStringLiteral("VELK: %1 answered %2; the answer is not used").arg(source.name, what);
}

void DesktopPresence::askUnansweredAgain()
{
    for (Asked* source : {&m_screenSaver, &m_gnomeScreenSaver, &m_notifications, &m_xfconf,
                          &m_gnomeSession, &m_power, &m_logind, &m_logindSession}) {
        if (source->unanswered && !source->pending && !resting(*source) && source->askAgain)
            source->askAgain();
    }
}

// ---- The session bus: screensavers, Do Not Disturb, idle inhibitors

void DesktopPresence::watchSessionBus()
{
    if (!m_session.isConnected())
        return;
    m_session.connect(kScreenSaverService, kScreenSaverPath, kScreenSaverService,
                      QStringLiteral("ActiveChanged"), this, SLOT(screenSaverActiveChanged(bool)));
    m_session.connect(kGnomeScreenSaverService, kGnomeScreenSaverPath, kGnomeScreenSaverService,
                      QStringLiteral("ActiveChanged"), this,
                      SLOT(gnomeScreenSaverActiveChanged(bool)));
    m_session.connect(kNotificationsService, kNotificationsPath, kPropertiesInterface,
                      QStringLiteral("PropertiesChanged"), this,
                      SLOT(notificationsPropertiesChanged(QString, QVariantMap, QStringList)));
    m_session.connect(kXfconfService, kXfconfPath, kXfconfService,
                      QStringLiteral("PropertyChanged"), this,
                      SLOT(xfconfPropertyChanged(QString, QString, QDBusVariant)));
    m_session.connect(kXfconfService, kXfconfPath, kXfconfService,
                      QStringLiteral("PropertyRemoved"), this,
                      SLOT(xfconfPropertyRemoved(QString, QString)));
    for (const QString& signal :
         {QStringLiteral("InhibitorAdded"), QStringLiteral("InhibitorRemoved")}) {
        m_session.connect(kGnomeSessionService, kGnomeSessionPath, kGnomeSessionService, signal,
                          this, SLOT(gnomeInhibitorsChanged(QDBusObjectPath)));
    }
    m_session.connect(kPowerService, kPowerInhibitPath, kPowerInhibitInterface,
                      QStringLiteral("HasInhibitChanged"), this, SLOT(powerInhibitChanged(bool)));
    // GNOME's settings live in dconf, whose writer announces every change on the bus.
    if (!m_gsettingsTool.isEmpty()) {
        m_session.connect(QString(), QStringLiteral("/ca/desrt/dconf/Writer/user"),
                          QStringLiteral("ca.desrt.dconf.Writer"), QStringLiteral("Notify"), this,
                          SLOT(dconfNotify(QString, QStringList, QString)));
    }

    // A service that starts after VELK is asked when it appears; one that ends leaves
    // nothing switched on behind it.
    auto* watcher = new QDBusServiceWatcher(this);
    watcher->setConnection(m_session);
    watcher->setWatchedServices({kScreenSaverService, kGnomeScreenSaverService,
                                 kNotificationsService, kXfconfService, kGnomeSessionService,
                                 kPowerService});
    connect(watcher, &QDBusServiceWatcher::serviceRegistered, this,
            &DesktopPresence::serviceAppeared);
    connect(watcher, &QDBusServiceWatcher::serviceUnregistered, this,
            &DesktopPresence::serviceVanished);

    askScreenSavers();
    askNotifications();
    askXfconf();
    askGnomeInhibited();
    askPowerInhibit();
}

void DesktopPresence::serviceAppeared(const QString& service)
{
    if (service == kScreenSaverService || service == kGnomeScreenSaverService)
        askScreenSavers();
    else if (service == kNotificationsService)
        askNotifications();
    else if (service == kXfconfService)
        askXfconf();
    else if (service == kGnomeSessionService)
        askGnomeInhibited();
    else if (service == kPowerService)
        askPowerInhibit();
}

void DesktopPresence::serviceVanished(const QString& service)
{
    if (service == kScreenSaverService)
        m_screenSaverActive = false;
    else if (service == kGnomeScreenSaverService)
        m_gnomeScreenSaverActive = false;
    else if (service == kNotificationsService)
        m_notificationsInhibited = false;
    else if (service == kXfconfService)
        m_xfconfDoNotDisturb = false;
    else if (service == kGnomeSessionService)
        m_gnomeIdleInhibited = false;
    else if (service == kPowerService)
        m_powerInhibited = false;
}

void DesktopPresence::askScreenSavers()
{
    ask(m_screenSaver, m_session,
        call(kScreenSaverService, kScreenSaverPath, kScreenSaverService,
             QStringLiteral("GetActive")),
        [this](const QDBusMessage& reply) {
            if (const std::optional<bool> active = booleanReply(reply))
                m_screenSaverActive = *active;
            else
                reject(m_screenSaver, QStringLiteral("GetActive with ") + reply.signature());
        });
    ask(m_gnomeScreenSaver, m_session,
        call(kGnomeScreenSaverService, kGnomeScreenSaverPath, kGnomeScreenSaverService,
             QStringLiteral("GetActive")),
        [this](const QDBusMessage& reply) {
            if (const std::optional<bool> active = booleanReply(reply))
                m_gnomeScreenSaverActive = *active;
            else
                reject(m_gnomeScreenSaver, QStringLiteral("GetActive with ") + reply.signature());
        });
}

void DesktopPresence::askNotifications()
{
    ask(m_notifications, m_session,
        propertyGet(kNotificationsService, kNotificationsPath, kNotificationsService,
                    QStringLiteral("Inhibited")),
        [this](const QDBusMessage& reply) {
            if (const std::optional<bool> inhibited = booleanVariantReply(reply))
                m_notificationsInhibited = *inhibited;
            else
                reject(m_notifications, QStringLiteral("Inhibited with something not a boolean"));
        });
}

void DesktopPresence::askXfconf()
{
    ask(
        m_xfconf, m_session,
        call(kXfconfService, kXfconfPath, kXfconfService, QStringLiteral("GetProperty"),
             {kXfconfChannel, kXfconfDoNotDisturb}),
        [this](const QDBusMessage& reply) {
            if (const std::optional<bool> on = booleanVariantReply(reply))
                m_xfconfDoNotDisturb = *on;
            else
                reject(m_xfconf, QStringLiteral("/do-not-disturb with something not a boolean"));
        },
        // xfconf answers with an error when the switch was never set: off.
        [this] { m_xfconfDoNotDisturb = false; });
}

void DesktopPresence::askGnomeInhibited()
{
    ask(m_gnomeSession, m_session,
        call(kGnomeSessionService, kGnomeSessionPath, kGnomeSessionService,
             QStringLiteral("IsInhibited"), {kGnomeInhibitIdle}),
        [this](const QDBusMessage& reply) {
            if (const std::optional<bool> inhibited = booleanReply(reply))
                m_gnomeIdleInhibited = *inhibited;
            else
                reject(m_gnomeSession, QStringLiteral("IsInhibited with ") + reply.signature());
        });
}

void DesktopPresence::askPowerInhibit()
{
    ask(m_power, m_session,
        call(kPowerService, kPowerInhibitPath, kPowerInhibitInterface,
             QStringLiteral("HasInhibit")),
        [this](const QDBusMessage& reply) {
            if (const std::optional<bool> inhibited = booleanReply(reply))
                m_powerInhibited = *inhibited;
            else
                reject(m_power, QStringLiteral("HasInhibit with ") + reply.signature());
        });
}

void DesktopPresence::askGnomeBanners()
{
    if (m_gsettingsTool.isEmpty() || m_gsettings.pending || resting(m_gsettings))
        return;
    m_gsettings.pending = true;
    m_gnomeBannersAskedAt = m_clock.now();
    auto* process = new QProcess(this);
    QTimer::singleShot(m_callTimeoutMs, process, [this, process] {
        if (process->state() == QProcess::NotRunning)
            return;
        m_gsettings.restUntil = m_clock.now().addSecs(kRestSeconds);
        process->kill();
    });
    connect(process, &QProcess::finished, this,
            [this, process](int exitCode, QProcess::ExitStatus status) {
                process->deleteLater();
                m_gsettings.pending = false;
                if (status != QProcess::NormalExit || exitCode != 0)
                    return;
                const QByteArray answer = process->readAllStandardOutput().trimmed();
                if (answer == "true" || answer == "false")
                    m_gnomeBannersOff = answer == "false";
                else
                    reject(m_gsettings, QStringLiteral("show-banners with \"%1\"")
                                            .arg(QString::fromUtf8(answer.left(40))));
            });
    connect(process, &QProcess::errorOccurred, this, [this, process](QProcess::ProcessError e) {
        if (e != QProcess::FailedToStart)
            return;
        process->deleteLater();
        m_gsettings.pending = false;
    });
    process->start(m_gsettingsTool,
                   {QStringLiteral("get"), QStringLiteral("org.gnome.desktop.notifications"),
                    QStringLiteral("show-banners")});
}

void DesktopPresence::screenSaverActiveChanged(bool active)
{
    m_screenSaverActive = active;
}

void DesktopPresence::gnomeScreenSaverActiveChanged(bool active)
{
    m_gnomeScreenSaverActive = active;
}

void DesktopPresence::notificationsPropertiesChanged(const QString& interfaceName,
                                                     const QVariantMap& changed,
                                                     const QStringList& invalidated)
{
    if (interfaceName != kNotificationsService)
        return;
    const QString name = QStringLiteral("Inhibited");
    const auto value = changed.constFind(name);
    if (value != changed.cend()) {
        if (const std::optional<bool> inhibited = booleanValue(*value))
            m_notificationsInhibited = *inhibited;
        else
            reject(m_notifications, QStringLiteral("Inhibited with something not a boolean"));
    } else if (invalidated.contains(name)) {
        askNotifications();
    }
}

void DesktopPresence::xfconfPropertyChanged(const QString& channel, const QString& property,
                                            const QDBusVariant& value)
{
    if (channel != kXfconfChannel || property != kXfconfDoNotDisturb)
        return;
    if (const std::optional<bool> on = booleanValue(value.variant()))
        m_xfconfDoNotDisturb = *on;
    else
        reject(m_xfconf, QStringLiteral("/do-not-disturb with something not a boolean"));
}

void DesktopPresence::xfconfPropertyRemoved(const QString& channel, const QString& property)
{
    if (channel == kXfconfChannel && property == kXfconfDoNotDisturb)
        m_xfconfDoNotDisturb = false;
}

void DesktopPresence::gnomeInhibitorsChanged(const QDBusObjectPath&)
{
    askGnomeInhibited();
}

void DesktopPresence::powerInhibitChanged(bool inhibited)
{
    m_powerInhibited = inhibited;
}

void DesktopPresence::dconfNotify(const QString& prefix, const QStringList& changes, const QString&)
{
    // A change of the key itself or of a folder above it.
    for (const QString& change : changes) {
        if (kGnomeBannersKey.startsWith(prefix + change)) {
            m_gnomeBannersAskedAt = {};
            askGnomeBanners();
            return;
        }
    }
}

// ---- The system bus: logind's lock and its idle inhibitors

void DesktopPresence::watchLogind()
{
    if (!m_system.isConnected())
        return;
    m_system.connect(kLogindService, kLogindPath, kPropertiesInterface,
                     QStringLiteral("PropertiesChanged"), this,
                     SLOT(logindPropertiesChanged(QString, QVariantMap, QStringList)));
    askLogindSession();
    askLogindInhibitors();
}

void DesktopPresence::askLogindSession()
{
    if (m_sessionPath.isEmpty()) {
        ask(m_logindSession, m_system,
            call(kLogindService, kLogindPath, kLogindManager, QStringLiteral("GetSessionByPID"),
                 {quint32(::getpid())}),
            [this](const QDBusMessage& reply) {
                const std::optional<QVariant> path = typedReply(reply, "o");
                if (!path || path->value<QDBusObjectPath>().path().isEmpty())
                    return;
                m_sessionPath = path->value<QDBusObjectPath>().path();
                m_system.connect(kLogindService, m_sessionPath, kPropertiesInterface,
                                 QStringLiteral("PropertiesChanged"), this,
                                 SLOT(logindPropertiesChanged(QString, QVariantMap, QStringList)));
                askLogindSession();
            });
        return;
    }
    ask(m_logindSession, m_system,
        propertyGet(kLogindService, m_sessionPath, kLogindSession, QStringLiteral("LockedHint")),
        [this](const QDBusMessage& reply) {
            if (const std::optional<bool> locked = booleanVariantReply(reply))
                m_sessionLocked = *locked;
            else
                reject(m_logindSession, QStringLiteral("LockedHint with something not a boolean"));
        });
}

void DesktopPresence::askLogindInhibitors()
{
    ask(m_logind, m_system,
        call(kLogindService, kLogindPath, kLogindManager, QStringLiteral("ListInhibitors")),
        [this](const QDBusMessage& reply) {
            if (reply.signature() != QLatin1String("a(ssssuu)")) {
                reject(m_logind, QStringLiteral("ListInhibitors with ") + reply.signature());
                return;
            }
            const auto list = reply.arguments().constFirst().value<QDBusArgument>();
            bool idle = false;
            list.beginArray();
            while (!list.atEnd()) {
                QString what;
                QString who;
                QString why;
                QString mode;
                quint32 uid = 0;
                quint32 pid = 0;
                list.beginStructure();
                list >> what >> who >> why >> mode >> uid >> pid;
                list.endStructure();
                if (mode == QLatin1String("block") &&
                    what.split(u':').contains(QLatin1String("idle")))
                    idle = true;
            }
            list.endArray();
            m_logindIdleInhibited = idle;
        });
}

void DesktopPresence::logindPropertiesChanged(const QString& interfaceName,
                                              const QVariantMap& changed,
                                              const QStringList& invalidated)
{
    if (interfaceName == kLogindManager) {
        // The list of inhibitors changes with the mode that holds them.
        const QString blocking = QStringLiteral("BlockInhibited");
        if (changed.contains(blocking) || invalidated.contains(blocking))
            askLogindInhibitors();
        return;
    }
    if (interfaceName != kLogindSession)
        return;
    const QString name = QStringLiteral("LockedHint");
    const auto hint = changed.constFind(name);
    if (hint != changed.cend()) {
        if (const std::optional<bool> locked = booleanValue(*hint))
            m_sessionLocked = *locked;
        else
            reject(m_logindSession, QStringLiteral("LockedHint with something not a boolean"));
    } else if (invalidated.contains(name)) {
        m_sessionLocked = false;
    }
}

// ---- Idle time

std::optional<qint64> DesktopPresence::idleSeconds()
{
    // The first source that answers is kept for the run; the others are tried in turn, one
    // look each.
    while (!m_idleChosen && !m_idleOrder.isEmpty()) {
        if (m_idleOrder.constFirst() != IdleSource::ScreenSaverExtension) {
            askIdle(m_idleOrder.constFirst());
            return std::nullopt;
        }
        if (const std::optional<qint64> ms = screenSaverExtensionIdle()) {
            m_idleChosen = true;
            return *ms / 1000;
        }
        m_idleOrder.removeFirst();
    }
    if (m_idleOrder.isEmpty())
        return std::nullopt;

    const IdleSource source = m_idleOrder.constFirst();
    if (source == IdleSource::ScreenSaverExtension) {
        const std::optional<qint64> ms = screenSaverExtensionIdle();
        return ms ? std::optional<qint64>(*ms / 1000) : std::nullopt;
    }
    // The answer to the question of a moment ago, with the time since it was given.
    std::optional<qint64> seconds;
    if (m_idleAnswerMs && m_idleAnsweredAt.isValid()) {
        const qint64 age = m_idleAnsweredAt.msecsTo(m_clock.now());
        if (age >= 0 && age <= kIdleAnswerFreshMs)
            seconds = (*m_idleAnswerMs + age) / 1000;
    }
    askIdle(source);
    return seconds;
}

std::optional<qint64> DesktopPresence::screenSaverExtensionIdle()
{
    QNativeInterface::QX11Application* x = x11();
    Display* display = x ? x->display() : nullptr;
    int eventBase = 0;
    int errorBase = 0;
    if (!display || !XScreenSaverQueryExtension(display, &eventBase, &errorBase))
        return std::nullopt;
    const std::unique_ptr<XScreenSaverInfo, int (*)(void*)> info(XScreenSaverAllocInfo(), XFree);
    if (!info || !XScreenSaverQueryInfo(display, DefaultRootWindow(display), info.get()))
        return std::nullopt;
    return plausibleIdle(info->idle);
}

void DesktopPresence::askIdle(IdleSource source)
{
    const auto failed = [this, source] {
        idleAnswered(source, std::nullopt);
    };
    if (source == IdleSource::MutterIdleMonitor) {
        ask(
            m_mutterIdle, m_session,
            call(kMutterIdleService, QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core"),
                 kMutterIdleService, QStringLiteral("GetIdletime")),
            [this, source](const QDBusMessage& reply) {
                const std::optional<QVariant> value = typedReply(reply, "t");
                const std::optional<qint64> ms =
                    value ? plausibleIdle(value->toULongLong()) : std::nullopt;
                if (!ms)
                    reject(m_mutterIdle,
                           QStringLiteral("GetIdletime with %1 %2")
                               .arg(reply.signature(), value ? value->toString() : QString()));
                idleAnswered(source, ms);
            },
            failed);
    } else if (source == IdleSource::ScreenSaver) {
        // KDE, the desktop that offers it, answers in milliseconds.
        ask(
            m_screenSaverIdle, m_session,
            call(kScreenSaverService, kScreenSaverPath, kScreenSaverService,
                 QStringLiteral("GetSessionIdleTime")),
            [this, source](const QDBusMessage& reply) {
                const std::optional<QVariant> value = typedReply(reply, "u");
                const std::optional<qint64> ms =
                    value ? plausibleIdle(value->toUInt()) : std::nullopt;
                if (!ms)
                    reject(m_screenSaverIdle,
                           QStringLiteral("GetSessionIdleTime with %1 %2")
                               .arg(reply.signature(), value ? value->toString() : QString()));
                idleAnswered(source, ms);
            },
            failed);
    }
}

void DesktopPresence::idleAnswered(IdleSource source, std::optional<qint64> milliseconds)
{
    if (!m_idleChosen) {
        if (m_idleOrder.isEmpty() || m_idleOrder.constFirst() != source)
            return;
        if (!milliseconds) {
            // This source cannot tell: the next one is tried at the next look.
            m_idleOrder.removeFirst();
            return;
        }
        m_idleChosen = true;
    }
    m_idleAnswerMs = milliseconds;
    m_idleAnsweredAt = m_clock.now();
}

// ---- The X server: the full-screen window and xscreensaver

void DesktopPresence::watchScreenSaverStatus()
{
    xcb_connection_t* connection = xcbConnection();
    if (!connection)
        return;
    m_root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    m_atomScreenSaverStatus = internAtom(connection, "_SCREENSAVER_STATUS");
    m_atomLock = internAtom(connection, "LOCK");
    m_atomBlank = internAtom(connection, "BLANK");
    if (!m_atomScreenSaverStatus)
        return;
    // xscreensaver announces nothing on the bus: its state is a property of the root window,
    // whose changes the X server reports.
    xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, m_root), nullptr);
    if (attributes && !(attributes->your_event_mask & XCB_EVENT_MASK_PROPERTY_CHANGE)) {
        const uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(connection, m_root, XCB_CW_EVENT_MASK, &mask);
    }
    std::free(attributes);
    QCoreApplication::instance()->installNativeEventFilter(this);
    readScreenSaverStatus();
}

void DesktopPresence::readScreenSaverStatus()
{
    xcb_connection_t* connection = xcbConnection();
    if (!connection || !m_atomScreenSaverStatus)
        return;
    // The first item says what the screen shows: BLANK or LOCK while the saver runs, 0 when not.
    const std::vector<uint32_t> status =
        propertyItems(connection, m_root, m_atomScreenSaverStatus, XCB_ATOM_INTEGER, 1);
    m_xscreensaverLocked =
        !status.empty() && (status.front() == m_atomLock || status.front() == m_atomBlank);
}

bool DesktopPresence::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    if ((event->response_type & ~0x80) == XCB_PROPERTY_NOTIFY) {
        const auto* notify = static_cast<const xcb_property_notify_event_t*>(message);
        if (notify->window == m_root && notify->atom == m_atomScreenSaverStatus)
            readScreenSaverStatus();
    }
    return false;
}

bool DesktopPresence::activeWindowIsFullScreen()
{
    xcb_connection_t* connection = xcbConnection();
    if (!connection)
        return false;
    if (!m_atomActiveWindow) {
        m_atomActiveWindow = internAtom(connection, "_NET_ACTIVE_WINDOW");
        m_atomState = internAtom(connection, "_NET_WM_STATE");
        m_atomFullScreen = internAtom(connection, "_NET_WM_STATE_FULLSCREEN");
    }
    if (!m_atomActiveWindow || !m_atomState || !m_atomFullScreen)
        return false;
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::vector<uint32_t> active =
        propertyItems(connection, root, m_atomActiveWindow, XCB_ATOM_WINDOW);
    if (active.empty() || active.front() == XCB_WINDOW_NONE)
        return false;
    for (const uint32_t state :
         propertyItems(connection, active.front(), m_atomState, XCB_ATOM_ATOM)) {
        if (state == m_atomFullScreen)
            return true;
    }
    return false;
}
