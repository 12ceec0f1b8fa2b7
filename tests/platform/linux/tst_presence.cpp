#include "FakePresenceSource.h"
#include "Fakes.h"
#include "PrivateBus.h"

#include "platform/linux/DesktopPresence.h"

#include <QDBusArgument>
#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusMetaType>
#include <QDBusObjectPath>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QProcess>
#include <QtTest>

#include <ctime>
#include <limits>
#include <memory>

namespace {

// One entry of logind's ListInhibitors.
struct Inhibitor {
    QString what;
    QString who;
    QString why;
    QString mode;
    // Zero defaults give every brace-initialised entry defined numbers.
    quint32 uid = 0;
    quint32 pid = 0;
};

// Writes the six fields as one D-Bus structure, in the order of logind's (ssssuu) entry, so a
// QList<Inhibitor> goes out as an array of structures once initTestCase has registered both types.
QDBusArgument& operator<<(QDBusArgument& argument, const Inhibitor& i)
{
    argument.beginStructure();
    argument << i.what << i.who << i.why << i.mode << i.uid << i.pid;
    argument.endStructure();
    return argument;
}

const QDBusArgument& operator>>(const QDBusArgument& argument, Inhibitor& i)
{
    // Must read in exactly the order operator<< writes, or values land in the wrong members.
    argument.beginStructure();
    argument >> i.what >> i.who >> i.why >> i.mode >> i.uid >> i.pid;
    argument.endStructure();
    return argument;
}

} // namespace

// Lets QVariant hold an Inhibitor; qDBusRegisterMetaType must still run before any message carries
// one.
Q_DECLARE_METATYPE(Inhibitor)

namespace {

// The lines VELK writes, so that a test sees an answer was looked at and turned down.
QStringList g_warnings;
// Once installed, this replaces the default handler: warnings are collected rather than printed,
// and every other message type is dropped.
void keepWarnings(QtMsgType type, const QMessageLogContext&, const QString& text)
{
    if (type == QtWarningMsg)
        g_warnings << text;
}

// A desktop service that answers each question from a table: "interface.member", or
// "Get property" for a property. A question it has no answer for gets an error; one in
// `silent` never gets an answer at all.
class StandIn : public QDBusVirtualObject {
public:
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        // A key such as "org.xfce.Xfconf.GetProperty"; for a property Get the second argument is
        // the property name, so reading Inhibited keys as "Get Inhibited" whatever interface is
        // named.
        QString key = message.interface() + u'.' + message.member();
        if (message.member() == QLatin1String("Get"))
            key = QStringLiteral("Get ") + message.arguments().value(1).toString();
        // Every question is recorded before it is answered, silent ones included, so tests can
        // count questions that never got a reply.
        asked << key;
        if (silent.contains(key)) {
            // Marking the reply delayed and never sending one leaves the caller waiting until its
            // own call gives up; this is how a monitor that stops answering is played.
            message.setDelayedReply(true);
            return true;
        }
        const auto answer = answers.constFind(key);
        // With no entry the caller gets UnknownMethod carrying the key, which is how xfconf
        // behaves for a switch that was never set.
        if (answer == answers.cend())
            connection.send(message.createErrorReply(QDBusError::UnknownMethod, key));
        else
            connection.send(message.createReply(*answer));
        // Returning true in every branch keeps the bus library from sending an error reply of its
        // own.
        return true;
    }
    QString introspect(const QString&) const override { return {}; }

    // Filled by tests before or during a run; a change takes effect at the next question.
    QMap<QString, QVariantList> answers;
    QStringList asked;
    QSet<QString> silent;
};

// Wraps a value as D-Bus type v; wrapping it twice gives a variant in a variant, which one row
// expects to be turned down.
QVariant variant(const QVariant& inner)
{
    return QVariant::fromValue(QDBusVariant(inner));
}

// CLOCK_BOOTTIME keeps counting through suspend; the idle-time rows use it to build an idle time
// longer than the machine has been up.
qint64 secondsSinceBoot()
{
    timespec now{};
    clock_gettime(CLOCK_BOOTTIME, &now);
    return now.tv_sec;
}

