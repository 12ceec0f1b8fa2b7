/*
 * Mirrors the power manager's HasInhibit answer. It is asked at construction and when the service
 * appears, then updated from HasInhibitChanged.
 */
#include "PowerManagementSource.h"

namespace {

const QString kService = QStringLiteral("org.freedesktop.PowerManagement");
const QString kPath = QStringLiteral("/org/freedesktop/PowerManagement/Inhibit");
const QString kInterface = QStringLiteral("org.freedesktop.PowerManagement.Inhibit");

} // namespace

PowerManagementSource::PowerManagementSource(const PresenceBus& session)
    : m_question(kService, session)
{
    // Without a session bus nothing is subscribed or asked, and holds stays false.
    if (!m_question.connection().isConnected())
        return;
    m_question.connection().connect(kService, kPath, kInterface,
                                    QStringLiteral("HasInhibitChanged"), this,
                                    SLOT(hasInhibitChanged(bool)));
    m_question.watch(
        kService, [this] { ask(); }, [this] { m_inhibited = false; });
    ask();
}

void PowerManagementSource::hasInhibitChanged(bool inhibited)
{
    m_inhibited = inhibited;
}

void PowerManagementSource::ask()
{
    // HasInhibit answers with a plain boolean, not a property variant.
    m_question.askYesNo(serviceCall(kService, kPath, kInterface, QStringLiteral("HasInhibit")),
                        AskedService::YesNo::Boolean,
                        [this](bool inhibited) { m_inhibited = inhibited; });
}
