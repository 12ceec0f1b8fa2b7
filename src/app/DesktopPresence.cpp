/*
 * Tells whether the person at the desktop is busy, locked away or idle by asking the X server and
 * the D-Bus session and system buses directly. Construction subscribes to each screensaver's and
 * the login session's change signals and asks their current state without waiting. Later signals
 * keep the three lock flags current, so isScreenLocked only reads members. Busy and idle are asked
 * only when called, through blocking calls bounded by kCallTimeoutMs, and the X atoms and the idle
 * source that answered are cached on first use. Every helper turns a missing bus, display or reply
 * into an invalid or empty value rather than an error.
 */
#include "DesktopPresence.h"

#include <QDBusConnection>
#include <QDBusConnectionInterface>
#include <QDBusObjectPath>
#include <QDBusPendingCallWatcher>
#include <QDBusPendingReply>
#include <QDBusVariant>
#include <QGuiApplication>
#include <QProcess>
#include <QStandardPaths>
#include <QtGui/qguiapplication_platform.h>

#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>
#include <xcb/xcb.h>

#include <array>
#include <cstdlib>
#include <functional>
#include <memory>
#include <vector>

#include <unistd.h>

namespace {

// A question asked while the schedule waits on the answer must not hang the program: a
// desktop service that does not answer within this time counts as absent.
constexpr int kCallTimeoutMs = 250;

// Several calls below share these names. The two screensaver names serve as both the bus name and
// the interface name of their calls.
const QString kScreenSaverService = QStringLiteral("org.freedesktop.ScreenSaver");
const QString kGnomeScreenSaverService = QStringLiteral("org.gnome.ScreenSaver");
const QString kLogindService = QStringLiteral("org.freedesktop.login1");
const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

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

// Builds org.freedesktop.DBus.Properties.Get(interface, property). The reply carries the value
// wrapped in a variant, which replyValue unwraps.
QDBusMessage propertyGet(const QString& service, const QString& path, const QString& interface,
                         const QString& property)
{
    return call(service, path, kPropertiesInterface, QStringLiteral("Get"), {interface, property});
}

// The first value of a reply, unwrapped from a property's variant; invalid on an error.
QVariant replyValue(const QDBusMessage& reply)
{
    // A D-Bus error, a timeout or an empty reply gives an invalid QVariant, which the callers here
    // read as "no answer".
    if (reply.type() != QDBusMessage::ReplyMessage || reply.arguments().isEmpty())
        return {};
    const QVariant value = reply.arguments().constFirst();
    // Properties.Get answers with a variant inside the reply, while plain method replies such as
    // GetIdletime come back as they are.
    if (value.canConvert<QDBusVariant>())
        return value.value<QDBusVariant>().variant();
    return value;
}

QVariant askNow(const QDBusConnection& bus, const QDBusMessage& message)
{
    // Without the bus nothing is asked and the answer is invalid, so the caller keeps its default.
    if (!bus.isConnected())
        return {};
    // Blocks the caller for at most kCallTimeoutMs; a slow service becomes an invalid answer.
    return replyValue(bus.call(message, QDBus::Block, kCallTimeoutMs));
}

// Asks without waiting; `answer` runs with the value when the reply comes, not on an error.
void askLater(const QDBusConnection& bus, const QDBusMessage& message, QObject* context,
              std::function<void(const QVariant&)> answer)
{
    if (!bus.isConnected())
        return;
    // The watcher is parented to context, so it goes with context if no reply ever comes, and the
    // handler runs only while context lives.
    auto* watcher = new QDBusPendingCallWatcher(bus.asyncCall(message), context);
    QObject::connect(watcher, &QDBusPendingCallWatcher::finished, context,
                     [watcher, answer = std::move(answer)] {
                         const QVariant value = replyValue(watcher->reply());
                         if (value.isValid())
                             answer(value);
                         // Deleted later rather than now, because this runs inside the watcher's
                         // own finished signal.
                         watcher->deleteLater();
                     });
}

QNativeInterface::QX11Application* x11()
{
    // Null without a GUI application or when Qt is not on the X11 platform, which turns off every
    // X11 question below.
    return qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
}

bool waylandSession()
{
    // Decided by the environment alone; it only changes the order in which idle sources are tried.
    return qEnvironmentVariableIsSet("WAYLAND_DISPLAY");
}

uint32_t internAtom(xcb_connection_t* connection, const char* name)
{
    // A round trip to the X server. A failed request gives a null reply, and then XCB_ATOM_NONE is
    // returned.
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, uint16_t(qstrlen(name)), name), nullptr);
    const uint32_t atom = reply ? reply->atom : uint32_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