// GetSessionByPID answers this path, so the session's LockedHint is read, and its
// PropertiesChanged signals are sent, from here.
const QString kSessionPath = QStringLiteral("/org/freedesktop/login1/session/_31");

// The stand-in desktop: every service on one connection of the private bus, which VELK
// reaches as both its session and its system bus.
struct Desktop {
    // The connection name is fixed, so two Desktop objects must not exist at once: the second
    // would share the first's connection.
    explicit Desktop(const QString& address)
        : bus(QDBusConnection::connectToBus(address, QStringLiteral("desktop")))
    {
        for (const char* name :
             {"org.freedesktop.Notifications", "org.xfce.Xfconf", "org.gnome.SessionManager",
              "org.freedesktop.PowerManagement", "org.freedesktop.ScreenSaver",
              "org.gnome.Mutter.IdleMonitor", "org.freedesktop.login1"})
            bus.registerService(QString::fromLatin1(name));
        for (const char* path :
             {"/org/freedesktop/Notifications", "/org/xfce/Xfconf", "/org/gnome/SessionManager",
              "/org/freedesktop/PowerManagement/Inhibit", "/org/freedesktop/ScreenSaver",
              "/org/gnome/Mutter/IdleMonitor/Core", "/org/freedesktop/login1",
              "/org/freedesktop/login1/session/_31"}) {
            // The unique_ptr in objects keeps each StandIn alive while registered, since the bus
            // holds only a plain pointer to it.
            auto object = std::make_unique<StandIn>();
            bus.registerVirtualObject(QString::fromLatin1(path), object.get());
            objects[QString::fromLatin1(path)] = std::move(object);
        }
        // Every desktop answers GetSessionByPID, so the session path is always found.
        at("/org/freedesktop/login1").answers["org.freedesktop.login1.Manager.GetSessionByPID"] = {
            QVariant::fromValue(QDBusObjectPath(kSessionPath))};
    }
    // Dropping the connection releases every name it owned, which is how
    // serviceThatEndsLeavesNothingOn makes services end.
    ~Desktop() { QDBusConnection::disconnectFromBus(QStringLiteral("desktop")); }

    StandIn& at(const QString& path) { return *objects.at(path); }
    // Joins the questions of all objects in the map's path order, so order between objects says
    // nothing about timing.
    QStringList asked() const
    {
        QStringList all;
        for (const auto& [path, object] : objects)
            all << object->asked;
        return all;
    }
    void signal(const QString& path, const QString& interface, const QString& name,
                const QVariantList& arguments)
    {
        // The signal has no destination, so any receiver whose match rule fits gets it.
        QDBusMessage message = QDBusMessage::createSignal(path, interface, name);
        message.setArguments(arguments);
        bus.send(message);
    }

    QDBusConnection bus;
    // Keyed by path; at() throws std::out_of_range for a path not registered in the constructor.
    std::map<QString, std::unique_ptr<StandIn>> objects;
};

using Setup = std::function<void(Desktop&)>;

QVariantMap properties(const QString& name, const QVariant& value)
{
    // A QVariantMap travels as a{sv}, the changed-properties argument of PropertiesChanged; each
    // value is sent inside a variant.
    return {{name, value}};
}

QVariant inhibitors(const QList<Inhibitor>& list)
{
    // Sent as a(ssssuu) only because initTestCase registered QList<Inhibitor>.
    return QVariant::fromValue(list);
}

} // namespace

class TestPresence : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void init();
    void answersAreCheckedBeforeUse_data();
    void answersAreCheckedBeforeUse();
    void idleTimesAreCheckedBeforeUse_data();
    void idleTimesAreCheckedBeforeUse();
    void oneQuestionAtATimeAndRestAfterSilence();
    void serviceThatEndsLeavesNothingOn();
    void sourcesAreCombined_data();
    void sourcesAreCombined();

private:
    // One private bus for the whole run; every Desktop and "velk" connection uses its address.
    std::unique_ptr<PrivateBus> m_bus;
};

