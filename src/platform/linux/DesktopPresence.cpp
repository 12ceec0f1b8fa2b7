/*
 * Builds the desktop's busy sources, lock sources and idle monitors, then answers each reading
 * from memory: first every source in both groups is nudged to ask again if its question went
 * unanswered, then the group counts as holding when any one of its sources holds. A second
 * constructor takes ready-made groups, and the readings work the same on them. The idle time is
 * passed straight through from the idle monitors.
 */
#include "DesktopPresence.h"

#include "GnomeBannersSource.h"
#include "GnomeSessionSource.h"
#include "LogindInhibitorsSource.h"
#include "LogindSessionSource.h"
#include "NotificationsSource.h"
#include "PowerManagementSource.h"
#include "ScreenSaverSource.h"
#include "XfconfSource.h"
#include "platform/x11/X11FullScreenSource.h"
#include "platform/x11/X11ScreenSaverSource.h"

#include <algorithm>

DesktopPresence::DesktopPresence(const Clock& clock, QDBusConnection sessionBus,
                                 QDBusConnection systemBus, int callTimeoutMs, QObject* parent)
    : QObject(parent)
{
    // Both buses share one clock and one call timeout.
    const PresenceBus session{std::move(sessionBus), clock, callTimeoutMs};
    const PresenceBus system{std::move(systemBus), clock, callTimeoutMs};

    m_locks.push_back(std::make_unique<X11ScreenSaverSource>());
    m_locks.push_back(
        std::make_unique<ScreenSaverSource>(session, QStringLiteral("org.freedesktop.ScreenSaver"),
                                            QStringLiteral("/org/freedesktop/ScreenSaver")));
    m_locks.push_back(
        std::make_unique<ScreenSaverSource>(session, QStringLiteral("org.gnome.ScreenSaver"),
                                            QStringLiteral("/org/gnome/ScreenSaver")));

    // GNOME's switch is asked again when a reading finds its answer old, so it is read first,
    // at every reading. The X server is asked at the reading itself, so it comes last, and only
    // when nothing before it holds.
    m_busy.push_back(std::make_unique<GnomeBannersSource>(session));
    m_busy.push_back(std::make_unique<NotificationsSource>(session));
    m_busy.push_back(std::make_unique<XfconfSource>(session));
    m_busy.push_back(std::make_unique<GnomeSessionSource>(session));
    m_busy.push_back(std::make_unique<PowerManagementSource>(session));

    // logind's lock and inhibitors are on the system bus, every other bus source on the session
    // bus.
    m_locks.push_back(std::make_unique<LogindSessionSource>(system));
    m_busy.push_back(std::make_unique<LogindInhibitorsSource>(system));
    m_busy.push_back(std::make_unique<X11FullScreenSource>());

    m_idle = std::make_unique<IdleTime>(session);
}

// `idle` may be null, and idleSeconds() then reports the idle time as unknown.
DesktopPresence::DesktopPresence(Sources busy, Sources locks, std::unique_ptr<IdleTime> idle,
                                 QObject* parent)
    : QObject(parent)
    , m_busy(std::move(busy))
    , m_locks(std::move(locks))
    , m_idle(std::move(idle))
{}

DesktopPresence::~DesktopPresence() = default;

bool DesktopPresence::isBusy()
{
    // Both groups are nudged, not only the one being read.
    askUnansweredAgain();
    // any_of stops at the first source that holds, so the sources after it are not read at this
    // reading; this is why the GNOME switch is pushed first and the X full-screen check last.
    return std::ranges::any_of(m_busy, [](const auto& source) { return source->holds(); });
}

bool DesktopPresence::isScreenLocked()
{
    askUnansweredAgain();
    return std::ranges::any_of(m_locks, [](const auto& source) { return source->holds(); });
}

std::optional<qint64> DesktopPresence::idleSeconds()
{
    // With no idle monitors this is nullopt.
    return m_idle ? m_idle->seconds() : std::nullopt;
}

void DesktopPresence::askUnansweredAgain()
{
    // The busy sources are nudged before the lock sources.
    for (const Sources* sources : {&m_busy, &m_locks}) {
        for (const auto& source : *sources)
            source->askAgainIfUnanswered();
    }
}
