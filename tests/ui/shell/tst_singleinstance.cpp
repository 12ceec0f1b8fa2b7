#include "Fakes.h"

#include "core/content/GetData.h"
#include "core/reminders/frmMain.h"
#include "core/requests/RequestDispatcher.h"
#include "platform/linux/InstanceFolder.h"
#include "ui/shell/Program.h"
#include "ui/shell/SingleInstance.h"

#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLocalServer>
#include <QLocalSocket>
#include <QTemporaryDir>
#include <QThread>
#include <QTimer>
#include <QtTest>

#include <algorithm>
#include <atomic>
#include <cstring>
#include <functional>
#include <latch>
#include <memory>
#include <vector>

#include <sys/socket.h>
#include <sys/stat.h>
#include <sys/un.h>
#include <unistd.h>

Q_DECLARE_METATYPE(Request)
Q_DECLARE_METATYPE(SingleInstance::Start)

namespace {

const QString kKey = QStringLiteral("velk-test");
using Start = SingleInstance::Start;

SingleInstance::Limits limits(int idleMs, int connections = 8)
{
    SingleInstance::Limits l;
    l.idleMs = idleMs;
    l.connections = connections;
    return l;
}

// A later start of VELK, in a thread of its own as it would be a process of its own, so that
// the VELK of this thread answers from its event loop meanwhile.
Start startElsewhere(const QString& folder, Request request, int timeoutMs = 3000,
                     uid_t user = ::getuid())
{
    Start result = Start::NoFolder;
    std::atomic<bool> done = false;
    std::unique_ptr<QThread> thread(QThread::create([&] {
        SingleInstance later(folder, kKey, user, SingleInstance::Limits{});
        result = later.start(request, timeoutMs);
        done = true;
    }));
    thread->start();
    (void)QTest::qWaitFor([&] { return done.load(); }, timeoutMs + 5000);
    thread->wait();
    return result;
}

// A socket file that nobody listens on, as a VELK that was killed leaves it.
void leaveDeadSocket(const QString& path)
{
    const int fd = ::socket(AF_UNIX, SOCK_STREAM, 0);
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    std::memcpy(address.sun_path, name.constData(), name.size());
    QVERIFY(::bind(fd, reinterpret_cast<sockaddr*>(&address), sizeof address) == 0);
    ::close(fd);
    QVERIFY(QFileInfo::exists(path));
}

QString makeFolder(const QTemporaryDir& dir, const QString& name, mode_t mode)
{
    const QString path = dir.filePath(name);
    QDir().mkpath(path);
    ::chmod(QFile::encodeName(path).constData(), mode);
    return path;
}

mode_t modeOf(const QString& path)
{
    struct stat status {};
    ::lstat(QFile::encodeName(path).constData(), &status);
    return status.st_mode & 07777;
}

// Records the requests a VELK takes.
struct Taken {
    explicit Taken(SingleInstance& instance)
    {
        QObject::connect(&instance, &SingleInstance::requested,
                         [this](Request request) { requests.push_back(request); });
    }
    std::vector<Request> requests;
};

// The shell as the program puts it together, over the built installation folder, with a
// person's options file that makes the store show "NO NODE FOUND!" at every option it reads.
struct ShellWithBrokenOptions {
    ShellWithBrokenOptions()
        : store(baseDir, fakes.messages, writeOptions())
        , program(baseDir, fakes.services(), store, QIcon())
    {
        fakes.settings.values.insert(QStringLiteral("VELK/settings/New User"),
                                     QStringLiteral("False"));
        program.Load();
    }

    QString writeOptions()
    {
        const QString path = dir.filePath(QStringLiteral("options.xml"));
        QFile file(path);
        if (file.open(QIODevice::WriteOnly))
            file.write("<?xml version=\"1.0\"?>\n<Options><Option/></Options>\n");
        return path;
    }