void TestPresence::initTestCase()
{
    qDBusRegisterMetaType<Inhibitor>();
    qDBusRegisterMetaType<QList<Inhibitor>>();
    m_bus = std::make_unique<PrivateBus>();
    // An empty address means no bus could be started; QSKIP in initTestCase skips every test of
    // the class.
    if (m_bus->address.isEmpty())
        QSKIP("no dbus-daemon to run a private bus");
    // Installed after the skip check, so a skipped run keeps the default handler.
    qInstallMessageHandler(keepWarnings);
}

void TestPresence::init()
{
    // Runs before each test function and each data row, so warning counts belong to one row only.
    g_warnings.clear();
}

namespace {

// Waits until everything the desktop has sent so far has reached VELK: the screensaver's
// state is turned over, and VELK sees it after all that came before.
void settle(Desktop& desktop, DesktopPresence& presence)
{
    // Reads the current lock and asks for its opposite, e.g. unlocked then ActiveChanged(true).
    // Signals from one connection arrive in order, so once the flip shows, everything sent before
    // it was handled. Each call leaves the lock state reversed.
    const bool locked = !presence.isScreenLocked();
    desktop.signal(QStringLiteral("/org/freedesktop/ScreenSaver"),
                   QStringLiteral("org.freedesktop.ScreenSaver"), QStringLiteral("ActiveChanged"),
                   {locked});
    QTRY_COMPARE(presence.isScreenLocked(), locked);
}

} // namespace

// The barrier in answersAreCheckedBeforeUse works through the other reading's source, so each row
// checks only the reading its barrier leaves untouched.
enum class Reading { Busy, Locked };