// The 32-bit items of a window's property, or none.
std::vector<uint32_t> propertyItems(xcb_connection_t* connection, uint32_t window,
                                    uint32_t property, uint32_t type)
{
    std::vector<uint32_t> items;
    // Asks for at most 64 items, since the length counts 32-bit units, from offset 0 and without
    // deleting the property.
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        connection, xcb_get_property(connection, 0, window, property, type, 0, 64), nullptr);
    // Only format 32 is read as 32-bit items. A missing property, or one of another type or
    // format, gives an empty list.
    if (reply && reply->format == 32) {
        const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        // The value length is in bytes, so a _NET_WM_STATE of three atoms is 12 bytes and gives
        // three items.
        items.assign(values, values + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return items;
}

} // namespace

DesktopPresence::DesktopPresence(QObject* parent)
    : QObject(parent)
{
    watchScreenSavers();
    watchLogind();
    // gsettings is looked up once here. Off GNOME it stays empty, and doNotDisturb never starts a
    // process.
    if (qEnvironmentVariable("XDG_CURRENT_DESKTOP").contains(QLatin1String("GNOME")))
        m_gsettings = QStandardPaths::findExecutable(QStringLiteral("gsettings"));
}

DesktopPresence::~DesktopPresence() = default;

bool DesktopPresence::isBusy()
{
    // Full screen is checked first. The Do Not Disturb questions, which may block on the bus and
    // on a process, run only when no window is full screen.
    return activeWindowIsFullScreen() || doNotDisturb();
}

bool DesktopPresence::isScreenLocked()
{
    // Any one of the three flags is enough. They are set by the startup answers and the signal
    // slots, so this does no I/O.
    return m_screenSaverActive || m_gnomeScreenSaverActive || m_sessionLocked;
}

std::optional<qint64> DesktopPresence::idleSeconds()
{
    // Once no source has answered, none is asked again for the rest of the run.
    if (m_idleSource == IdleSource::Absent)
        return std::nullopt;
    // A chosen source is never replaced: if it stops answering, the idle time is unknown rather
    // than taken from another source. Milliseconds are truncated, so 61500 ms gives 61 s.
    if (m_idleSource != IdleSource::Unknown) {
        const std::optional<qint64> ms = idleMilliseconds(m_idleSource);
        return ms ? std::optional<qint64>(*ms / 1000) : std::nullopt;
    }
    // The first source that answers is kept for the run. Under Wayland the X server sees
    // only the input that reaches X programs, so the compositor's own monitors come first.
    const auto order = waylandSession()
                           ? std::array{IdleSource::MutterIdleMonitor, IdleSource::ScreenSaver,
                                        IdleSource::ScreenSaverExtension}
                           : std::array{IdleSource::ScreenSaverExtension,
                                        IdleSource::MutterIdleMonitor, IdleSource::ScreenSaver};
    for (const IdleSource source : order) {
        if (const std::optional<qint64> ms = idleMilliseconds(source)) {
            m_idleSource = source;
            return *ms / 1000;
        }
    }
    // Reached only when all three sources failed.
    m_idleSource = IdleSource::Absent;
    return std::nullopt;
}