    QTemporaryDir dir;
    QString baseDir = QStringLiteral(VELK_INSTALL_TREE);
    FakeServices fakes;
    GetData store;
    Program program;
    frmMain& main = program.main();
};

} // namespace

class TestSingleInstance : public QObject {
    Q_OBJECT

private slots:
    void init() { QApplication::setQuitOnLastWindowClosed(false); }
    void cleanup() { qDeleteAll(QApplication::topLevelWidgets()); }

    void privateFolderIsChosen_data();
    void privateFolderIsChosen();
    void folderOfAnotherUserIsRefused();
    void plantedSocketIsNeverAsked();
    void peerOfAnotherUserIsRefused_data();
    void peerOfAnotherUserIsRefused();
    void laterStart_data();
    void laterStart();
    void simultaneousStartsMakeOneVelk();
    void connectionsThatNeverFinishAreClosed_data();
    void connectionsThatNeverFinishAreClosed();
    void quitDuringAMessageBoxWaitsUntilItCloses();
};

void TestSingleInstance::privateFolderIsChosen_data()
{
    // How the runtime folder and the temporary folder's "velk-<uid>" are found, and which of
    // them must be chosen: "runtime", "own" (the one in the temporary folder) or "none".
    QTest::addColumn<QString>("runtime");
    QTest::addColumn<QString>("own");
    QTest::addColumn<QString>("chosen");
    QTest::addColumn<QString>("problemSays");

    QTest::newRow("private runtime folder") << "private"
                                            << "missing"
                                            << "runtime"
                                            << "";
    QTest::newRow("no runtime folder") << "unset"
                                       << "missing"
                                       << "own"
                                       << "";
    QTest::newRow("runtime folder missing") << "missing"
                                            << "missing"
                                            << "own"
                                            << "No such file";
    QTest::newRow("runtime folder open to the group") << "mode 0750"
                                                      << "missing"
                                                      << "own"
                                                      << "open to others";
    QTest::newRow("runtime folder shared like /tmp") << "mode 1777"
                                                     << "missing"
                                                     << "own"
                                                     << "open to others";
    QTest::newRow("runtime folder is a link") << "link"
                                              << "missing"
                                              << "own"
                                              << "is a link";
    QTest::newRow("runtime folder is a file") << "file"
                                              << "missing"
                                              << "own"
                                              << "not a folder";
    QTest::newRow("own folder from before") << "unset"
                                            << "private"
                                            << "own"
                                            << "";
    QTest::newRow("own folder planted open") << "unset"
                                             << "mode 0777"
                                             << "none"
                                             << "open to others";
    QTest::newRow("own folder planted readable") << "unset"
                                                 << "mode 0704"
                                                 << "none"
                                                 << "open to others";
    QTest::newRow("own folder is a link to a private one") << "unset"
                                                           << "link"
                                                           << "none"
                                                           << "is a link";
    QTest::newRow("own folder is a file") << "unset"
                                          << "file"
                                          << "none"
                                          << "not a folder";
    QTest::newRow("both refused") << "mode 0755"
                                  << "link"
                                  << "none"
                                  << "is a link";
}

