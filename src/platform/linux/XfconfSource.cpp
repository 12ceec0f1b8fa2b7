/*
 * Follows xfconf's do-not-disturb switch for the xfce4-notifyd channel over D-Bus. The constructor
 * subscribes to xfconf's change and removal signals, has the base watch the service and asks once.
 * Signals and answers both end in the base's on/off state.
 */
#include "XfconfSource.h"

#include <QDBusVariant>

namespace {

const QString kService = QStringLiteral("org.xfce.Xfconf");
const QString kPath = QStringLiteral("/org/xfce/Xfconf");
const QString kChannel = QStringLiteral("xfce4-notifyd");
const QString kDoNotDisturb = QStringLiteral("/do-not-disturb");

} // namespace

XfconfSource::XfconfSource(const PresenceBus& session)
    : BusPresenceSource(kService, session)
{
    // Without a connection nothing is subscribed or asked, and the source keeps the base's state.
    if (!bus().isConnected())
        return;
    bus().connect(kService, kPath, kService, QStringLiteral("PropertyChanged"), this,
                  SLOT(propertyChanged(QString, QString, QDBusVariant)));
    bus().connect(kService, kPath, kService, QStringLiteral("PropertyRemoved"), this,
                  SLOT(propertyRemoved(QString, QString)));
    watchService(kService);
    ask();
}

void XfconfSource::propertyChanged(const QString& channel, const QString& property,
                                   const QDBusVariant& value)
{
    // The signals carry any channel and property, so only the one switch is taken, read like the
    // asked answer.
    if (channel == kChannel && property == kDoNotDisturb)
        takeYesNo(value.variant(), kDoNotDisturb);
}

void XfconfSource::propertyRemoved(const QString& channel, const QString& property)
{
    // A removed property counts as never set, which ask also reads as off.
    if (channel == kChannel && property == kDoNotDisturb)
        setOn(false);
}

void XfconfSource::ask()
{
    askYesNo(serviceCall(kService, kPath, kService, QStringLiteral("GetProperty"),
                         {kChannel, kDoNotDisturb}),
             AskedService::YesNo::BooleanInVariant,
             // xfconf answers with an error when the switch was never set: off.
             [this] { setOn(false); });
}
