#pragma once

#include "AskedService.h"
#include "PresenceSource.h"

#include <QStringList>
#include <QVariantMap>

// The lock of VELK's own login session as logind keeps it: the session found by VELK's process
// (GetSessionByPID) on the system bus, and its LockedHint. Asked at start; kept from the
// session's PropertiesChanged.
class LogindSessionSource : public QObject, public PresenceSource {
    Q_OBJECT

public:
    explicit LogindSessionSource(const PresenceBus& system);

    bool holds() override { return m_locked; }
    void askAgainIfUnanswered() override { m_question.askAgainIfUnanswered(); }

private slots:
    void propertiesChanged(const QString& interfaceName, const QVariantMap& changed,
                           const QStringList& invalidated);

private:
    void ask();

    AskedService m_question;
    QString m_sessionPath;
    bool m_locked = false;
};
