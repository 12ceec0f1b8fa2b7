// The single instance on Windows: one VELK per pipe name however the starts fall, requests
// handed over and answered, and what the pipe bears of a client that misbehaves.
#include "platform/windows/UserObjects.h"
#include "ui/shell/SingleInstance.h"

#include <QLocalSocket>
#include <QUuid>
#include <QtTest>

#include <atomic>
#include <thread>

#include <aclapi.h>
#include <sddl.h>

namespace {

// An object's owner and the entries of its access list, as "A;<SID>" for an allowed entry and
// "D;<SID>" for a denied one; empty when it cannot be read.
struct Security {
    QString owner;
    QStringList entries;
};

QString sidText(PSID sid)
{
    wchar_t* text = nullptr;
    if (!sid || !ConvertSidToStringSidW(sid, &text))
        return QStringLiteral("?");
    const QString result = QString::fromWCharArray(text);
    LocalFree(text);
    return result;
}

Security securityOf(HANDLE object)
{
    PSID owner = nullptr;
    PACL acl = nullptr;
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    Security security;
    if (GetSecurityInfo(object, SE_KERNEL_OBJECT,
                        OWNER_SECURITY_INFORMATION | DACL_SECURITY_INFORMATION, &owner, nullptr,
                        &acl, nullptr, &descriptor) != ERROR_SUCCESS)
        return security;
    security.owner = sidText(owner);
    for (DWORD i = 0; acl && i < acl->AceCount; ++i) {
        void* ace = nullptr;
        if (!GetAce(acl, i, &ace))
            continue;
        const auto* header = static_cast<ACE_HEADER*>(ace);
        if (header->AceType == ACCESS_ALLOWED_ACE_TYPE)
            security.entries << QStringLiteral("A;") +
                                    sidText(&static_cast<ACCESS_ALLOWED_ACE*>(ace)->SidStart);
        else if (header->AceType == ACCESS_DENIED_ACE_TYPE)
            security.entries << QStringLiteral("D;") +
                                    sidText(&static_cast<ACCESS_DENIED_ACE*>(ace)->SidStart);
        else
            security.entries << QStringLiteral("other");
    }
    LocalFree(descriptor);
    return security;
}

QString thisUser()
{
    std::vector<char> user = processUser(GetCurrentProcess());
    return user.empty() ? QString() : sidText(user.data());
}

// A mutex made from a security descriptor in Windows' text form, as another program would.
HANDLE mutexWith(const QString& name, const wchar_t* descriptorText)
{
    PSECURITY_DESCRIPTOR descriptor = nullptr;
    if (!ConvertStringSecurityDescriptorToSecurityDescriptorW(descriptorText, SDDL_REVISION_1,
                                                              &descriptor, nullptr))
        return nullptr;
    SECURITY_ATTRIBUTES attributes{sizeof attributes, descriptor, FALSE};
    HANDLE mutex = CreateMutexW(&attributes, FALSE, reinterpret_cast<LPCWSTR>(name.utf16()));
    LocalFree(descriptor);
    return mutex;
}

} // namespace