void TestPresence::answersAreCheckedBeforeUse_data()
{
    QTest::addColumn<Setup>("setup");
    QTest::addColumn<QString>("asked");
    QTest::addColumn<Setup>("change");
    QTest::addColumn<Reading>("reading");
    QTest::addColumn<bool>("expected");
    QTest::addColumn<bool>("turnedDown");

    // path and key are string literals, so capturing the pointers by value stays valid after the
    // data function returns.
    const auto answer = [](const char* path, const char* key, const QVariantList& values) {
        return Setup([=](Desktop& d) { d.at(QString::fromLatin1(path)).answers[key] = values; });
    };
    const Setup nothing = [](Desktop&) {
    };
    const auto notifications = [&](const QVariant& value) {
        return answer("/org/freedesktop/Notifications", "Get Inhibited", {variant(value)});
    };
    const auto notificationsSignal = [](const QVariant& value) {
        return Setup([=](Desktop& d) {
            d.signal(QStringLiteral("/org/freedesktop/Notifications"),
                     QStringLiteral("org.freedesktop.DBus.Properties"),
                     QStringLiteral("PropertiesChanged"),
                     {QStringLiteral("org.freedesktop.Notifications"),
                      properties(QStringLiteral("Inhibited"), value), QStringList()});
        });
    };
    const QString inhibitedAsked = QStringLiteral("Get Inhibited");
    QTest::newRow("Inhibited true")
        << notifications(true) << inhibitedAsked << nothing << Reading::Busy << true << false;
    // Only a boolean counts: a string, a number or a nested variant leaves Busy false and produces
    // exactly one "not used" warning.
    QTest::newRow("Inhibited the string no")
        << notifications(QStringLiteral("no")) << inhibitedAsked << nothing << Reading::Busy
        << false << true;
    QTest::newRow("Inhibited a number")
        << notifications(1) << inhibitedAsked << nothing << Reading::Busy << false << true;
    QTest::newRow("Inhibited a variant in a variant")
        << notifications(variant(true)) << inhibitedAsked << nothing << Reading::Busy << false
        << true;
    // The property starts false, so true here can only come from the PropertiesChanged signal.
    QTest::newRow("Inhibited switched on by its signal")
        << notifications(false) << inhibitedAsked << notificationsSignal(true) << Reading::Busy
        << true << false;
    QTest::newRow("Inhibited signal with a string")
        << notifications(false) << inhibitedAsked << notificationsSignal(QStringLiteral("yes"))
        << Reading::Busy << false << true;

    // Xfce: xfconf's switch of xfce4-notifyd, and its change signal.
    const QString xfconfAsked = QStringLiteral("org.xfce.Xfconf.GetProperty");
    const auto xfconf = [&](const QVariant& value) {
        return answer("/org/xfce/Xfconf", "org.xfce.Xfconf.GetProperty", {variant(value)});
    };
    const auto xfconfSignal = [](const char* channel, const QVariant& value) {
        return Setup([=](Desktop& d) {
            d.signal(
                QStringLiteral("/org/xfce/Xfconf"), QStringLiteral("org.xfce.Xfconf"),
                QStringLiteral("PropertyChanged"),
                {QString::fromLatin1(channel), QStringLiteral("/do-not-disturb"), variant(value)});
        });
    };
    QTest::newRow("xfconf do-not-disturb on")
        << xfconf(true) << xfconfAsked << nothing << Reading::Busy << true << false;
    QTest::newRow("xfconf do-not-disturb the string true")
        << xfconf(QStringLiteral("true")) << xfconfAsked << nothing << Reading::Busy << false
        << true;
    // xfconf answers an error for a switch never set.
    QTest::newRow("xfconf switched on by its signal")
        << nothing << xfconfAsked << xfconfSignal("xfce4-notifyd", true) << Reading::Busy << true
        << false;
    // A change on another channel is ignored without a warning.
    QTest::newRow("xfconf signal of another channel")
        << nothing << xfconfAsked << xfconfSignal("xfce4-panel", true) << Reading::Busy << false
        << false;
    QTest::newRow("xfconf signal with a number")
        << nothing << xfconfAsked << xfconfSignal("xfce4-notifyd", 1) << Reading::Busy << false
        << true;
    // Removing the property switches busy off without a warning.
    QTest::newRow("xfconf switched off by its removal")
        << xfconf(true) << xfconfAsked << Setup([](Desktop& d) {
               d.signal(QStringLiteral("/org/xfce/Xfconf"), QStringLiteral("org.xfce.Xfconf"),
                        QStringLiteral("PropertyRemoved"),
                        {QStringLiteral("xfce4-notifyd"), QStringLiteral("/do-not-disturb")});
           })
        << Reading::Busy << false << false;

    // Idle inhibitors: a film or a presentation that keeps the screen awake.
    const QString gnomeAsked = QStringLiteral("org.gnome.SessionManager.IsInhibited");
    const auto gnome = [&](const QVariant& value) {
        return answer("/org/gnome/SessionManager", "org.gnome.SessionManager.IsInhibited", {value});
    };
    QTest::newRow("GNOME idle inhibited")
        << gnome(true) << gnomeAsked << nothing << Reading::Busy << true << false;
    QTest::newRow("GNOME IsInhibited a number")
        << gnome(1u) << gnomeAsked << nothing << Reading::Busy << false << true;
    // The table is updated before the signal because InhibitorAdded carries only a path; true can
    // then only come from asking IsInhibited again.
    QTest::newRow("GNOME inhibitor added later")
        << gnome(false) << gnomeAsked << Setup([](Desktop& d) {
               d.at(QStringLiteral("/org/gnome/SessionManager"))
                   .answers[QStringLiteral("org.gnome.SessionManager.IsInhibited")] = {true};
               d.signal(QStringLiteral("/org/gnome/SessionManager"),
                        QStringLiteral("org.gnome.SessionManager"),
                        QStringLiteral("InhibitorAdded"),
                        {QVariant::fromValue(QDBusObjectPath("/org/gnome/SessionManager/I1"))});
           })
        << Reading::Busy << true << false;
    const QString powerAsked = QStringLiteral("org.freedesktop.PowerManagement.Inhibit.HasInhibit");
    QTest::newRow("PowerManagement inhibited")
        << answer("/org/freedesktop/PowerManagement/Inhibit",
                  "org.freedesktop.PowerManagement.Inhibit.HasInhibit", {true})
        << powerAsked << nothing << Reading::Busy << true << false;
    QTest::newRow("PowerManagement HasInhibit a string")
        << answer("/org/freedesktop/PowerManagement/Inhibit",
                  "org.freedesktop.PowerManagement.Inhibit.HasInhibit", {QStringLiteral("true")})
        << powerAsked << nothing << Reading::Busy << false << true;
    QTest::newRow("PowerManagement inhibition by its signal")
        << nothing << powerAsked << Setup([](Desktop& d) {
               d.signal(QStringLiteral("/org/freedesktop/PowerManagement/Inhibit"),
                        QStringLiteral("org.freedesktop.PowerManagement.Inhibit"),
                        QStringLiteral("HasInhibitChanged"), {true});
           })
        << Reading::Busy << true << false;
    const QString logindAsked = QStringLiteral("org.freedesktop.login1.Manager.ListInhibitors");
    const auto logind = [&](const QList<Inhibitor>& list) {
        return answer("/org/freedesktop/login1", "org.freedesktop.login1.Manager.ListInhibitors",
                      {inhibitors(list)});
    };
    // The what field lists kinds separated by colons; an entry naming idle with mode block makes
    // the session busy.
    QTest::newRow("logind idle inhibitor")
        << logind({{"sleep:idle", "Films", "Playing", "block", 1000, 42}}) << logindAsked << nothing
        << Reading::Busy << true << false;
    // Neither a sleep-only block nor an idle delay counts, and neither is turned down.
    QTest::newRow("logind sleep inhibitor only")
        << logind({{"sleep", "Films", "Playing", "block", 1000, 42},
                   {"idle", "Films", "Playing", "delay", 1000, 42}})
        << logindAsked << nothing << Reading::Busy << false << false;
    // A reply that is not an array of inhibitor structures is turned down.
    QTest::newRow("logind ListInhibitors of another shape")
        << answer("/org/freedesktop/login1", "org.freedesktop.login1.Manager.ListInhibitors",
                  {QStringList{QStringLiteral("idle")}})
        << logindAsked << nothing << Reading::Busy << false << true;

    // Locks.
    const QString activeAsked = QStringLiteral("org.freedesktop.ScreenSaver.GetActive");
    const auto screenSaver = [&](const QVariant& value) {
        return answer("/org/freedesktop/ScreenSaver", "org.freedesktop.ScreenSaver.GetActive",
                      {value});
    };
    QTest::newRow("screensaver active")
        << screenSaver(true) << activeAsked << nothing << Reading::Locked << true << false;
    QTest::newRow("screensaver GetActive the string yes")
        << screenSaver(QStringLiteral("yes")) << activeAsked << nothing << Reading::Locked << false
        << true;
    // An ActiveChanged signal carrying a string leaves the lock off, and no "not used" warning is
    // expected.
    QTest::newRow("screensaver ActiveChanged with a string")
        << screenSaver(false) << activeAsked << Setup([](Desktop& d) {
               d.signal(QStringLiteral("/org/freedesktop/ScreenSaver"),
                        QStringLiteral("org.freedesktop.ScreenSaver"),
                        QStringLiteral("ActiveChanged"), {QStringLiteral("true")});
           })
        << Reading::Locked << false << false;
    const QString hintAsked = QStringLiteral("Get LockedHint");
    const auto lockedHint = [&](const QVariant& value) {
        return answer("/org/freedesktop/login1/session/_31", "Get LockedHint", {variant(value)});
    };
    QTest::newRow("logind LockedHint")
        << lockedHint(true) << hintAsked << nothing << Reading::Locked << true << false;
    QTest::newRow("logind LockedHint the string yes")
        << lockedHint(QStringLiteral("yes")) << hintAsked << nothing << Reading::Locked << false
        << true;
    // The session's PropertiesChanged signal with a number for LockedHint is turned down.
    QTest::newRow("logind LockedHint changed to a number")
        << lockedHint(false) << hintAsked << Setup([](Desktop& d) {
               d.signal(kSessionPath, QStringLiteral("org.freedesktop.DBus.Properties"),
                        QStringLiteral("PropertiesChanged"),
                        {QStringLiteral("org.freedesktop.login1.Session"),
                         properties(QStringLiteral("LockedHint"), 1), QStringList()});
           })
        << Reading::Locked << false << true;
}

