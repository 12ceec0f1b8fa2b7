#pragma once

#include "AskedService.h"
#include "PresenceSource.h"

#include <QStringList>
#include <QVariantMap>

// Do Not Disturb as the notification server keeps it (KDE): the property Inhibited of
// org.freedesktop.Notifications. Asked at start and when the service appears; kept from its
// PropertiesChanged.
class NotificationsSource : public QObject, public PresenceSource {
    Q_OBJECT

public:
    explicit NotificationsSource(const PresenceBus& session);

    bool holds() override { return m_inhibited; }
    void askAgainIfUnanswered() override { m_question.askAgainIfUnanswered(); }

private slots:
    void propertiesChanged(const QString& interfaceName, const QVariantMap& changed,
                           const QStringList& invalidated);

private:
    void ask();

    AskedService m_question;
    bool m_inhibited = false;
};
