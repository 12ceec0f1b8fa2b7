#pragma once

#include "BusPresenceSource.h"

// The idle inhibitors that the power manager keeps (KDE's PowerDevil, xfce4-power-manager):
// org.freedesktop.PowerManagement.Inhibit's HasInhibit. Asked at start and when the service
// appears; kept from its HasInhibitChanged.
class PowerManagementSource : public BusPresenceSource {
    Q_OBJECT

public:
    explicit PowerManagementSource(const PresenceBus& session);

private slots:
    void hasInhibitChanged(bool inhibited);

private:
    void ask() override;
};
