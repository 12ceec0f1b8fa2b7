#pragma once

#include "BusPresenceSource.h"

class QDBusObjectPath;

// GNOME's idle inhibitors (a film or a presentation that keeps the screen awake):
// org.gnome.SessionManager's IsInhibited for "idle". Asked at start, when the service appears
// and whenever an inhibitor is added or removed.
class GnomeSessionSource : public BusPresenceSource {
    Q_OBJECT

public:
    explicit GnomeSessionSource(const PresenceBus& session);

private slots:
    void inhibitorsChanged(const QDBusObjectPath& inhibitor);

private:
    void ask() override;
};
