#pragma once

#include "AskedService.h"
#include "PresenceSource.h"

// The idle inhibitors that the power manager keeps (KDE's PowerDevil, xfce4-power-manager):
// org.freedesktop.PowerManagement.Inhibit's HasInhibit. Asked at start and when the service
// appears; kept from its HasInhibitChanged.
class PowerManagementSource : public QObject, public PresenceSource {
    Q_OBJECT

public:
    explicit PowerManagementSource(const PresenceBus& session);

    bool holds() override { return m_inhibited; }
    void askAgainIfUnanswered() override { m_question.askAgainIfUnanswered(); }

private slots:
    void hasInhibitChanged(bool inhibited);

private:
    void ask();

    AskedService m_question;
    bool m_inhibited = false;
};