void TestPresence::answersAreCheckedBeforeUse()
{
    QFETCH(Setup, setup);
    QFETCH(QString, asked);
    QFETCH(Setup, change);
    QFETCH(Reading, reading);
    QFETCH(bool, expected);
    QFETCH(bool, turnedDown);

    Desktop desktop(m_bus->address);
    setup(desktop);
    FakeClock clock;
    // The same connection is passed twice to the constructor, as session and system bus.
    QDBusConnection velk = QDBusConnection::connectToBus(m_bus->address, QStringLiteral("velk"));
    {
        // Scoped so that presence is destroyed before the "velk" connection is closed below.
        DesktopPresence presence(clock, velk, velk);
        // On failure the message lists every question the desktop was asked.
        QTRY_VERIFY2(desktop.asked().contains(asked), qPrintable(desktop.asked().join(u',')));
        // The change goes out after the first question, so rows test both the first answer and a
        // later signal.
        change(desktop);
        // The desktop's last word, on another source: once it is seen, so is all before it.
        if (reading == Reading::Busy) {
            desktop.signal(QStringLiteral("/org/freedesktop/ScreenSaver"),
                           QStringLiteral("org.freedesktop.ScreenSaver"),
                           QStringLiteral("ActiveChanged"), {true});
            QTRY_VERIFY(presence.isScreenLocked());
            QCOMPARE(presence.isBusy(), expected);
        } else {
            desktop.signal(QStringLiteral("/org/freedesktop/PowerManagement/Inhibit"),
                           QStringLiteral("org.freedesktop.PowerManagement.Inhibit"),
                           QStringLiteral("HasInhibitChanged"), {true});
            QTRY_VERIFY(presence.isBusy());
            QCOMPARE(presence.isScreenLocked(), expected);
        }
        // turnedDown rows expect exactly one "not used" warning; all other rows expect none.
        QCOMPARE(g_warnings.filter(QStringLiteral("not used")).size(), turnedDown ? 1 : 0);
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("velk"));
}

