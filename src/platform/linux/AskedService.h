#pragma once

#include "core/base/PlatformServices.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDateTime>
#include <QObject>
#include <QString>
#include <QVariant>

#include <functional>
#include <optional>

// What every question on one bus shares: the bus, the clock that times the rests, and how long
// a question may wait for its answer.
struct PresenceBus {
    QDBusConnection connection;
    const Clock& clock;
    int callTimeoutMs;
};

// A method call that must not start a service that is not running: asking whether the person
// is busy should never launch a notification server or a screensaver.
QDBusMessage serviceCall(const QString& service, const QString& path, const QString& interface,
                         const QString& method, const QVariantList& arguments = {});
// The standard Get of one property.
QDBusMessage propertyQuestion(const QString& service, const QString& path, const QString& interface,
                              const QString& property);

// One desktop service that VELK asks without waiting: at most one question at a time, none while
// it rests after letting one pass, and an answer that makes no sense is reported once and not
// used. The answer arrives later, through the handler given with the question.
class AskedService : public QObject {
public:
    // A service that did not answer in time is not asked again for this long.
    static constexpr qint64 kRestSeconds = 60;

    // The form of a yes or no: a plain boolean reply (a method's "b"), or a boolean inside a
    // variant ("v": a property's value, xfconf's GetProperty).
    enum class YesNo { Boolean, BooleanInVariant };

    // `name` is how the warnings call the service.
    AskedService(QString name, PresenceBus bus);

    using ReplyHandler = std::function<void(const QDBusMessage&)>;
    void ask(const QDBusMessage& question, ReplyHandler onReply,
             std::function<void()> onFailure = {});
    // The one way a yes or no is asked: an answer of another type is turned down.
    void askYesNo(const QDBusMessage& question, YesNo form, std::function<void(bool)> onAnswer,
                  std::function<void()> onFailure = {});
    // A yes or no that a signal brought; `what` names it in the warning when it is not one.
    std::optional<bool> yesNo(const QVariant& value, const QString& what);
    // The last question again, when it went unanswered and the rest is over.
    void askAgainIfUnanswered();
    void reject(const QString& what);

    // For a service asked otherwise than over the bus (a tool that prints its answer).
    bool readyToAsk() const;
    void setPending(bool pending);
    void rest();

    QDBusConnection& connection() { return m_bus.connection; }
    const Clock& clock() const { return m_bus.clock; }
    int callTimeoutMs() const { return m_bus.callTimeoutMs; }

private:
    bool resting() const;

    QString m_name;
    PresenceBus m_bus;
    bool m_pending = false;
    QDateTime m_restUntil;
    // The last question went unanswered: asked again once the rest is over.
    bool m_unanswered = false;
    bool m_warned = false;
    QDBusMessage m_lastQuestion;
    ReplyHandler m_lastOnReply;
    std::function<void()> m_lastOnFailure;
};
