#pragma once

#include "AskedService.h"
#include "PresenceSource.h"

// A source whose service is on the bus: it holds what the service last said, from the answer
// to its question or from the service's change signal.
class BusPresenceSource : public QObject, public PresenceSource {
public:
    bool holds() override { return m_on; }
    void askAgainIfUnanswered() override { m_service.askAgainIfUnanswered(); }

protected:
    // `name` is how the warnings call the service.
    BusPresenceSource(QString name, const PresenceBus& bus);

    // Asks the service what the source holds.
    virtual void ask() = 0;
    // The service is asked when it appears on the bus and counts as off when it ends, so that
    // one that starts after VELK is seen, and one that ends leaves nothing switched on.
    void watchService(const QString& service);
    // A yes or no whose answer becomes what the source holds.
    void askYesNo(const QDBusMessage& question, AskedService::YesNo form,
                  std::function<void()> onFailure = {});
    // A yes or no that a signal brought becomes what the source holds; anything else is turned
    // down, `what` naming it in the warning.
    void takeYesNo(const QVariant& value, const QString& what);
    void setOn(bool on) { m_on = on; }

    AskedService& service() { return m_service; }
    QDBusConnection& bus() { return m_service.connection(); }

private:
    AskedService m_service;
    bool m_on = false;
};
