/*
 * Follows whether a screensaver service on the session bus is active. The service name also serves
 * as its interface, so one class covers any service of that shape, given its name and path.
 */
#include "ScreenSaverSource.h"

ScreenSaverSource::ScreenSaverSource(const PresenceBus& session, const QString& service,
                                     const QString& path)
    : BusPresenceSource(service, session)
    , m_service(service)
    , m_path(path)
{
    if (!bus().isConnected())
        return;
    bus().connect(m_service, m_path, m_service, QStringLiteral("ActiveChanged"), this,
                  SLOT(activeChanged(bool)));
    watchService(m_service);
    ask();
}

void ScreenSaverSource::activeChanged(bool active)
{
    setOn(active);
}

void ScreenSaverSource::ask()
{
    askYesNo(serviceCall(m_service, m_path, m_service, QStringLiteral("GetActive")),
             AskedService::YesNo::Boolean);
}
