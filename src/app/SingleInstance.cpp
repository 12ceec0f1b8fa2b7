#include "SingleInstance.h"

#include "RequestReader.h"

// The lock, the socket and the identity of the other end are the system's:
// SingleInstanceUnix.cpp, SingleInstanceWindows.cpp.

#include <QLocalSocket>
#include <QThread>
#include <QTimer>

#include <algorithm>
#include <memory>
#include <optional>

namespace {

// The running VELK answers "ok" or "unknown"; anything longer is not an answer.
constexpr qsizetype kMaxReply = 64;
// How long a start waits before it asks again for a VELK that holds the lock but does not
// listen yet.
constexpr int kRetryMs = 20;

int remainingMs(const QDeadlineTimer& deadline)
{
    return static_cast<int>(std::clamp<qint64>(deadline.remainingTime(), 0, 60 * 60 * 1000));
}

void drop(QLocalSocket* socket)
{
    socket->abort();
    socket->deleteLater();
}

} // namespace

SingleInstance::SingleInstance(QString folder, QString key, InstanceUser user, Limits limits)
    : m_folder(std::move(folder))
    , m_key(std::move(key))
    , m_user(user)
    , m_limits(limits)
{
    m_server.setMaxPendingConnections(m_limits.connections);
    connect(&m_server, &QLocalServer::newConnection, this, &SingleInstance::acceptConnections);
}

SingleInstance::~SingleInstance()
{
    close();
    // The connections still being served go with the server; they must not count down here.
    for (QLocalSocket* socket : m_server.findChildren<QLocalSocket*>())
        disconnect(socket, nullptr, this, nullptr);
}

SingleInstance::Start SingleInstance::start(Request request, int timeoutMs)
{
    if (m_folder.isEmpty())
        return Start::NoFolder;
    const QDeadlineTimer deadline(timeoutMs);
    for (;;) {
        if (takeLock()) {
            // Nothing runs that a quit could end: this start ends too, and must not be the
            // VELK that another start at the same moment hands its request to.
            if (request == Request::Quit) {
                close();
                return Start::NoneToQuit;
            }
            return listen() ? Start::Listening : Start::CannotListen;
        }
        const bool lockable = canLock();
        switch (handOver(socketPath(), request, deadline, m_user)) {
        case Handover::Delivered:
            return Start::HandedOver;
        case Handover::Failed:
            return Start::NotTaken;
        case Handover::NoneRunning:
            break;
        }
        // Without a lock file nothing tells a VELK that starts from none at all.
        if (!lockable)
            return Start::CannotListen;
        if (deadline.hasExpired())
            return Start::NotTaken;
        QThread::msleep(kRetryMs);
    }
}

void SingleInstance::acceptConnections()
{
    while (QLocalSocket* socket = m_server.nextPendingConnection()) {
        if (m_open >= m_limits.connections || !peerIsUser(*socket, m_user, false)) {
            drop(socket);
            continue;
        }
        serve(socket);
    }
}

void SingleInstance::serve(QLocalSocket* socket)
{
    ++m_open;
    connect(socket, &QObject::destroyed, this, [this] { --m_open; });
    connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
    // Qt reads no more from the kernel than one request can be.
    socket->setReadBufferSize(RequestReader::kMaxLine + 1);

    auto* idle = new QTimer(socket);
    idle->setSingleShot(true);
    connect(idle, &QTimer::timeout, socket, [socket] { drop(socket); });
    idle->start(m_limits.idleMs);

    auto reader = std::make_shared<RequestReader>();
    connect(socket, &QLocalSocket::readyRead, this,
            [this, socket, reader] { read(socket, *reader); });
    if (socket->bytesAvailable() > 0)
        read(socket, *reader);
}

void SingleInstance::read(QLocalSocket* socket, RequestReader& reader)
{
    while (reader.state() == RequestReader::State::Reading) {
        const QByteArray piece = socket->read(reader.wanted());
        if (piece.isEmpty())
            break;
        reader.take(piece);
    }
    switch (reader.state()) {
    case RequestReader::State::Reading:
        return;
    case RequestReader::State::TooLong:
        drop(socket);
        return;
    case RequestReader::State::Done:
        break;
    }
    disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
    const std::optional<Request> request = reader.request();
    socket->write(request ? "ok\n" : "unknown\n");
    // Written now: acting on the request may end the program before the loop would write it.
    socket->flush();
    socket->disconnectFromServer();
    if (request) {
        QMetaObject::invokeMethod(
            this, [this, taken = *request] { emit requested(taken); }, Qt::QueuedConnection);
    }
}

SingleInstance::Handover SingleInstance::handOver(const QString& path, Request request,
                                                  QDeadlineTimer deadline, InstanceUser user)
{
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(remainingMs(deadline)))
        return Handover::NoneRunning;
    if (!peerIsUser(socket, user, true))
        return Handover::Failed;
    socket.write(requestWireName(request).toUtf8() + '\n');
    if (!socket.waitForBytesWritten(remainingMs(deadline)))
        return Handover::Failed;
    // The running VELK answers once it has taken the request; until then this process stays,
    // so that a launcher sees the request through.
    QByteArray reply;
    while (!reply.contains('\n')) {
        if (reply.size() > kMaxReply)
            return Handover::Failed;
        if (socket.bytesAvailable() == 0 && !socket.waitForReadyRead(remainingMs(deadline)))
            return Handover::Failed;
        reply += socket.read(kMaxReply + 1 - reply.size());
    }
    return reply.left(reply.indexOf('\n')).trimmed() == "ok" ? Handover::Delivered
                                                             : Handover::Failed;
}
