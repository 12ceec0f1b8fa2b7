/*
 * Follows the LockedHint of the login session that owns this process, in two steps. First the
 * session's object path is looked up by process id; then the property is asked and the session's
 * PropertiesChanged is followed. Until a lookup succeeds, each ask() repeats the lookup instead of
 * reading the hint.
 */
#include "LogindSessionSource.h"

#include <QDBusObjectPath>

#include <unistd.h>

namespace {

const QString kService = QStringLiteral("org.freedesktop.login1");
const QString kSession = QStringLiteral("org.freedesktop.login1.Session");
const QString kLockedHint = QStringLiteral("LockedHint");

} // namespace

LogindSessionSource::LogindSessionSource(const PresenceBus& system)
    : BusPresenceSource(QStringLiteral("org.freedesktop.login1 session"), system)
{
    ask();
}

void LogindSessionSource::ask()
{
    if (!m_sessionPath.isEmpty()) {
        askYesNo(propertyQuestion(kService, m_sessionPath, kSession, kLockedHint),
                 AskedService::YesNo::BooleanInVariant);
        return;
    }
    const auto found = [this](const QDBusMessage& reply) {
        // A reply of the wrong shape, or an empty path, leaves m_sessionPath empty, so the next
        // ask() looks the session up again.
        if (reply.signature() != QLatin1String("o") || reply.arguments().size() != 1)
            return;
        const QString path = reply.arguments().constFirst().value<QDBusObjectPath>().path();
        if (path.isEmpty())
            return;
        m_sessionPath = path;
        bus().connect(kService, m_sessionPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                      QStringLiteral("PropertiesChanged"), this,
                      SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
        // With the path now known, this call reads LockedHint at once instead of waiting for the
        // next ask.
        ask();
    };
    service().ask(serviceCall(kService, QStringLiteral("/org/freedesktop/login1"),
                              QStringLiteral("org.freedesktop.login1.Manager"),
                              QStringLiteral("GetSessionByPID"), {quint32(::getpid())}),
                  found);
}

void LogindSessionSource::propertiesChanged(const QString& interfaceName,
                                            const QVariantMap& changed,
                                            const QStringList& invalidated)
{
    if (interfaceName != kSession)
        return;
    const auto hint = changed.constFind(kLockedHint);
    // A LockedHint that is invalidated without a value counts as unlocked, rather than being asked
    // again.
    if (hint != changed.cend())
        takeYesNo(*hint, kLockedHint);
    else if (invalidated.contains(kLockedHint))
        setOn(false);
}
