#include "Fakes.h"
#include "PrivateBus.h"

#include "platform/linux/GnomeBannersSource.h"
#include "ui/shell/SysTray.h"
#include "ui/shell/SystemServices.h"

#include <QDBusConnection>
#include <QDBusMessage>
#include <QDBusVariant>
#include <QDBusVirtualObject>
#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QProcess>
#include <QTemporaryDir>
#include <QtTest>

#include <memory>
#include <optional>

// What VELK asks other programs on the desktop (the tray's watcher, dconf's settings, the
// desktop's program for the manual): never waiting for an answer, and never at a stranger's
// bidding.

namespace {

const QString kWatcher = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kWatcherPath = QStringLiteral("/StatusNotifierWatcher");
const QString kHostQuestion = QStringLiteral("Get IsStatusNotifierHostRegistered");
const QString kRegistration =
    QStringLiteral("org.kde.StatusNotifierWatcher.RegisterStatusNotifierItem");
// How long D-Bus lets a call wait for its answer when the caller names no time.
constexpr qint64 kBusTimeoutMs = 25000;

// A StatusNotifierWatcher: says whether a host is registered, or nothing at all ever when
// silent, and takes registrations.
class StandInWatcher : public QDBusVirtualObject {
public:
    bool handleMessage(const QDBusMessage& message, const QDBusConnection& connection) override
    {
        QString key = message.interface() + u'.' + message.member();
        if (message.member() == QLatin1String("Get"))
            key = QStringLiteral("Get ") + message.arguments().value(1).toString();
        asked << key;
        if (silent) {
            message.setDelayedReply(true);
            return true;
        }
        if (key == kHostQuestion)
            connection.send(message.createReply(QVariant::fromValue(QDBusVariant(hostThere))));
        else
            connection.send(message.createReply());
        return true;
    }
    QString introspect(const QString&) const override { return {}; }

    QStringList asked;
    bool silent = false;
    bool hostThere = false;
};

// Another program on the private bus, under a name of its own.
struct Peer {
    explicit Peer(const QString& address, const QString& name)
        : name(name)
        , bus(QDBusConnection::connectToBus(address, name))
    {}
    ~Peer() { QDBusConnection::disconnectFromBus(name); }

    void signal(const QString& path, const QString& interface, const QString& member,
                const QVariantList& arguments = {})
    {
        QDBusMessage message = QDBusMessage::createSignal(path, interface, member);
        message.setArguments(arguments);
        bus.send(message);
    }

    QString name;
    QDBusConnection bus;
};

// A program that writes one line to `log` each time it starts and prints the answer found in
// `<folder>/answer-<n>` for its n-th start, once that file is there.
QString writeWaitingTool(const QTemporaryDir& dir, const QString& name, const QString& log)
{
    const QString path = dir.filePath(name);
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly))
        return {};
    file.write(QStringLiteral("#!/bin/sh\n"
                              "echo \"$*\" >> '%1'\n"
                              "n=$(wc -l < '%1')\n"
                              "while [ ! -e '%2/answer-'$n ]; do sleep 0.01; done\n"
                              "cat '%2/answer-'$n\n")
                   .arg(log, dir.path())
                   .toUtf8());
    file.setPermissions(file.permissions() | QFile::ExeOwner);
    return path;
}

void answer(const QTemporaryDir& dir, int start, const QByteArray& text)
{
    QFile file(dir.filePath(QStringLiteral("answer-%1").arg(start)));
    QVERIFY(file.open(QIODevice::WriteOnly));
    file.write(text);
}

int lines(const QString& path)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return 0;
    return int(file.readAll().count('\n'));
}

} // namespace

// Counts a peer's marker signal: once it has come, everything that peer sent before it has
// been handled on VELK's side.
class Marker : public QObject {
    Q_OBJECT

public slots:
    void seen() { ++count; }

public:
    int count = 0;
};

class TestDesktopQueries : public QObject {
    Q_OBJECT

private slots:
    void initTestCase();
    void silentTrayWatcherHoldsNothingUp();
    void trayHostIsFoundWithoutWaiting_data();
    void trayHostIsFoundWithoutWaiting();
    void dconfChangesOnlyFromItsOwnerAndOneAtATime();
    void manualProgramIsAskedWithoutWaiting();

private:
    void settle(Peer& from);

