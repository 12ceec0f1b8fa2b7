/*
 * Follows the lock of the login session that holds this process in two steps. logind is first
 * asked which session that is, then that session's LockedHint is asked and kept from its
 * PropertiesChanged. Once found, the session path is kept, so later asks skip the lookup.
 */
#include "LogindSessionSource.h"

#include <QDBusObjectPath>

#include <unistd.h>

namespace {

const QString kService = QStringLiteral("org.freedesktop.login1");
const QString kPath = QStringLiteral("/org/freedesktop/login1");
const QString kManager = QStringLiteral("org.freedesktop.login1.Manager");
const QString kSession = QStringLiteral("org.freedesktop.login1.Session");
const QString kLockedHint = QStringLiteral("LockedHint");

} // namespace

LogindSessionSource::LogindSessionSource(const PresenceBus& system)
    : m_question(QStringLiteral("org.freedesktop.login1 session"), system)
{
    ask();
}

void LogindSessionSource::ask()
{
    // Until the session is known, asking means looking it up. The reply handler then subscribes
    // and calls ask again, which now takes the LockedHint branch.
    if (m_sessionPath.isEmpty()) {
        m_question.ask(
            serviceCall(kService, kPath, kManager, QStringLiteral("GetSessionByPID"),
                        {quint32(::getpid())}),
            [this](const QDBusMessage& reply) {
                // Only a single object path is accepted. Any other reply leaves the path empty, so
                // the next ask looks it up again.
                if (reply.signature() != QLatin1String("o") || reply.arguments().size() != 1)
                    return;
                const QString path = reply.arguments().constFirst().value<QDBusObjectPath>().path();
                if (path.isEmpty())
                    return;
                m_sessionPath = path;
                m_question.connection().connect(
                    kService, m_sessionPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                    QStringLiteral("PropertiesChanged"), this,
                    SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
                ask();
            });
        return;
    }
    // Properties.Get wraps the boolean in a variant, hence BooleanInVariant.
    m_question.askYesNo(propertyQuestion(kService, m_sessionPath, kSession, kLockedHint),
                        AskedService::YesNo::BooleanInVariant,
                        [this](bool locked) { m_locked = locked; });
}

void LogindSessionSource::propertiesChanged(const QString& interfaceName,
                                            const QVariantMap& changed,
                                            const QStringList& invalidated)
{
    if (interfaceName != kSession)
        return;
    const auto hint = changed.constFind(kLockedHint);
    if (hint != changed.cend()) {
        // A value that yesNo cannot read as a yes or no leaves the lock as it was.
        if (const std::optional<bool> locked = m_question.yesNo(*hint, kLockedHint))
            m_locked = *locked;
    } else if (invalidated.contains(kLockedHint)) {
        // An invalidated hint carries no value and is read as unlocked.
        m_locked = false;
    }
}