void TestSingleInstance::privateFolderIsChosen()
{
    QFETCH(QString, runtime);
    QFETCH(QString, own);
    QFETCH(QString, chosen);
    QFETCH(QString, problemSays);
    QTemporaryDir dir;
    const QString temporary = makeFolder(dir, QStringLiteral("tmp"), 01777);
    const QString target = makeFolder(dir, QStringLiteral("elsewhere"), 0700);
    const auto make = [&](const QString& how, const QString& path) {
        if (how == QLatin1String("private"))
            makeFolder(dir, QFileInfo(path).fileName(), 0700);
        else if (how.startsWith(QLatin1String("mode ")))
            makeFolder(dir, QDir(dir.path()).relativeFilePath(path),
                       static_cast<mode_t>(how.mid(5).toUInt(nullptr, 8)));
        else if (how == QLatin1String("link"))
            QFile::link(target, path);
        else if (how == QLatin1String("file"))
            QFile(path).open(QIODevice::WriteOnly);
    };
    const QString runtimePath =
        runtime == QLatin1String("unset") ? QString() : dir.filePath(QStringLiteral("runtime"));
    if (!runtimePath.isEmpty())
        make(runtime, runtimePath);
    const QString ownPath = QDir(temporary).filePath(QStringLiteral("velk-%1").arg(::getuid()));
    make(own, ownPath);

    const InstanceFolder found = findInstanceFolder(runtimePath, temporary, ::getuid());
    const QString expected = chosen == QLatin1String("runtime")
                                 ? runtimePath
                                 : (chosen == QLatin1String("own") ? ownPath : QString());
    QCOMPARE(found.path, expected);
    if (problemSays.isEmpty())
        QCOMPARE(found.problem, QString());
    else
        QVERIFY2(found.problem.contains(problemSays), qPrintable(found.problem));
    // A folder VELK makes is its user's alone; one it found is left as it was.
    if (chosen == QLatin1String("own") && own == QLatin1String("missing"))
        QCOMPARE(modeOf(ownPath), mode_t(0700));
    if (own.startsWith(QLatin1String("mode ")))
        QCOMPARE(modeOf(ownPath), static_cast<mode_t>(own.mid(5).toUInt(nullptr, 8)));
    if (own == QLatin1String("link"))
        QVERIFY(QFileInfo(ownPath).isSymLink() && QDir(target).isEmpty());
}

void TestSingleInstance::folderOfAnotherUserIsRefused()
{
    // One user cannot make a folder that belongs to another; asking for the folders of a
    // user who is not their owner is the same to the check.
    QTemporaryDir dir;
    const QString runtime = makeFolder(dir, QStringLiteral("runtime"), 0700);
    const QString temporary = makeFolder(dir, QStringLiteral("tmp"), 01777);
    const uid_t someoneElse = ::getuid() + 1;
    QVERIFY(privateFolderProblem(runtime, ::getuid()).isEmpty());
    QVERIFY(privateFolderProblem(runtime, someoneElse).contains(QLatin1String("belongs to user")));
    const QString planted = makeFolder(dir, QStringLiteral("tmp/velk-%1").arg(someoneElse), 0700);
    const InstanceFolder found = findInstanceFolder(runtime, temporary, someoneElse);
    QCOMPARE(found.path, QString());
    QVERIFY2(found.problem.contains(planted), qPrintable(found.problem));
}

void TestSingleInstance::plantedSocketIsNeverAsked()
{
    // Another user made the runtime folder a shared one and listens there, answering "ok" to
    // everything, to keep VELK from starting and to read what it is asked.
    QTemporaryDir dir;
    const QString shared = makeFolder(dir, QStringLiteral("shared"), 01777);
    const QString temporary = makeFolder(dir, QStringLiteral("tmp"), 01777);
    QLocalServer planted;
    QVERIFY(planted.listen(QDir(shared).filePath(kKey + QStringLiteral(".socket"))));
    int asked = 0;
    connect(&planted, &QLocalServer::newConnection, [&] {
        while (QLocalSocket* socket = planted.nextPendingConnection()) {
            ++asked;
            socket->write("ok\n");
            socket->flush();
        }
    });

    const InstanceFolder folder = findInstanceFolder(shared, temporary, ::getuid());
    QVERIFY(!folder.path.isEmpty());
    QVERIFY(folder.path != shared);
    SingleInstance velk(folder.path, kKey);
    QCOMPARE(velk.start(Request::About, 1000), Start::Listening);
    // Nothing may reach the planted server. A connection to it would be seen on the event
    // loop's next turns; 200 ms is many of them.
    QTest::qWait(200);
    QCOMPARE(asked, 0);
}