std::optional<qint64> DesktopPresence::idleMilliseconds(IdleSource source)
{
    switch (source) {
    case IdleSource::ScreenSaverExtension: {
        QNativeInterface::QX11Application* x = x11();
        Display* display = x ? x->display() : nullptr;
        int eventBase = 0;
        int errorBase = 0;
        if (!display || !XScreenSaverQueryExtension(display, &eventBase, &errorBase))
            return std::nullopt;
        // The buffer from XScreenSaverAllocInfo is released with XFree on every return path.
        const std::unique_ptr<XScreenSaverInfo, int (*)(void*)> info(XScreenSaverAllocInfo(),
                                                                     XFree);
        if (!info || !XScreenSaverQueryInfo(display, DefaultRootWindow(display), info.get()))
            return std::nullopt;
        // The extension's idle field is in milliseconds, like the bus sources.
        return qint64(info->idle);
    }
    case IdleSource::MutterIdleMonitor: {
        const QVariant value = askNow(QDBusConnection::sessionBus(),
                                      call(QStringLiteral("org.gnome.Mutter.IdleMonitor"),
                                           QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core"),
                                           QStringLiteral("org.gnome.Mutter.IdleMonitor"),
                                           QStringLiteral("GetIdletime")));
        return value.isValid() ? std::optional<qint64>(value.toLongLong()) : std::nullopt;
    }
    case IdleSource::ScreenSaver: {
        // KDE, the desktop that offers it, answers in milliseconds.
        const QVariant value =
            askNow(QDBusConnection::sessionBus(),
                   call(kScreenSaverService, QStringLiteral("/org/freedesktop/ScreenSaver"),
                        kScreenSaverService, QStringLiteral("GetSessionIdleTime")));
        return value.isValid() ? std::optional<qint64>(value.toLongLong()) : std::nullopt;
    }
    // These two are states of the cache, not sources; idleSeconds never passes them here.
    case IdleSource::Unknown:
    case IdleSource::Absent:
        break;
    }
    return std::nullopt;
}

bool DesktopPresence::activeWindowIsFullScreen()
{
    QNativeInterface::QX11Application* x = x11();
    xcb_connection_t* connection = x ? x->connection() : nullptr;
    if (!connection)
        return false;
    // Atoms are interned on the first call only. A zero _NET_ACTIVE_WINDOW atom means not yet
    // found, so a failed lookup of it is tried again on the next call.
    if (!m_atomActiveWindow) {
        m_atomActiveWindow = internAtom(connection, "_NET_ACTIVE_WINDOW");
        m_atomState = internAtom(connection, "_NET_WM_STATE");
        m_atomFullScreen = internAtom(connection, "_NET_WM_STATE_FULLSCREEN");
    }
    // Without these hints from the window manager there is nothing to check, so the answer is "not
    // full screen".
    if (!m_atomActiveWindow || !m_atomState || !m_atomFullScreen)
        return false;
    // The first screen's root window is where the window manager publishes the active window.
    const xcb_window_t root = xcb_setup_roots_iterator(xcb_get_setup(connection)).data->root;
    const std::vector<uint32_t> active =
        propertyItems(connection, root, m_atomActiveWindow, XCB_ATOM_WINDOW);
    // No active window, or the window manager's explicit None, counts as not full screen.
    if (active.empty() || active.front() == XCB_WINDOW_NONE)
        return false;
    // The window is full screen when its _NET_WM_STATE list holds the full-screen atom, among any
    // other states.
    for (const uint32_t state :
         propertyItems(connection, active.front(), m_atomState, XCB_ATOM_ATOM)) {
        if (state == m_atomFullScreen)
            return true;
    }
    return false;
}

bool DesktopPresence::doNotDisturb()
{
    const QVariant inhibited = askNow(QDBusConnection::sessionBus(),
                                      propertyGet(QStringLiteral("org.freedesktop.Notifications"),
                                                  QStringLiteral("/org/freedesktop/Notifications"),
                                                  QStringLiteral("org.freedesktop.Notifications"),
                                                  QStringLiteral("Inhibited")));
    // A true Inhibited decides at once. A false or missing one falls through to GNOME's setting.
    if (inhibited.isValid() && inhibited.toBool())
        return true;

    // GNOME keeps Do Not Disturb as its notifications' show-banners setting.
    if (m_gsettings.isEmpty())
        return false;
    QProcess process;
    process.start(m_gsettings,
                  {QStringLiteral("get"), QStringLiteral("org.gnome.desktop.notifications"),
                   QStringLiteral("show-banners")});
    // gsettings gets kCallTimeoutMs to finish. One that hangs or fails to start is killed, waited
    // for once more, and counts as not busy.
    if (!process.waitForFinished(kCallTimeoutMs)) {
        process.kill();
        process.waitForFinished(kCallTimeoutMs);
        return false;
    }
    // "false" means banners are hidden, which is Do Not Disturb on. "true", an error or empty
    // output all count as off.
    return process.readAllStandardOutput().trimmed() == "false";
}

