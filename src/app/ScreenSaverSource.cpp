/*
 * Follows one screensaver service's GetActive answer and ActiveChanged signal, for whichever
 * service name and path the constructor is given.
 */
#include "ScreenSaverSource.h"

ScreenSaverSource::ScreenSaverSource(const PresenceBus& session, const QString& service,
                                     const QString& path)
    : m_service(service)
    , m_path(path)
    , m_question(service, session)
{
    // Without a session bus nothing is subscribed or asked, and holds stays false.
    if (!m_question.connection().isConnected())
        return;
    m_question.connection().connect(m_service, m_path, m_service, QStringLiteral("ActiveChanged"),
                                    this, SLOT(activeChanged(bool)));
    // The service and path are stored because ask needs them again each time the service appears.
    m_question.watch(
        m_service, [this] { ask(); }, [this] { m_active = false; });
    ask();
}

void ScreenSaverSource::activeChanged(bool active)
{
    m_active = active;
}

void ScreenSaverSource::ask()
{
    m_question.askYesNo(serviceCall(m_service, m_path, m_service, QStringLiteral("GetActive")),
                        AskedService::YesNo::Boolean, [this](bool active) { m_active = active; });
}
