#pragma once

#include "AskedService.h"
#include "PresenceSource.h"

#include <QStringList>
#include <QVariantMap>

// The idle inhibitors that programs take from logind directly (systemd-inhibit --what=idle):
// ListInhibitors on the system bus, where a "block" entry whose what includes "idle" holds.
// Asked at start and whenever logind announces a change of BlockInhibited.
class LogindInhibitorsSource : public QObject, public PresenceSource {
    Q_OBJECT

public:
    explicit LogindInhibitorsSource(const PresenceBus& system);

    bool holds() override { return m_idleInhibited; }
    void askAgainIfUnanswered() override { m_question.askAgainIfUnanswered(); }

private slots:
    void propertiesChanged(const QString& interfaceName, const QVariantMap& changed,
                           const QStringList& invalidated);

private:
    void ask();

    AskedService m_question;
    bool m_idleInhibited = false;
};