void TestPresence::idleTimesAreCheckedBeforeUse_data()
{
    QTest::addColumn<QString>("path");
    QTest::addColumn<QString>("key");
    QTest::addColumn<QVariant>("answer");
    QTest::addColumn<qint64>("expected");

    const QString mutter = QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core");
    const QString mutterKey = QStringLiteral("org.gnome.Mutter.IdleMonitor.GetIdletime");
    const QString saver = QStringLiteral("/org/freedesktop/ScreenSaver");
    const QString saverKey = QStringLiteral("org.freedesktop.ScreenSaver.GetSessionIdleTime");
    // Matches the value_or(-1) used when a row is read.
    const qint64 unknown = -1;
    // An idle time an hour past uptime, in milliseconds: after 2 hours up, (7200 + 3600) × 1000 =
    // 10,800,000 ms.
    const quint64 pastBootMs = quint64(secondsSinceBoot() + 3600) * 1000;

    // Mutter's answer is a 64-bit unsigned count in milliseconds: 5000 ms reads as 5 s.
    QTest::newRow("Mutter, 5 s") << mutter << mutterKey << QVariant(quint64(5000)) << qint64(5);
    QTest::newRow("Mutter, the largest 64-bit time")
        << mutter << mutterKey << QVariant(std::numeric_limits<quint64>::max()) << unknown;
    QTest::newRow("Mutter, an hour longer than since boot")
        << mutter << mutterKey << QVariant(pastBootMs) << unknown;
    // Mutter's answer must be 64-bit: the same 5000 as a 32-bit value is turned down.
    QTest::newRow("Mutter, a 32-bit number") << mutter << mutterKey << QVariant(5000u) << unknown;
    QTest::newRow("Mutter, a negative number")
        << mutter << mutterKey << QVariant(qint64(-5000)) << unknown;
    // The ScreenSaver's answer is 32-bit unsigned milliseconds: 7000 reads as 7 s.
    QTest::newRow("ScreenSaver, 7 s") << saver << saverKey << QVariant(7000u) << qint64(7);
    QTest::newRow("ScreenSaver, a string")
        << saver << saverKey << QVariant(QStringLiteral("7000")) << unknown;
    // Added only while the value fits in 32 bits, that is while uptime plus an hour stays under
    // 4,294,967,295 ms, about 49.7 days.
    if (pastBootMs <= std::numeric_limits<quint32>::max())
        QTest::newRow("ScreenSaver, an hour longer than since boot")
            << saver << saverKey << QVariant(quint32(pastBootMs)) << unknown;
}

