#pragma once

#include "BusPresenceSource.h"

#include <QStringList>
#include <QVariantMap>

// The idle inhibitors that programs take from logind directly (systemd-inhibit --what=idle):
// ListInhibitors on the system bus, where a "block" entry whose what includes "idle" holds.
// Asked at start and whenever logind announces a change of BlockInhibited.
class LogindInhibitorsSource : public BusPresenceSource {
    Q_OBJECT

public:
    explicit LogindInhibitorsSource(const PresenceBus& system);

private slots:
    void propertiesChanged(const QString& interfaceName, const QVariantMap& changed,
                           const QStringList& invalidated);

private:
    void ask() override;
};