void TestSingleInstance::peerOfAnotherUserIsRefused_data()
{
    // Both ends check who is at the other end. A connection from another user is made here by
    // telling one end that its user is someone else.
    QTest::addColumn<bool>("runningVelkIsSomeoneElse");
    QTest::newRow("the running VELK refuses the client") << true;
    QTest::newRow("the client refuses the running VELK") << false;
}

void TestSingleInstance::peerOfAnotherUserIsRefused()
{
    QFETCH(bool, runningVelkIsSomeoneElse);
    QTemporaryDir dir;
    const uid_t me = ::getuid();
    const uid_t someoneElse = me + 1;
    SingleInstance running(dir.path(), kKey, runningVelkIsSomeoneElse ? someoneElse : me,
                           limits(2000));
    Taken taken(running);
    QCOMPARE(running.start(Request::Start, 1000), Start::Listening);

    const Start later = startElsewhere(dir.path(), Request::About, 1000,
                                       runningVelkIsSomeoneElse ? me : someoneElse);
    QCOMPARE(later, Start::NotTaken);
    QTRY_COMPARE(running.openConnections(), 0);
    // No request may arrive: one would be seen on the event loop's next turns, and 200 ms is
    // many of them.
    QTest::qWait(200);
    QVERIFY(taken.requests.empty());
}

void TestSingleInstance::laterStart_data()
{
    // What a start finds in the folder, and what it must do.
    QTest::addColumn<QString>("found");
    QTest::addColumn<Request>("request");
    QTest::addColumn<Start>("outcome");
    QTest::addColumn<bool>("takenByTheRunningVelk");

    QTest::newRow("nothing") << "nothing" << Request::About << Start::Listening << false;
    QTest::newRow("socket of a killed VELK")
        << "stale" << Request::About << Start::Listening << false;
    QTest::newRow("running VELK") << "live" << Request::About << Start::HandedOver << true;
    QTest::newRow("VELK that is still starting")
        << "starting" << Request::Pause << Start::HandedOver << true;
    QTest::newRow("VELK that never answers")
        << "hung" << Request::About << Start::NotTaken << false;
    QTest::newRow("quit with none running")
        << "stale" << Request::Quit << Start::NoneToQuit << false;
    QTest::newRow("quit the running VELK") << "live" << Request::Quit << Start::HandedOver << true;
}

void TestSingleInstance::laterStart()
{
    QFETCH(QString, found);
    QFETCH(Request, request);
    QFETCH(Start, outcome);
    QFETCH(bool, takenByTheRunningVelk);
    QTemporaryDir dir;
    SingleInstance running(dir.path(), kKey, ::getuid(), limits(2000));
    Taken taken(running);
    QLocalServer hung;
    if (found == QLatin1String("stale")) {
        leaveDeadSocket(running.socketPath());
        QFile(running.lockPath()).open(QIODevice::WriteOnly);
    } else if (found == QLatin1String("live")) {
        QCOMPARE(running.start(Request::Start, 1000), Start::Listening);
    } else if (found == QLatin1String("starting")) {
        // It holds the lock and listens a moment later.
        QVERIFY(running.takeLock());
        QTimer::singleShot(300, [&running] { running.listen(); });
    } else if (found == QLatin1String("hung")) {
        // Its lock is held and its socket takes connections, but it never reads them.
        QVERIFY(running.takeLock());
        QVERIFY(hung.listen(running.socketPath()));
    }

    QElapsedTimer clock;
    clock.start();
    const Start later = startElsewhere(dir.path(), request, 1000);
    QCOMPARE(later, outcome);
    // One deadline for the whole start, however it went.
    QVERIFY2(clock.elapsed() < 2500, qPrintable(QString::number(clock.elapsed())));
    if (takenByTheRunningVelk) {
        QTRY_COMPARE(taken.requests, std::vector<Request>{request});
    } else {
        // Nothing may arrive: a request would be seen on the event loop's next turns, and
        // 200 ms is many of them.
        QTest::qWait(200);
        QCOMPARE(taken.requests, std::vector<Request>{});
    }
    if (later == Start::Listening || later == Start::NoneToQuit) {
        // The later start was VELK and has ended: the next one takes over again.
        QCOMPARE(startElsewhere(dir.path(), Request::About, 1000), Start::Listening);
    }
}

