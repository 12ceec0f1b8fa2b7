/*
 * Tracks whether a GNOME session inhibitor blocks idle by asking org.gnome.SessionManager's
 * IsInhibited with the idle flag, and asks again on every added or removed inhibitor.
 */
#include "GnomeSessionSource.h"

#include <QDBusObjectPath>

namespace {

const QString kService = QStringLiteral("org.gnome.SessionManager");
const QString kPath = QStringLiteral("/org/gnome/SessionManager");
// GNOME's flag for "the session must not be marked idle".
constexpr quint32 kInhibitIdle = 8;

} // namespace

GnomeSessionSource::GnomeSessionSource(const PresenceBus& session)
    : m_question(kService, session)
{
    // Without a session bus nothing is subscribed or asked, and holds stays false.
    if (!m_question.connection().isConnected())
        return;
    for (const QString& signal :
         {QStringLiteral("InhibitorAdded"), QStringLiteral("InhibitorRemoved")}) {
        m_question.connection().connect(kService, kPath, kService, signal, this,
                                        SLOT(inhibitorsChanged(QDBusObjectPath)));
    }
    // One callback asks again; the other clears the flag, so a vanished service holds nothing.
    m_question.watch(
        kService, [this] { ask(); }, [this] { m_idleInhibited = false; });
    ask();
}

void GnomeSessionSource::inhibitorsChanged(const QDBusObjectPath&)
{
    // The inhibitor's path is not read; any change asks the whole question again.
    ask();
}

void GnomeSessionSource::ask()
{
    m_question.askYesNo(
        serviceCall(kService, kPath, kService, QStringLiteral("IsInhibited"), {kInhibitIdle}),
        AskedService::YesNo::Boolean, [this](bool inhibited) { m_idleInhibited = inhibited; });
}
