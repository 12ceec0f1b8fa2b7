/*
 * Follows HasInhibit of the power manager's inhibit interface. It is asked when the source is
 * built and when the service appears, then set directly from each HasInhibitChanged signal.
 */
#include "PowerManagementSource.h"

namespace {

const QString kService = QStringLiteral("org.freedesktop.PowerManagement");
const QString kPath = QStringLiteral("/org/freedesktop/PowerManagement/Inhibit");
const QString kInterface = QStringLiteral("org.freedesktop.PowerManagement.Inhibit");

} // namespace

PowerManagementSource::PowerManagementSource(const PresenceBus& session)
    : BusPresenceSource(kService, session)
{
    // Without a session bus, nothing is subscribed, watched or asked.
    if (!bus().isConnected())
        return;
    bus().connect(kService, kPath, kInterface, QStringLiteral("HasInhibitChanged"), this,
                  SLOT(hasInhibitChanged(bool)));
    watchService(kService);
    ask();
}

void PowerManagementSource::hasInhibitChanged(bool inhibited)
{
    setOn(inhibited);
}

void PowerManagementSource::ask()
{
    askYesNo(serviceCall(kService, kPath, kInterface, QStringLiteral("HasInhibit")),
             AskedService::YesNo::Boolean);
}
