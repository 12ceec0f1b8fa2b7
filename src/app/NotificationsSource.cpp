/*
 * Keeps the notification server's Inhibited property as the Do Not Disturb flag. It is asked at
 * construction and when the service appears, then updated from PropertiesChanged.
 */
#include "NotificationsSource.h"

namespace {

const QString kService = QStringLiteral("org.freedesktop.Notifications");
const QString kPath = QStringLiteral("/org/freedesktop/Notifications");
const QString kInhibited = QStringLiteral("Inhibited");

} // namespace

NotificationsSource::NotificationsSource(const PresenceBus& session)
    : m_question(kService, session)
{
    // Without a session bus nothing is subscribed or asked, and holds stays false.
    if (!m_question.connection().isConnected())
        return;
    m_question.connection().connect(kService, kPath,
                                    QStringLiteral("org.freedesktop.DBus.Properties"),
                                    QStringLiteral("PropertiesChanged"), this,
                                    SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
    // Clearing the flag in the second callback means a vanished server never leaves Do Not Disturb
    // on.
    m_question.watch(
        kService, [this] { ask(); }, [this] { m_inhibited = false; });
    ask();
}

void NotificationsSource::propertiesChanged(const QString& interfaceName,
                                            const QVariantMap& changed,
                                            const QStringList& invalidated)
{
    if (interfaceName != kService)
        return;
    const auto value = changed.constFind(kInhibited);
    if (value != changed.cend()) {
        // A sent value that cannot be read as a yes or no keeps the last one.
        if (const std::optional<bool> inhibited = m_question.yesNo(*value, kInhibited))
            m_inhibited = *inhibited;
    } else if (invalidated.contains(kInhibited)) {
        // An invalidated Inhibited carries no value, so it is asked again rather than guessed.
        ask();
    }
}

void NotificationsSource::ask()
{
    m_question.askYesNo(propertyQuestion(kService, kPath, kService, kInhibited),
                        AskedService::YesNo::BooleanInVariant,
                        [this](bool inhibited) { m_inhibited = inhibited; });
}