class TestPipeInstance : public QObject {
    Q_OBJECT

private slots:
    void oneListensPerName();
    void requestsAreHandedOverAndAnswered_data();
    void requestsAreHandedOverAndAnswered();
    void everyHandOverIsAnswered();
    void noneRunningIsToldAtOnce();
    void misbehavingClientsAreClosed_data();
    void misbehavingClientsAreClosed();
    void namedObjectsAreThisUsersAlone();
    void ownerCheck_data();
    void ownerCheck();
    void lockOfAnotherUserIsReported_data();
    void lockOfAnotherUserIsReported();

private:
    static QString freshName()
    {
        return QStringLiteral("velk-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    }
    static constexpr auto kFolder = "\\\\.\\pipe";
};

void TestPipeInstance::oneListensPerName()
{
    const QString name = freshName();
    SingleInstance first(kFolder, name);
    QVERIFY(first.takeLock());
    // A later start while the first holds the lock but does not listen yet: it waits for the
    // first, then hands its request over. It blocks, as a start does, so it has a thread.
    std::atomic<int> outcome{-1};
    std::atomic<bool> lockRefused{false};
    std::thread later([&] {
        SingleInstance second(kFolder, name);
        if (second.takeLock()) {
            outcome = 100;
            return;
        }
        lockRefused = true;
        outcome = int(second.start(Request::About));
    });
    QTRY_VERIFY(lockRefused || outcome != -1);
    // The later start now enters its wait for the first; a moment more so that it is waiting,
    // not starting, when the first begins to listen.
    QTest::qWait(50);
    QVERIFY(first.listen());
    QTRY_VERIFY(outcome != -1);
    later.join();
    QCOMPARE(SingleInstance::Start(outcome.load()), SingleInstance::Start::HandedOver);
    // Once the first has closed (Exit), a new start becomes VELK.
    first.close();
    SingleInstance third(kFolder, name);
    QCOMPARE(third.start(Request::Start), SingleInstance::Start::Listening);
}

void TestPipeInstance::requestsAreHandedOverAndAnswered_data()
{
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("taken");
    QTest::newRow("a request") << QByteArray("about\n") << QByteArray("ok\n") << true;
    QTest::newRow("an unknown word")
        << QByteArray("format-disk\n") << QByteArray("unknown\n") << false;
}

void TestPipeInstance::requestsAreHandedOverAndAnswered()
{
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, answer);
    QFETCH(bool, taken);
    const QString name = freshName();
    std::optional<Request> received;
    SingleInstance running(kFolder, name);
    connect(&running, &SingleInstance::requested, this,
            [&received](Request request) { received = request; });
    QCOMPARE(running.start(Request::Start), SingleInstance::Start::Listening);

    QLocalSocket client;
    client.connectToServer(running.socketPath());
    QVERIFY(client.waitForConnected(2000));
    client.write(line);
    QTRY_VERIFY(client.bytesAvailable() > 0 || client.state() != QLocalSocket::ConnectedState);
    QCOMPARE(client.readAll(), answer);
    QTRY_COMPARE(received.has_value(), taken);
    if (taken)
        QCOMPARE(*received, Request::About);

    // A later start, blocking in its own thread, as the program's start does.
    std::atomic<int> outcome{-1};
    std::thread start([&] {
        SingleInstance later(kFolder, name);
        outcome = int(later.start(Request::Pause));
    });
    QTRY_VERIFY(outcome != -1);
    start.join();
    QCOMPARE(SingleInstance::Start(outcome.load()), SingleInstance::Start::HandedOver);
    QTRY_COMPARE(*received, Request::Pause);
}

// Many starts one after another, each handing its request over while the running VELK's event
// loop is also busy with other work, as when Merlin speaks: every one must hear that its
// request was taken. Both ends compare the other's user with their own each time, so a user
// read wrongly now and then (a SID pointing into freed memory did) shows here.
void TestPipeInstance::everyHandOverIsAnswered()
{
    const QString name = freshName();
    int received = 0;
    SingleInstance running(kFolder, name);
    connect(&running, &SingleInstance::requested, this, [&received] { ++received; });
    QCOMPARE(running.start(Request::Start), SingleInstance::Start::Listening);

    constexpr int kStarts = 500;
    std::atomic<int> done{0};
    std::atomic<int> failed{0};
    std::thread starts([&] {
        for (int i = 0; i < kStarts; ++i) {
            SingleInstance later(kFolder, name);
            if (later.start(Request::About) != SingleInstance::Start::HandedOver)
                ++failed;
            ++done;
        }
    });
    QTimer busy;
    connect(&busy, &QTimer::timeout, [] { QThread::msleep(3); });
    busy.start(1);
    QTRY_VERIFY_WITH_TIMEOUT(done == kStarts, 120000);
    starts.join();
    QCOMPARE(failed.load(), 0);
    QTRY_COMPARE(received, kStarts);
}

void TestPipeInstance::noneRunningIsToldAtOnce()
{
    SingleInstance alone(kFolder, freshName());
    QElapsedTimer timer;
    timer.start();
    QCOMPARE(alone.start(Request::Quit), SingleInstance::Start::NoneToQuit);
    QVERIFY2(timer.elapsed() < 2000, "no wait when no VELK holds the lock");
}

void TestPipeInstance::misbehavingClientsAreClosed_data()
{
    QTest::addColumn<QByteArray>("sent");
    QTest::newRow("a line longer than a word") << QByteArray(100000, 'x');
    QTest::newRow("nothing at all") << QByteArray();
}

void TestPipeInstance::misbehavingClientsAreClosed()
{
    QFETCH(QByteArray, sent);
    const QString name = freshName();
    bool received = false;
    SingleInstance running(kFolder, name);
    connect(&running, &SingleInstance::requested, this, [&received] { received = true; });
    QCOMPARE(running.start(Request::Start), SingleInstance::Start::Listening);

    QLocalSocket client;
    client.connectToServer(running.socketPath());
    QVERIFY(client.waitForConnected(2000));
    client.write(sent);
    client.flush();
    QTRY_COMPARE_WITH_TIMEOUT(client.state(), QLocalSocket::UnconnectedState, 6000);
    QVERIFY(!received);
    QTRY_COMPARE(running.openConnections(), 0);
    QCOMPARE(client.readAll(), QByteArray());
}

// The lock and the pipe of a running VELK: this user owns them, and only this user is let in.
void TestPipeInstance::namedObjectsAreThisUsersAlone()
{
    const QString user = thisUser();
    QVERIFY(!user.isEmpty());
    SingleInstance running(kFolder, freshName());
    QCOMPARE(running.start(Request::Start), SingleInstance::Start::Listening);

    HANDLE lock =
        OpenMutexW(READ_CONTROL, FALSE, reinterpret_cast<LPCWSTR>(running.lockPath().utf16()));
    QVERIFY(lock);
    const Security lockSecurity = securityOf(lock);
    CloseHandle(lock);
    QCOMPARE(lockSecurity.owner, user);
    QCOMPARE(lockSecurity.entries, QStringList{QStringLiteral("A;") + user});

    QLocalSocket client;
    client.connectToServer(running.socketPath());
    QVERIFY(client.waitForConnected(2000));
    const Security pipeSecurity = securityOf(reinterpret_cast<HANDLE>(client.socketDescriptor()));
    QVERIFY(!pipeSecurity.entries.isEmpty());
    for (const QString& entry : pipeSecurity.entries)
        QVERIFY2(entry == QStringLiteral("A;") + user || entry.startsWith(QLatin1String("D;")),
                 qPrintable(pipeSecurity.entries.join(u' ')));
}

void TestPipeInstance::ownerCheck_data()
{
    // The object's security descriptor in Windows' text form ("" for the one VELK makes), and
    // whether it counts as this user's.
    QTest::addColumn<QString>("descriptor");
    QTest::addColumn<bool>("mine");
    QTest::newRow("VELK's own") << "" << true;
    QTest::newRow("the system's, open to all") << "O:SYD:(A;;GA;;;WD)" << false;
    QTest::newRow("another user's, open to all")
        << "O:S-1-5-21-1000-2000-3000-1234D:(A;;GA;;;WD)" << false;
}

void TestPipeInstance::ownerCheck()
{
    QFETCH(QString, descriptor);
    QFETCH(bool, mine);
    const QString name = QStringLiteral("Local\\") + freshName();
    UserOnlySecurity own;
    HANDLE object =
        descriptor.isEmpty()
            ? CreateMutexW(own.attributes(), FALSE, reinterpret_cast<LPCWSTR>(name.utf16()))
            : mutexWith(name, reinterpret_cast<const wchar_t*>(descriptor.utf16()));
    if (!object && !descriptor.isEmpty())
        QSKIP("this system does not let a test make an object another owns");
    QVERIFY(object);
    QCOMPARE(ownedByThisUser(object), mine);
    CloseHandle(object);
}

void TestPipeInstance::lockOfAnotherUserIsReported_data()
{
    // How the mutex of VELK's name was made before VELK started.
    QTest::addColumn<QString>("descriptor");
    QTest::newRow("owned by another, open to all") << "O:SYD:(A;;GA;;;WD)";
    QTest::newRow("owned by another, closed to this user") << "O:SYD:(A;;GA;;;SY)";
}

// Another user's mutex of VELK's name is no running VELK: the start neither hands its request
// to nobody nor waits for a VELK that will never listen; it says what is in the way.
void TestPipeInstance::lockOfAnotherUserIsReported()
{
    QFETCH(QString, descriptor);
    const QString name = freshName();
    SingleInstance start(kFolder, name);
    HANDLE squatted =
        mutexWith(start.lockPath(), reinterpret_cast<const wchar_t*>(descriptor.utf16()));
    if (!squatted)
        QSKIP("this system does not let a test make an object another owns");
    QVERIFY(!start.takeLock());
    QCOMPARE(start.start(Request::Start), SingleInstance::Start::LockHeldByOther);
    SingleInstance request(kFolder, name);
    QCOMPARE(request.start(Request::Pause), SingleInstance::Start::LockHeldByOther);
    CloseHandle(squatted);
    // Once it is gone, VELK starts.
    SingleInstance later(kFolder, name);
    QCOMPARE(later.start(Request::Start), SingleInstance::Start::Listening);
}

QTEST_GUILESS_MAIN(TestPipeInstance)
#include "tst_pipe_instance.moc"
