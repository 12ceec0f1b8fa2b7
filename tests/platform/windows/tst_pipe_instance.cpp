// The single instance on Windows: one VELK per pipe name however the starts fall, requests
// handed over and answered, and what the pipe bears of a client that misbehaves.
#include "ui/shell/SingleInstance.h"

#include <QLocalSocket>
#include <QUuid>
#include <QtTest>

#include <atomic>
#include <thread>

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

QTEST_GUILESS_MAIN(TestPipeInstance)
#include "tst_pipe_instance.moc"
