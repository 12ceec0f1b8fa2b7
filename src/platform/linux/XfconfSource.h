#pragma once

#include "BusPresenceSource.h"

class QDBusVariant;

// Do Not Disturb as Xfce keeps it: xfconf's /do-not-disturb of the channel xfce4-notifyd.
// Asked at start and when xfconf appears; kept from its PropertyChanged and PropertyRemoved.
class XfconfSource : public BusPresenceSource {
    Q_OBJECT

public:
    explicit XfconfSource(const PresenceBus& session);

private slots:
    void propertyChanged(const QString& channel, const QString& property,
                         const QDBusVariant& value);
    void propertyRemoved(const QString& channel, const QString& property);

private:
    void ask() override;
};
