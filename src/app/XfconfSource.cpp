/*
 * Keeps the Xfce notification daemon's Do Not Disturb switch as one bool. The constructor
 * subscribes to xfconf's PropertyChanged and PropertyRemoved signals, has the service watched with
 * one callback that asks again and one that turns the switch off, then asks once. Without a
 * connected session bus nothing is subscribed and the switch stays off.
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
    : m_question(kService, session)
{
    if (!m_question.connection().isConnected())
        return;
    m_question.connection().connect(kService, kPath, kService, QStringLiteral("PropertyChanged"),
                                    this, SLOT(propertyChanged(QString, QString, QDBusVariant)));
    m_question.connection().connect(kService, kPath, kService, QStringLiteral("PropertyRemoved"),
                                    this, SLOT(propertyRemoved(QString, QString)));
    m_question.watch(
        kService, [this] { ask(); }, [this] { m_doNotDisturb = false; });
    ask();
}

void XfconfSource::propertyChanged(const QString& channel, const QString& property,
                                   const QDBusVariant& value)
{
    // The signals arrive for every xfconf channel and property; only this one property counts.
    if (channel != kChannel || property != kDoNotDisturb)
        return;
    // A value that yesNo cannot read leaves the switch as it was.
    if (const std::optional<bool> on = m_question.yesNo(value.variant(), kDoNotDisturb))
        m_doNotDisturb = *on;
}

void XfconfSource::propertyRemoved(const QString& channel, const QString& property)
{
    // A removed property means the switch was reset, which reads as off.
    if (channel == kChannel && property == kDoNotDisturb)
        m_doNotDisturb = false;
}

void XfconfSource::ask()
{
    m_question.askYesNo(
        serviceCall(kService, kPath, kService, QStringLiteral("GetProperty"),
                    {kChannel, kDoNotDisturb}),
        AskedService::YesNo::BooleanInVariant, [this](bool on) { m_doNotDisturb = on; },
        // xfconf answers with an error when the switch was never set: off.
        [this] { m_doNotDisturb = false; });
}
