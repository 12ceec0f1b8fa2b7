/*
 * Sends questions to one desktop service over D-Bus without blocking, with at most one question
 * outstanding, and hands each answer to the handler given with it. ask records the question and
 * its handlers and marks the service pending. When the reply comes, a reply message goes to
 * onReply. A no-reply or timeout error starts a rest of kRestSeconds and marks the question
 * unanswered, so askAgainIfUnanswered can repeat it once the rest is over. askYesNo wraps ask and
 * only accepts a reply of the expected signature that holds one bool. Timeouts and reject share
 * m_warned, so only the first of them is ever logged for an object.
 */
#include "AskedService.h"

#include <QDBusError>
#include <QDBusPendingCallWatcher>
#include <QDBusVariant>
#include <QDebug>

namespace {

const QString kPropertiesInterface = QStringLiteral("org.freedesktop.DBus.Properties");

// A boolean exactly: the string "no", a number or a variant inside a variant is no answer.
std::optional<bool> booleanValue(const QVariant& value)
{
    // The type must match exactly: a variant holding the int 1 is refused, even though toBool
    // would give true.
    if (value.metaType() != QMetaType::fromType<bool>())
        return std::nullopt;
    return value.toBool();
}

std::optional<bool> booleanReply(const QDBusMessage& reply, AskedService::YesNo form)
{
    // Boolean expects the signature "b"; BooleanInVariant expects "v" and unwraps one
    // QDBusVariant. A "v" that holds another variant unwraps to a QDBusVariant, not a bool, so it
    // is refused.
    const QLatin1String signature(form == AskedService::YesNo::Boolean ? "b" : "v");
    // A reply with a different signature or more than one argument gives nullopt, which askYesNo
    // reports through reject.
    if (reply.signature() != signature || reply.arguments().size() != 1)
        return std::nullopt;
    const QVariant value = reply.arguments().constFirst();
    return booleanValue(
        form == AskedService::YesNo::Boolean ? value : value.value<QDBusVariant>().variant());
}

} // namespace

QDBusMessage serviceCall(const QString& service, const QString& path, const QString& interface,
                         const QString& method, const QVariantList& arguments)
{
    QDBusMessage message = QDBusMessage::createMethodCall(service, path, interface, method);
    message.setArguments(arguments);
    // The bus then does not launch an absent service to answer; the call fails instead, and ask
    // treats that as a failure.
    message.setAutoStartService(false);
    return message;
}

QDBusMessage propertyQuestion(const QString& service, const QString& path, const QString& interface,
                              const QString& property)
{
    // Get takes the interface first and the property second; askYesNo's reject reads argument 1 to
    // name the property.
    return serviceCall(service, path, kPropertiesInterface, QStringLiteral("Get"),
                       {interface, property});
}

AskedService::AskedService(QString name, PresenceBus bus)
    : m_name(std::move(name))
    , m_bus(std::move(bus))
{}

