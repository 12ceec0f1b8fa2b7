#pragma once

#include "BusPresenceSource.h"

#include <QStringList>
#include <QVariantMap>

// Do Not Disturb as the notification server keeps it (KDE): the property Inhibited of
// org.freedesktop.Notifications. Asked at start and when the service appears; kept from its
// PropertiesChanged.
class NotificationsSource : public BusPresenceSource {
    Q_OBJECT

public:
    explicit NotificationsSource(const PresenceBus& session);

private slots:
    void propertiesChanged(const QString& interfaceName, const QVariantMap& changed,
                           const QStringList& invalidated);

private:
    void ask() override;
};