void DesktopPresence::watchScreenSavers()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    const QString path = QStringLiteral("/org/freedesktop/ScreenSaver");
    // The signal is subscribed before the current state is asked, so a screensaver already running
    // at start is seen without waiting for its next change.
    bus.connect(kScreenSaverService, path, kScreenSaverService, QStringLiteral("ActiveChanged"),
                this, SLOT(screenSaverActiveChanged(bool)));
    askLater(bus, call(kScreenSaverService, path, kScreenSaverService, QStringLiteral("GetActive")),
             this, [this](const QVariant& value) { m_screenSaverActive = value.toBool(); });

    // GNOME's screensaver has the same shape under its own names and keeps its own flag.
    const QString gnomePath = QStringLiteral("/org/gnome/ScreenSaver");
    bus.connect(kGnomeScreenSaverService, gnomePath, kGnomeScreenSaverService,
                QStringLiteral("ActiveChanged"), this, SLOT(gnomeScreenSaverActiveChanged(bool)));
    askLater(bus,
             call(kGnomeScreenSaverService, gnomePath, kGnomeScreenSaverService,
                  QStringLiteral("GetActive")),
             this, [this](const QVariant& value) { m_gnomeScreenSaverActive = value.toBool(); });
}

void DesktopPresence::watchLogind()
{
    QDBusConnection bus = QDBusConnection::systemBus();
    if (!bus.isConnected())
        return;
    // logind is asked for the session that holds this process, because the lock can be watched
    // only through that session's object path.
    askLater(bus,
             call(kLogindService, QStringLiteral("/org/freedesktop/login1"),
                  QStringLiteral("org.freedesktop.login1.Manager"),
                  QStringLiteral("GetSessionByPID"), {quint32(::getpid())}),
             this, [this](const QVariant& value) {
                 const QString path = value.value<QDBusObjectPath>().path();
                 // Without a session path nothing is watched, and m_sessionLocked stays false.
                 if (!path.isEmpty())
                     watchLogindSession(path);
             });
}

void DesktopPresence::watchLogindSession(const QString& path)
{
    QDBusConnection bus = QDBusConnection::systemBus();
    const QString session = QStringLiteral("org.freedesktop.login1.Session");
    // LockedHint changes arrive through PropertiesChanged on the session path. The current value
    // is asked only after subscribing.
    bus.connect(kLogindService, path, kPropertiesInterface, QStringLiteral("PropertiesChanged"),
                this, SLOT(logindPropertiesChanged(QString, QVariantMap, QStringList)));
    askLater(bus, propertyGet(kLogindService, path, session, QStringLiteral("LockedHint")), this,
             [this](const QVariant& value) { m_sessionLocked = value.toBool(); });
}

void DesktopPresence::screenSaverActiveChanged(bool active)
{
    m_screenSaverActive = active;
}

void DesktopPresence::gnomeScreenSaverActiveChanged(bool active)
{
    m_gnomeScreenSaverActive = active;
}

void DesktopPresence::logindPropertiesChanged(const QString& interfaceName,
                                              const QVariantMap& changed,
                                              const QStringList& invalidated)
{
    // Changes of other interfaces on this path are ignored.
    if (interfaceName != QLatin1String("org.freedesktop.login1.Session"))
        return;
    // A LockedHint sent with a value is taken as sent. One that is only invalidated carries no
    // value and is read as unlocked, not asked again.
    const auto hint = changed.constFind(QStringLiteral("LockedHint"));
    if (hint != changed.cend())
        m_sessionLocked = hint->toBool();
    else if (invalidated.contains(QStringLiteral("LockedHint")))
        m_sessionLocked = false;
}