void TestSingleInstance::simultaneousStartsMakeOneVelk()
{
    // Starts released at the same instant, again and again: one becomes VELK and the others
    // hand their requests to it.
    constexpr int kStarts = 4;
    constexpr int kRounds = 10;
    QTemporaryDir dir;
    for (int round = 0; round < kRounds; ++round) {
        std::latch ready(kStarts);
        std::atomic<bool> stop = false;
        std::atomic<int> received = 0;
        std::atomic<int> finished = 0;
        std::vector<Start> outcomes(kStarts, Start::NoFolder);
        std::vector<std::unique_ptr<QThread>> threads;
        for (int i = 0; i < kStarts; ++i) {
            threads.emplace_back(QThread::create([&, i] {
                SingleInstance start(dir.path(), kKey, ::getuid(), limits(2000));
                QObject::connect(&start, &SingleInstance::requested, [&] { ++received; });
                ready.arrive_and_wait();
                outcomes[i] = start.start(Request::About, 3000);
                ++finished;
                if (outcomes[i] != Start::Listening)
                    return;
                // The one VELK answers until the test is over.
                QEventLoop loop;
                QTimer poll;
                QObject::connect(&poll, &QTimer::timeout, [&] {
                    if (stop)
                        loop.quit();
                });
                poll.start(10);
                loop.exec();
            }));
            threads.back()->start();
        }
        QVERIFY(QTest::qWaitFor([&] { return finished == kStarts; }, 10000));
        QVERIFY(QTest::qWaitFor([&] { return received == kStarts - 1; }, 2000));
        stop = true;
        for (auto& thread : threads)
            thread->wait();
        const auto count = [&](Start s) {
            return std::count(outcomes.begin(), outcomes.end(), s);
        };
        QCOMPARE(count(Start::Listening), 1);
        QCOMPARE(count(Start::HandedOver), kStarts - 1);
        QCOMPARE(received.load(), kStarts - 1);
    }
}

void TestSingleInstance::connectionsThatNeverFinishAreClosed_data()
{
    // Clients that connect and do not finish their request: each is closed, by its length or
    // after the idle time, never more are held than the cap, and VELK still answers after.
    QTest::addColumn<int>("clients");
    QTest::addColumn<QByteArray>("sent");
    QTest::addColumn<int>("idleMs");
    QTest::addColumn<int>("closedWithinMs");

    QTest::newRow("idle client") << 1 << QByteArray() << 300 << 1500;
    QTest::newRow("half a word") << 1 << QByteArray("abo") << 300 << 1500;
    // Cut by its length long before the idle time.
    QTest::newRow("a mebibyte without a line end")
        << 1 << QByteArray(1 << 20, 'a') << 10000 << 1000;
    QTest::newRow("a long line with its end") << 1 << QByteArray(100, 'a') + '\n' << 10000 << 1000;
    QTest::newRow("flood of idle clients") << 40 << QByteArray() << 300 << 3000;
    QTest::newRow("flood of long lines") << 40 << QByteArray(4096, 'x') << 10000 << 3000;
}