    std::unique_ptr<PrivateBus> m_bus;
    Marker m_marker;
};

void TestDesktopQueries::initTestCase()
{
    m_bus = std::make_unique<PrivateBus>();
    if (m_bus->address.isEmpty())
        QSKIP("no dbus-daemon to run a private bus");
    // VELK's session bus is the private one: nothing in this process has asked for it yet.
    qputenv("DBUS_SESSION_BUS_ADDRESS", m_bus->address.toUtf8());
    QDBusConnection velk = QDBusConnection::sessionBus();
    QVERIFY(velk.isConnected());
    QVERIFY(velk.connect(QString(), QStringLiteral("/marker"), QStringLiteral("test.Marker"),
                         QStringLiteral("Seen"), &m_marker, SLOT(seen())));
}

void TestDesktopQueries::settle(Peer& from)
{
    const int before = m_marker.count;
    from.signal(QStringLiteral("/marker"), QStringLiteral("test.Marker"), QStringLiteral("Seen"));
    QTRY_COMPARE(m_marker.count, before + 1);
}

void TestDesktopQueries::silentTrayWatcherHoldsNothingUp()
{
    // A watcher that owns its name and never answers: VELK makes its icon and goes on at
    // once, its one question left to time out on its own.
    // The watcher outlives the connection that serves it.
    StandInWatcher watcher;
    Peer desktop(m_bus->address, QStringLiteral("silent-desktop"));
    watcher.silent = true;
    QVERIFY(desktop.bus.registerService(kWatcher));
    QVERIFY(desktop.bus.registerVirtualObject(kWatcherPath, &watcher));

    QElapsedTimer clock;
    clock.start();
    SysTray tray(QStringLiteral(VELK_INSTALL_TREE), QIcon());
    tray.addIcon(QStringLiteral("VELK - Enabled"));
    QTRY_VERIFY(watcher.asked.contains(kHostQuestion));
    // Hosts that register meanwhile add no question to the one under way.
    for (int i = 0; i < 20; ++i)
        desktop.signal(kWatcherPath, kWatcher, QStringLiteral("StatusNotifierHostRegistered"));
    settle(desktop);
    QVERIFY2(clock.elapsed() < kBusTimeoutMs,
             qPrintable(QStringLiteral("%1 ms").arg(clock.elapsed())));
    QCOMPARE(watcher.asked.count(kHostQuestion), 1);
    QCOMPARE(tray.kind(), TrayKind::Embedded);
}

void TestDesktopQueries::trayHostIsFoundWithoutWaiting_data()
{
    QTest::addColumn<bool>("hostAtStart");
    QTest::addColumn<bool>("hostLater");
    QTest::addColumn<TrayKind>("kind");
    QTest::addColumn<bool>("registered");
    // Qt put the icon on the host itself when it made it: VELK adds no item of its own.
    QTest::newRow("host from the start") << true << true << TrayKind::StatusNotifier << false;
    QTest::newRow("host that comes later") << false << true << TrayKind::StatusNotifier << true;
    QTest::newRow("no host") << false << false << TrayKind::Embedded << false;
}

void TestDesktopQueries::trayHostIsFoundWithoutWaiting()
{
    QFETCH(bool, hostAtStart);
    QFETCH(bool, hostLater);
    QFETCH(TrayKind, kind);
    QFETCH(bool, registered);
    // The watcher outlives the connection that serves it.
    StandInWatcher watcher;
    Peer desktop(m_bus->address, QStringLiteral("desktop"));
    watcher.hostThere = hostAtStart;
    QVERIFY(desktop.bus.registerService(kWatcher));
    QVERIFY(desktop.bus.registerVirtualObject(kWatcherPath, &watcher));

    SysTray tray(QStringLiteral(VELK_INSTALL_TREE), QIcon());
    tray.addIcon(QStringLiteral("VELK - Enabled"));
    QTRY_VERIFY(watcher.asked.contains(kHostQuestion));
    settle(desktop);

    const qsizetype asked = watcher.asked.count(kHostQuestion);
    watcher.hostThere = hostLater;
    desktop.signal(kWatcherPath, kWatcher, QStringLiteral("StatusNotifierHostRegistered"));
    if (!hostAtStart)
        QTRY_VERIFY(watcher.asked.count(kHostQuestion) > asked);
    settle(desktop);
    QTRY_COMPARE(watcher.asked.contains(kRegistration), registered);
    QCOMPARE(tray.kind(), kind);
}

