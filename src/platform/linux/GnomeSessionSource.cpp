/*
 * Reports whether GNOME's session manager says the session must not be marked idle, by asking
 * IsInhibited with the idle flag at start, whenever the service reappears on the bus, and on every
 * InhibitorAdded or InhibitorRemoved signal.
 */
#include "GnomeSessionSource.h"

#include <QDBusObjectPath>

namespace {

const QString kService = QStringLiteral("org.gnome.SessionManager");
const QString kPath = QStringLiteral("/org/gnome/SessionManager");
// GNOME's flag for "the session must not be marked idle".
constexpr quint32 kInhibitIdle = 8;

} // namespace

GnomeSessionSource::GnomeSessionSource(const PresenceBus& session)
    : BusPresenceSource(kService, session)
{
    // Without a bus nothing is asked and the source stays off.
    if (!bus().isConnected())
        return;
    for (const QString& signal :
         {QStringLiteral("InhibitorAdded"), QStringLiteral("InhibitorRemoved")}) {
        // Both signals reach one slot, which ignores the inhibitor's path and simply asks again.
        bus().connect(kService, kPath, kService, signal, this,
                      SLOT(inhibitorsChanged(QDBusObjectPath)));
    }
    watchService(kService);
    ask();
}

void GnomeSessionSource::inhibitorsChanged(const QDBusObjectPath&)
{
    ask();
}

void GnomeSessionSource::ask()
{
    // The boolean answer becomes what the source holds.
    askYesNo(serviceCall(kService, kPath, kService, QStringLiteral("IsInhibited"), {kInhibitIdle}),
             AskedService::YesNo::Boolean);
}
