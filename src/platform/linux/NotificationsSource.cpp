/*
 * Follows the Inhibited property of the notification service on the session bus. It is asked at
 * start and when the service appears, and new values are taken straight from PropertiesChanged.
 */
#include "NotificationsSource.h"

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInhibited = QStringLiteral("Inhibited");

} // namespace

NotificationsSource::NotificationsSource(const PresenceBus& session)
    : BusPresenceSource(kService, session)
{
    if (!bus().isConnected())
        return;
    bus().connect(kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                  QStringLiteral("PropertiesChanged"), this,
                  SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
    watchService(kService);
    ask();
}

void NotificationsSource::propertiesChanged(const QString& interfaceName,
                                            const QVariantMap& changed,
                                            const QStringList& invalidated)
{
    if (interfaceName != kService)
        return;
    const auto value = changed.constFind(kInhibited);
    // A new value in the signal is taken as it stands; an invalidated one carries no value, so the
    // property is asked for again.
    if (value != changed.cend())
        takeYesNo(*value, kInhibited);
    else if (invalidated.contains(kInhibited))
        ask();
}

void NotificationsSource::ask()
{
    askYesNo(propertyQuestion(kService, kPath, kService, kInhibited),
             AskedService::YesNo::BooleanInVariant);
}
