// The single instance on Windows: one VELK per pipe name however the starts fall, requests
// handed over and answered, and what the pipe bears of a client that misbehaves.
#include "app/SingleInstance.h"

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
    void noneRunningIsToldAtOnce();
    void misbehavingClientsAreClosed_data();
    void misbehavingClientsAreClosed();

private:
    // A new UUID on each call gives every test a pipe name of its own, so no test meets another's
    // instance under the same name.
    static QString freshName()
    {
        return QStringLiteral("velk-test-") + QUuid::createUuid().toString(QUuid::WithoutBraces);
    }
};

void TestPipeInstance::oneListensPerName()
{
    const QString name = freshName();
    SingleInstance first([](Request) {});
    SingleInstance second([](Request) {});
    // The second listen under the same name must fail while the first still holds it, and must
    // succeed once the first has closed.
    QVERIFY(first.listen(name));
    QVERIFY2(!second.listen(name), "a second instance under the same name");
    // Once the first has closed (Exit), a new start becomes VELK.
    first.close();
    QVERIFY(second.listen(name));
}

void TestPipeInstance::requestsAreHandedOverAndAnswered_data()
{
    // line is what the client writes, answer is what it must read back, and taken is whether the
    // request reaches the callback.
    QTest::addColumn<QByteArray>("line");
    QTest::addColumn<QByteArray>("answer");
    QTest::addColumn<bool>("taken");
    QTest::newRow("a request") << QByteArray("about\n") << QByteArray("ok\n") << true;
    // A word the instance does not know is answered with unknown and is never passed to the
    // callback.
    QTest::newRow("an unknown word") << QByteArray("format-disk\n") << QByteArray("unknown\n")
                                     << false;
}

void TestPipeInstance::requestsAreHandedOverAndAnswered()
{
    QFETCH(QByteArray, line);
    QFETCH(QByteArray, answer);
    QFETCH(bool, taken);
    const QString name = freshName();
    std::optional<Request> received;
    SingleInstance running([&received](Request request) { received = request; });
    QVERIFY(running.listen(name));

    QLocalSocket client;
    client.connectToServer(name);
    QVERIFY(client.waitForConnected(2000));
    client.write(line);
    // The wait ends on an answer or on a closed pipe, so a client closed without an answer fails
    // the compare below.
    QTRY_VERIFY(client.bytesAvailable() > 0 || client.state() != QLocalSocket::ConnectedState);
    QCOMPARE(client.readAll(), answer);
    QCOMPARE(received.has_value(), taken);
    if (taken)
        QCOMPARE(*received, Request::About);

    // A later start, blocking in its own thread, as the program's start does.
    std::atomic<int> outcome{-1};
    // handOver blocks until it has an outcome, so it runs in its own thread while QTRY_VERIFY
    // turns this thread's event loop for the running instance. The outcome is kept as an int, and
    // -1 means not yet done.
    std::thread start([&] { outcome = int(SingleInstance::handOver(name, Request::Pause)); });
    QTRY_VERIFY(outcome != -1);
    start.join();
    QCOMPARE(SingleInstance::Handover(outcome.load()), SingleInstance::Handover::Delivered);
    QCOMPARE(*received, Request::Pause);
}

void TestPipeInstance::noneRunningIsToldAtOnce()
{
    QElapsedTimer timer;
    timer.start();
    // With a fresh name no instance can be running, so NoneRunning must come back within two
    // seconds.
    QCOMPARE(SingleInstance::handOver(freshName(), Request::Start),
             SingleInstance::Handover::NoneRunning);
    QVERIFY2(timer.elapsed() < 2000, "no wait when no VELK holds the lock");
}

void TestPipeInstance::misbehavingClientsAreClosed_data()
{
    QTest::addColumn<QByteArray>("sent");
    // 100000 bytes with no line end, far longer than any request word.
    QTest::newRow("a line longer than a word") << QByteArray(100000, 'x');
    QTest::newRow("nothing at all") << QByteArray();
}

void TestPipeInstance::misbehavingClientsAreClosed()
{
    QFETCH(QByteArray, sent);
    const QString name = freshName();
    bool received = false;
    SingleInstance running([&received](Request) { received = true; });
    QVERIFY(running.listen(name));

    QLocalSocket client;
    client.connectToServer(name);
    QVERIFY(client.waitForConnected(2000));
    client.write(sent);
    client.flush();
    // Six seconds leaves room for a client that is closed only after waiting, as one that sends
    // nothing would be.
    QTRY_COMPARE_WITH_TIMEOUT(client.state(), QLocalSocket::UnconnectedState, 6000);
    // Neither case may reach the callback or be sent any answer.
    QVERIFY(!received);
    QCOMPARE(client.readAll(), QByteArray());
}

QTEST_GUILESS_MAIN(TestPipeInstance)
#include "tst_pipe_instance.moc"