void TestSingleInstance::connectionsThatNeverFinishAreClosed()
{
    QFETCH(int, clients);
    QFETCH(QByteArray, sent);
    QFETCH(int, idleMs);
    QFETCH(int, closedWithinMs);
    constexpr int kCap = 4;
    QTemporaryDir dir;
    SingleInstance running(dir.path(), kKey, ::getuid(), limits(idleMs, kCap));
    Taken taken(running);
    QCOMPARE(running.start(Request::Start, 1000), Start::Listening);

    std::vector<std::unique_ptr<QLocalSocket>> sockets;
    for (int i = 0; i < clients; ++i) {
        auto socket = std::make_unique<QLocalSocket>();
        socket->connectToServer(running.socketPath());
        if (!sent.isEmpty())
            socket->write(sent);
        sockets.push_back(std::move(socket));
    }
    const auto allClosed = [&] {
        return std::all_of(sockets.begin(), sockets.end(), [](const auto& socket) {
            return socket->state() == QLocalSocket::UnconnectedState;
        });
    };
    QElapsedTimer clock;
    clock.start();
    int mostOpen = 0;
    while (!allClosed() && clock.elapsed() < closedWithinMs + 2000) {
        QTest::qWait(5);
        mostOpen = std::max(mostOpen, running.openConnections());
    }
    QVERIFY2(allClosed(), "every connection is closed");
    QVERIFY2(clock.elapsed() < closedWithinMs, qPrintable(QString::number(clock.elapsed())));
    QVERIFY2(mostOpen <= kCap, qPrintable(QString::number(mostOpen)));
    QVERIFY(taken.requests.empty());
    for (const auto& socket : sockets)
        QVERIFY(socket->readAll().isEmpty());

    QTRY_COMPARE(running.openConnections(), 0);
    QVERIFY(running.isListening());
    QCOMPARE(startElsewhere(dir.path(), Request::About, 2000), Start::HandedOver);
    QTRY_COMPARE(taken.requests, std::vector<Request>{Request::About});
}

void TestSingleInstance::quitDuringAMessageBoxWaitsUntilItCloses()
{
    // A posture reminder reads an option, the store shows "NO NODE FOUND!", and while the box
    // is open "velk --quit" arrives. The Exit must wait until the reminder's call has returned:
    // carried out inside the box, it would destroy the presenter inside its own call.
    ShellWithBrokenOptions shell;
    QTemporaryDir dir;
    SingleInstance instance(dir.path(), kKey);
    QCOMPARE(instance.start(Request::Start, 1000), Start::Listening);
    shell.program.takeRequestsFrom(instance);
    RequestDispatcher& requests = shell.program.requests();

    bool sent = false;
    QByteArray reply;
    bool exitedInsideTheBox = true;
    std::size_t waitingInsideTheBox = 0;
    shell.fakes.messages.duringMessage = [&] {
        if (sent)
            return;
        sent = true;
        // The box's own event loop, as QMessageBox runs it, with the later start's request
        // arriving and being answered meanwhile.
        QLocalSocket client;
        client.connectToServer(instance.socketPath());
        client.write("quit\n");
        QEventLoop box;
        connect(&client, &QLocalSocket::disconnected, &box, &QEventLoop::quit);
        QTimer::singleShot(3000, &box, &QEventLoop::quit);
        box.exec();
        reply = client.readAll();
        // The person reads the box for a while; the request's retries come and go.
        QTimer::singleShot(200, &box, &QEventLoop::quit);
        box.exec();
        exitedInsideTheBox = shell.main.isUnloaded();
        waitingInsideTheBox = requests.waiting();
    };

    shell.fakes.clock.advanceMinutes(16);
    QTimer::singleShot(0, [&] { shell.main.tmrMain_Timer(); });
    QTimer::singleShot(5000, [] { QCoreApplication::exit(-1); });
    // The program's own loop: the Exit ends it.
    const int status = QCoreApplication::exec();

    QVERIFY(sent);
    QCOMPARE(reply, QByteArray("ok\n"));
    QVERIFY2(!exitedInsideTheBox, "the Exit waited for the box");
    QCOMPARE(waitingInsideTheBox, std::size_t(1));
    QVERIFY(shell.main.isUnloaded());
    QCOMPARE(status, 0);
    QCOMPARE(requests.waiting(), std::size_t(0));
}

QTEST_MAIN(TestSingleInstance)
#include "tst_singleinstance.moc"