void TestPresence::idleTimesAreCheckedBeforeUse()
{
    QFETCH(QString, path);
    QFETCH(QString, key);
    QFETCH(QVariant, answer);
    QFETCH(qint64, expected);

    Desktop desktop(m_bus->address);
    desktop.at(path).answers[key] = {answer};
    FakeClock clock;
    QDBusConnection velk = QDBusConnection::connectToBus(m_bus->address, QStringLiteral("velk"));
    {
        DesktopPresence presence(clock, velk, velk);
        // The monitors are tried in turn, one look each; the first that answers is kept.
        QTRY_VERIFY((presence.idleSeconds(), desktop.at(path).asked.contains(key)));
        // Makes sure the monitor's reply has been handled before the reading is taken.
        settle(desktop, presence);
        const std::optional<qint64> idle = presence.idleSeconds();
        QCOMPARE(idle.value_or(-1), expected);
        // Only the rows that are turned down expect the single "not used" warning.
        QCOMPARE(g_warnings.filter(QStringLiteral("not used")).size(), expected < 0 ? 1 : 0);
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("velk"));
}

void TestPresence::oneQuestionAtATimeAndRestAfterSilence()
{
    Desktop desktop(m_bus->address);
    const QString path = QStringLiteral("/org/gnome/Mutter/IdleMonitor/Core");
    const QString key = QStringLiteral("org.gnome.Mutter.IdleMonitor.GetIdletime");
    StandIn& mutter = desktop.at(path);
    mutter.answers[key] = {QVariant(quint64(1000))};
    FakeClock clock;
    QDBusConnection velk = QDBusConnection::connectToBus(m_bus->address, QStringLiteral("velk"));
    {
        DesktopPresence presence(clock, velk, velk, 300);
        // No answer exists yet, so the first look returns nothing and sends the first question.
        QVERIFY(!presence.idleSeconds());
        QTRY_COMPARE(mutter.asked.size(), 1);
        settle(desktop, presence);
        // The answer of a moment ago; the next question goes out with it.
        QCOMPARE(presence.idleSeconds().value_or(-1), qint64(1));
        // The second question goes out once the first answer has been read.
        QTRY_COMPARE(mutter.asked.size(), 2);
        settle(desktop, presence);

        // The monitor stops answering. The looks go on without waiting for it, and while a
        // question is out none more is asked.
        mutter.silent << key;
        // Moves the fake clock on so that the next look asks again.
        clock.advanceSeconds(10);
        for (int look = 0; look < 50; ++look)
            QVERIFY(!presence.idleSeconds());
        QTRY_COMPARE(g_warnings.filter(QStringLiteral("did not answer")).size(), 1);
        // Still only three questions: none more went out while the third was unanswered.
        QCOMPARE(mutter.asked.size(), 3);

        // Left alone for a while, then asked again.
        for (int second = 1; second < DesktopPresence::kRestSeconds; ++second) {
            clock.advanceSeconds(1);
            QVERIFY(!presence.idleSeconds());
            QCoreApplication::processEvents();
        }
        QCOMPARE(mutter.asked.size(), 3);
        mutter.silent.clear();
        // This step brings the rest to the full kRestSeconds on the fake clock, so the next look
        // asks again.
        clock.advanceSeconds(1);
        QVERIFY(!presence.idleSeconds());
        QTRY_COMPARE(mutter.asked.size(), 4);
        settle(desktop, presence);
        // Mutter's 1000 ms answer reads as 1 s once more.
        QCOMPARE(presence.idleSeconds().value_or(-1), qint64(1));
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("velk"));
}

