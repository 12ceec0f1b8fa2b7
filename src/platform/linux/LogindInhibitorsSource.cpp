/*
 * Tracks whether any logind inhibitor blocks idle, by listing the inhibitors on the system bus and
 * turning the source on when one matches. The constructor subscribes to the manager's
 * PropertiesChanged and asks once. Each change of BlockInhibited asks again, and each well-formed
 * reply replaces the state through setOn.
 */
#include "LogindInhibitorsSource.h"

#include <QDBusArgument>

namespace {

const QString kService = QStringLiteral("org.freedesktop.login1");
const QString kPath = QStringLiteral("/org/freedesktop/login1");
const QString kManager = QStringLiteral("org.freedesktop.login1.Manager");

} // namespace

LogindInhibitorsSource::LogindInhibitorsSource(const PresenceBus& system)
    : BusPresenceSource(kService, system)
{
    // Without a system bus the constructor stops here: no signal is subscribed and nothing is
    // asked.
    if (!bus().isConnected())
        return;
    bus().connect(kService, kPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                  QStringLiteral("PropertiesChanged"), this,
                  SLOT(propertiesChanged(QString, QVariantMap, QStringList)));
    ask();
}

void LogindInhibitorsSource::propertiesChanged(const QString& interfaceName,
                                               const QVariantMap& changed,
                                               const QStringList& invalidated)
{
    // The list of inhibitors changes with the mode that holds them.
    const QString blocking = QStringLiteral("BlockInhibited");
    // Both a new value and an invalidated one lead to a fresh list, because the signal carries
    // only BlockInhibited, not the inhibitors themselves.
    if (interfaceName == kManager && (changed.contains(blocking) || invalidated.contains(blocking)))
        ask();
}

void LogindInhibitorsSource::ask()
{
    service().ask(serviceCall(kService, kPath, kManager, QStringLiteral("ListInhibitors")),
                  [this](const QDBusMessage& reply) {
                      // A reply of any other shape goes to reject with its signature, and setOn is
                      // not called for it.
                      if (reply.signature() != QLatin1String("a(ssssuu)")) {
                          service().reject(QStringLiteral("ListInhibitors with ") +
                                           reply.signature());
                          return;
                      }
                      const auto list = reply.arguments().constFirst().value<QDBusArgument>();
                      bool idle = false;
                      list.beginArray();
                      while (!list.atEnd()) {
                          QString what;
                          QString who;
                          QString why;
                          QString mode;
                          quint32 uid = 0;
                          quint32 pid = 0;
                          list.beginStructure();
                          list >> what >> who >> why >> mode >> uid >> pid;
                          list.endStructure();
                          // `what` is a colon-separated list. For example, "sleep:idle" with mode
                          // "block" holds, while the same with mode "delay" does not. Every entry
                          // is still read, so the array is consumed to its end before endArray.
                          if (mode == QLatin1String("block") &&
                              what.split(u':').contains(QLatin1String("idle")))
                              idle = true;
                      }
                      list.endArray();
                      setOn(idle);
                  });
}