void AskedService::ask(const QDBusMessage& question, ReplyHandler onReply,
                       std::function<void()> onFailure)
{
    // Dropped silently when disconnected, pending or resting: neither handler runs, not even
    // onFailure.
    if (!m_bus.connection.isConnected() || !readyToAsk())
        return;
    // Cleared and stored before sending, so askAgainIfUnanswered repeats this question and a
    // repeat that gets an answer is not repeated again.
    m_pending = true;
    m_unanswered = false;
    m_lastQuestion = question;
    m_lastOnReply = onReply;
    m_lastOnFailure = onFailure;
    auto* watcher = new QDBusPendingCallWatcher(
        m_bus.connection.asyncCall(question, m_bus.callTimeoutMs), this);
    connect(watcher, &QDBusPendingCallWatcher::finished, this,
            [this, watcher, onReply = std::move(onReply), onFailure = std::move(onFailure)] {
                // deleteLater, not delete, because this runs inside the watcher's own finished
                // signal.
                watcher->deleteLater();
                // Cleared before any handler runs, so a handler may ask again at once.
                m_pending = false;
                const QDBusMessage reply = watcher->reply();
                if (reply.type() == QDBusMessage::ReplyMessage) {
                    onReply(reply);
                    return;
                }
                // A service that is not there is simply absent; one that is there and does
                // not answer is left alone for a while, so that it costs nothing meanwhile.
                const QDBusError::ErrorType error = watcher->error().type();
                // Other errors, such as a service that is absent, only call onFailure: there is no
                // rest and no retry.
                if (error == QDBusError::NoReply || error == QDBusError::Timeout ||
                    error == QDBusError::TimedOut) {
                    rest();
                    m_unanswered = true;
                    if (!m_warned) {
                        m_warned = true;
                        qWarning().noquote()
                            << QStringLiteral("VELK: %1 did not answer within %2 ms; it is left "
                                              "alone for %3 s")
                                   .arg(m_name)
                                   .arg(m_bus.callTimeoutMs)
                                   .arg(kRestSeconds);
                    }
                }
                // Runs for every outcome that is not a reply, timeouts included.
                if (onFailure)
                    onFailure();
            });
}

void AskedService::askYesNo(const QDBusMessage& question, YesNo form,
                            std::function<void(bool)> onAnswer, std::function<void()> onFailure)
{
    ask(
        question,
        [this, question, form, onAnswer = std::move(onAnswer)](const QDBusMessage& reply) {
            // For example, a "b" reply holding true calls onAnswer(true); a "b" reply holding a
            // string gets signature "s" and is rejected.
            if (const std::optional<bool> answer = booleanReply(reply, form)) {
                onAnswer(*answer);
                return;
            }
            // A method is named by itself; a property, and xfconf's switch, by the name that
            // comes second among the question's arguments.
            if (form == YesNo::Boolean)
                reject(question.member() + QStringLiteral(" with ") + reply.signature());
            else
                reject(question.arguments().value(1).toString() +
                       QStringLiteral(" with something not a boolean"));
        },
        std::move(onFailure));
}

std::optional<bool> AskedService::yesNo(const QVariant& value, const QString& what)
{
    const std::optional<bool> answer = booleanValue(value);
    if (!answer)
        reject(what + QStringLiteral(" with something not a boolean"));
    return answer;
}

void AskedService::askAgainIfUnanswered()
{
    // m_lastOnReply is empty until ask has sent a question, so nothing is repeated before then.
    if (m_unanswered && readyToAsk() && m_lastOnReply)
        ask(m_lastQuestion, m_lastOnReply, m_lastOnFailure);
}

void AskedService::reject(const QString& what)
{
    // One warning per object: after any rejection or timeout warning, later rejections are silent.
    if (m_warned)
        return;
    m_warned = true;
    qWarning().noquote()
        << QStringLiteral("VELK: %1 answered %2; the answer is not used").arg(m_name, what);
}

bool AskedService::readyToAsk() const
{
    return !m_pending && !resting();
}

void AskedService::setPending(bool pending)
{
    // This is for services that are not asked over the bus; the caller must clear the flag itself,
    // or readyToAsk stays false.
    m_pending = pending;
}

void AskedService::rest()
{
    // The end of the rest is measured on the shared clock from the moment of the timeout.
    m_restUntil = m_bus.clock.now().addSecs(kRestSeconds);
}

bool AskedService::resting() const
{
    if (!m_restUntil.isValid())
        return false;
    // A clock put back ends the rest rather than stretching it.
    const qint64 left = m_bus.clock.now().secsTo(m_restUntil);
    // Example: a rest set at 10:00:00 lasts until 10:01:00. At 10:00:30, left is 30, so the
    // service is resting. At 10:01:00, left is 0 and the rest is over. If the clock is put back to
    // 9:00, left is 3660, which is above 60, so the rest ends.
    return left > 0 && left <= kRestSeconds;
}
