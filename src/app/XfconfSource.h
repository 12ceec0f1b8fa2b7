#pragma once

#include "AskedService.h"
#include "PresenceSource.h"

class QDBusVariant;

// Do Not Disturb as Xfce keeps it: xfconf's /do-not-disturb of the channel xfce4-notifyd.
// Asked at start and when xfconf appears; kept from its PropertyChanged and PropertyRemoved.
class XfconfSource : public QObject, public PresenceSource {
    Q_OBJECT

public:
    explicit XfconfSource(const PresenceBus& session);

    bool holds() override { return m_doNotDisturb; }
    void askAgainIfUnanswered() override { m_question.askAgainIfUnanswered(); }

private slots:
    void propertyChanged(const QString& channel, const QString& property,
                         const QDBusVariant& value);
    void propertyRemoved(const QString& channel, const QString& property);

private:
    void ask();

    AskedService m_question;
    bool m_doNotDisturb = false;
};