void TestDesktopQueries::dconfChangesOnlyFromItsOwnerAndOneAtATime()
{
    // Each question about the banners starts a process. dconf's change signal comes from the
    // owner of its name; the same signal from any other client is ignored, and a burst from
    // dconf gives one question under way and one after it.
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("asked.log"));
    const QString tool = writeWaitingTool(dir, QStringLiteral("gsettings"), log);
    Peer dconf(m_bus->address, QStringLiteral("dconf"));
    Peer stranger(m_bus->address, QStringLiteral("stranger"));
    QVERIFY(dconf.bus.registerService(QStringLiteral("ca.desrt.dconf")));
    FakeClock clock;
    GnomeBannersSource source(PresenceBus{QDBusConnection::sessionBus(), clock, 60000}, tool);
    const auto running = [&] {
        return source.findChildren<QProcess*>().size();
    };
    const auto changed = [](Peer& from) {
        from.signal(QStringLiteral("/ca/desrt/dconf/Writer/user"),
                    QStringLiteral("ca.desrt.dconf.Writer"), QStringLiteral("Notify"),
                    {QStringLiteral("/org/gnome/desktop/notifications/"),
                     QStringList{QStringLiteral("show-banners")}, QString()});
    };

    // One change at a time until VELK has learnt who dconf is and asks.
    for (int i = 0; i < 200 && running() == 0; ++i) {
        changed(dconf);
        settle(dconf);
    }
    QCOMPARE(running(), qsizetype(1));
    answer(dir, 1, "false\n");
    QTRY_COMPARE(running(), qsizetype(0));
    QVERIFY(source.holds());
    QCOMPARE(lines(log), 1);

    // A stranger's signals, however many: nothing is asked.
    for (int i = 0; i < 50; ++i)
        changed(stranger);
    settle(stranger);
    QCOMPARE(running(), qsizetype(0));

    // dconf's own burst: one question, and one more after it.
    for (int i = 0; i < 50; ++i)
        changed(dconf);
    settle(dconf);
    QCOMPARE(running(), qsizetype(1));
    answer(dir, 2, "false\n");
    QTRY_COMPARE(lines(log), 3);
    QTRY_COMPARE(running(), qsizetype(1));
    answer(dir, 3, "true\n");
    QTRY_COMPARE(running(), qsizetype(0));
    QVERIFY(!source.holds());
    settle(dconf);
    QCOMPARE(lines(log), 3);
}

void TestDesktopQueries::manualProgramIsAskedWithoutWaiting()
{
    // The desktop's program for the manual is asked with xdg-mime, which here takes as long as
    // the test likes: VELK goes on meanwhile, and uses the answer when it comes (nothing
    // named: nothing opens it).
    QTemporaryDir dir;
    const QString log = dir.filePath(QStringLiteral("asked.log"));
    QVERIFY(!writeWaitingTool(dir, QStringLiteral("xdg-mime"), log).isEmpty());
    const QByteArray path = qgetenv("PATH");
    qputenv("PATH", QFile::encodeName(dir.path()) + ':' + path);
    const QString manual = dir.filePath(QStringLiteral("User Manual.pdf"));
    QFile pdf(manual);
    QVERIFY(pdf.open(QIODevice::WriteOnly));
    pdf.write("%PDF-1.4\n");
    pdf.close();

    std::optional<bool> opened;
    {
        DesktopOpener opener;
        opener.openDocument(manual, [&](bool answer) { opened = answer; });
        QTRY_COMPARE(lines(log), 1);
        QVERIFY(!opened.has_value());
        answer(dir, 1, "");
        QTRY_VERIFY(opened.has_value());
        QCOMPARE(*opened, false);

        // An opener that goes while its question is under way tells nobody.
        opened.reset();
        opener.openDocument(manual, [&](bool answer) { opened = answer; });
        QTRY_COMPARE(lines(log), 2);
    }
    QVERIFY(!opened.has_value());
    qputenv("PATH", path);
}

QTEST_MAIN(TestDesktopQueries)
#include "tst_desktopqueries.moc"
