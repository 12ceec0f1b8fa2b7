#pragma once

#include "BusPresenceSource.h"

#include <QStringList>
#include <QVariantMap>

// The lock of VELK's own login session as logind keeps it: the session found by VELK's process
// (GetSessionByPID) on the system bus, and its LockedHint. Asked at start; kept from the
// session's PropertiesChanged.
class LogindSessionSource : public BusPresenceSource {
    Q_OBJECT

public:
    explicit LogindSessionSource(const PresenceBus& system);

private slots:
    void propertiesChanged(const QString& interfaceName, const QVariantMap& changed,
                           const QStringList& invalidated);

private:
    void ask() override;

    QString m_sessionPath;
};