void TestPresence::serviceThatEndsLeavesNothingOn()
{
    // Held by pointer so the desktop can be torn down and built again within one test.
    auto desktop = std::make_unique<Desktop>(m_bus->address);
    desktop->at(QStringLiteral("/org/xfce/Xfconf"))
        .answers[QStringLiteral("org.xfce.Xfconf.GetProperty")] = {variant(true)};
    FakeClock clock;
    QDBusConnection velk = QDBusConnection::connectToBus(m_bus->address, QStringLiteral("velk"));
    {
        DesktopPresence presence(clock, velk, velk);
        QTRY_VERIFY(presence.isBusy());
        // Closing the desktop's connection ends every service; busy must then drop without any
        // further answer.
        desktop.reset();
        QTRY_VERIFY(!presence.isBusy());
        // A service that comes later is asked when it comes.
        desktop = std::make_unique<Desktop>(m_bus->address);
        desktop->at(QStringLiteral("/org/gnome/SessionManager"))
            .answers[QStringLiteral("org.gnome.SessionManager.IsInhibited")] = {true};
        QTRY_VERIFY(presence.isBusy());
    }
    QDBusConnection::disconnectFromBus(QStringLiteral("velk"));
}

void TestPresence::sourcesAreCombined_data()
{
    QTest::addColumn<QList<bool>>("busy");
    QTest::addColumn<QList<bool>>("locks");
    QTest::addColumn<bool>("expectedBusy");
    QTest::addColumn<bool>("expectedLocked");

    // With no sources, both readings are false.
    QTest::newRow("no sources") << QList<bool>{} << QList<bool>{} << false << false;
    QTest::newRow("none holds") << QList<bool>{false, false, false} << QList<bool>{false, false}
                                << false << false;
    QTest::newRow("the last busy source")
        << QList<bool>{false, false, true} << QList<bool>{false, false} << true << false;
    QTest::newRow("the first busy source")
        << QList<bool>{true, false, false} << QList<bool>{false} << true << false;
    QTest::newRow("a lock is not busy")
        << QList<bool>{false} << QList<bool>{false, true} << false << true;
    QTest::newRow("busy and locked")
        << QList<bool>{false, true} << QList<bool>{true} << true << true;
}

void TestPresence::sourcesAreCombined()
{
    QFETCH(QList<bool>, busy);
    QFETCH(QList<bool>, locks);
    QFETCH(bool, expectedBusy);
    QFETCH(bool, expectedLocked);

    QList<FakePresenceSource*> busyFakes;
    QList<FakePresenceSource*> lockFakes;
    // Builds a Sources list of fakes, keeping plain pointers so the fakes can be inspected after
    // the list's ownership moves into presence.
    const auto sources = [](const QList<bool>& states, QList<FakePresenceSource*>& fakes) {
        DesktopPresence::Sources made;
        for (const bool on : states) {
            auto fake = std::make_unique<FakePresenceSource>();
            fake->on = on;
            fakes << fake.get();
            made.push_back(std::move(fake));
        }
        return made;
    };
    DesktopPresence presence(sources(busy, busyFakes), sources(locks, lockFakes), nullptr);

    QCOMPARE(presence.isBusy(), expectedBusy);
    QCOMPARE(presence.isScreenLocked(), expectedLocked);
    // With these sources alone, idleSeconds has no value.
    QVERIFY(!presence.idleSeconds());
    // Whichever reading comes, every source may ask again what went unanswered.
    for (const FakePresenceSource* fake : busyFakes + lockFakes)
        QCOMPARE(fake->askAgainChances, 2);
    // The busy sources after the first that holds are not read: the last of them asks the X
    // server.
    const qsizetype holding = busy.indexOf(true);
    // E.g. busy {true,false,false} gives holding 0 and reads 1,0,0; with no source holding,
    // holding is -1 and every source is read once.
    for (qsizetype i = 0; i < busyFakes.size(); ++i)
        QCOMPARE(busyFakes[i]->reads, holding < 0 || i <= holding ? 1 : 0);
}

// Creates the application object whose event loop the QTRY macros spin while waiting for D-Bus
// messages.
QTEST_MAIN(TestPresence)
#include "tst_presence.moc"
