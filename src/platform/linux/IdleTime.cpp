#include "IdleTime.h"

#include "platform/x11/X11Connection.h"

#include <X11/Xlib.h>
#include <X11/extensions/scrnsaver.h>

#include <ctime>
#include <memory>

namespace {

const QString kMutterService = QStringLiteral("org.gnome.Mutter.IdleMonitor");
const QString kScreenSaverService = QStringLiteral("org.freedesktop.ScreenSaver");
// An answer from the bus is used at the looks that follow it within this time.
constexpr qint64 kAnswerFreshMs = 5000;

qint64 millisecondsSinceBoot()
{
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return qint64(now.tv_sec) * 1000 + now.tv_nsec / 1000000;
}

// Nobody has been idle for longer than the computer has been running: such an answer is a
// broken monitor, not a person away for ever.
std::optional<qint64> plausibleIdle(quint64 milliseconds)
{
    if (milliseconds > quint64(millisecondsSinceBoot()))
        return std::nullopt;
    return qint64(milliseconds);
}

// The reply of a method that returns one value of the given D-Bus type.
std::optional<QVariant> typedReply(const QDBusMessage& reply, const char* signature)
{
    if (reply.signature() != QLatin1String(signature) || reply.arguments().size() != 1)
        return std::nullopt;
    return reply.arguments().constFirst();
}

std::optional<qint64> screenSaverExtensionIdle()
{
    Display* display = X11Connection().display();
    int eventBase = 0;
    int errorBase = 0;
    if (!display || !XScreenSaverQueryExtension(display, &eventBase, &errorBase))
        return std::nullopt;
    const std::unique_ptr<XScreenSaverInfo, int (*)(void*)> info(XScreenSaverAllocInfo(), XFree);
    if (!info || !XScreenSaverQueryInfo(display, DefaultRootWindow(display), info.get()))
        return std::nullopt;
    return plausibleIdle(info->idle);
}

} // namespace

IdleTime::IdleTime(const PresenceBus& session)
    : m_clock(session.clock)
    , m_mutter(kMutterService, session)
    , m_screenSaver(kScreenSaverService + QStringLiteral(" idle time"), session)
{
    m_order =
        qEnvironmentVariableIsSet("WAYLAND_DISPLAY")
            ? QList{Monitor::MutterIdleMonitor, Monitor::ScreenSaver, Monitor::ScreenSaverExtension}
            : QList{Monitor::ScreenSaverExtension, Monitor::MutterIdleMonitor,
                    Monitor::ScreenSaver};
}

std::optional<qint64> IdleTime::seconds()
{
    // The first monitor that answers is kept for the run; the others are tried in turn, one
    // look each.
    while (!m_chosen && !m_order.isEmpty()) {
        if (m_order.constFirst() != Monitor::ScreenSaverExtension) {
            ask(m_order.constFirst());
            return std::nullopt;
        }
        if (const std::optional<qint64> ms = screenSaverExtensionIdle()) {
            m_chosen = true;
            return *ms / 1000;
        }
        m_order.removeFirst();
    }
    if (m_order.isEmpty())
        return std::nullopt;

    const Monitor monitor = m_order.constFirst();
    if (monitor == Monitor::ScreenSaverExtension) {
        const std::optional<qint64> ms = screenSaverExtensionIdle();
        return ms ? std::optional<qint64>(*ms / 1000) : std::nullopt;
    }
    // The answer to the question of a moment ago, with the time since it was given.
    std::optional<qint64> seconds;
    if (m_answerMs && m_answeredAt.isValid()) {
        const qint64 age = m_answeredAt.msecsTo(m_clock.now());
        if (age >= 0 && age <= kAnswerFreshMs)
            seconds = (*m_answerMs + age) / 1000;
    }
    ask(monitor);
    return seconds;
}

void IdleTime::ask(Monitor monitor)
{
    if (monitor == Monitor::MutterIdleMonitor) {
        askMonitor(m_mutter, monitor,
                   serviceCall(kMutterService, QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core"),
                               kMutterService, QStringLiteral("GetIdletime")),
                   "t");
    } else if (monitor == Monitor::ScreenSaver) {
        // KDE, the desktop that offers it, answers in milliseconds.
        askMonitor(m_screenSaver, monitor,
                   serviceCall(kScreenSaverService, QStringLiteral("/org/freedesktop/ScreenSaver"),
                               kScreenSaverService, QStringLiteral("GetSessionIdleTime")),
                   "u");
    }
}

void IdleTime::askMonitor(AskedService& service, Monitor monitor, const QDBusMessage& question,
                          const char* signature)
{
    service.ask(
        question,
        [this, &service, monitor, signature,
         method = question.member()](const QDBusMessage& reply) {
            const std::optional<QVariant> value = typedReply(reply, signature);
            const std::optional<qint64> ms =
                value ? plausibleIdle(value->toULongLong()) : std::nullopt;
            if (!ms)
                service.reject(
                    QStringLiteral("%1 with %2 %3")
                        .arg(method, reply.signature(), value ? value->toString() : QString()));
            answered(monitor, ms);
        },
        [this, monitor] { answered(monitor, std::nullopt); });
}

void IdleTime::answered(Monitor monitor, std::optional<qint64> milliseconds)
{
    if (!m_chosen) {
        if (m_order.isEmpty() || m_order.constFirst() != monitor)
            return;
        if (!milliseconds) {
            // This monitor cannot tell: the next one is tried at the next look.
            m_order.removeFirst();
            return;
        }
        m_chosen = true;
    }
    m_answerMs = milliseconds;
    m_answeredAt = m_clock.now();
}
