/*
 * Keeps one on or off state per service, taken from the answers to the subclass's ask() or from
 * values its signals bring, and cleared when the service leaves the bus. Subclasses build the
 * question; the watcher calls ask() again each time the service gets an owner.
 */
#include "BusPresenceSource.h"

#include <QDBusServiceWatcher>

BusPresenceSource::BusPresenceSource(QString name, const PresenceBus& bus)
    : m_service(std::move(name), bus)
{}

void BusPresenceSource::watchService(const QString& service)
{
    // With no connection no watcher is made, and the state stays off.
    if (!bus().isConnected())
        return;
    auto* watcher =
        new QDBusServiceWatcher(service, bus(), QDBusServiceWatcher::WatchForOwnerChange, this);
    connect(watcher, &QDBusServiceWatcher::serviceRegistered, this, [this] { ask(); });
    connect(watcher, &QDBusServiceWatcher::serviceUnregistered, this, [this] { m_on = false; });
}

void BusPresenceSource::askYesNo(const QDBusMessage& question, AskedService::YesNo form,
                                 std::function<void()> onFailure)
{
    m_service.askYesNo(
        question, form, [this](bool on) { m_on = on; }, std::move(onFailure));
}

void BusPresenceSource::takeYesNo(const QVariant& value, const QString& what)
{
    // A value that yesNo turns down leaves the last state as it was.
    if (const std::optional<bool> on = m_service.yesNo(value, what))
        m_on = *on;
}
