#include "SingleInstance.h"

#include "core/requests/RequestReader.h"

// The lock, the socket and the identity of the other end are the system's:
// SingleInstanceUnix.cpp, SingleInstanceWindows.cpp.

#include <QThread>
#include <QTimer>

#include <memory>
#include <optional>

namespace {

// How long a start waits before it asks again for a VELK that holds the lock but does not
// listen yet.
constexpr int kRetryMs = 20;

} // namespace

SingleInstance::SingleInstance(QString folder, QString key, InstanceUser user, Limits limits)
    : m_folder(std::move(folder))
    , m_key(std::move(key))
    , m_user(user)
    , m_limits(limits)
{}

SingleInstance::~SingleInstance()
{
    close();
    // The connections still being served end here, while this object can count them down.
    qDeleteAll(findChildren<InstanceConnection*>(Qt::FindDirectChildrenOnly));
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
        // Waiting would not help: that user's program holds it for as long as it runs.
        if (lockHeldByAnotherUser())
            return Start::LockHeldByOther;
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

void SingleInstance::serve(InstanceConnection* connection)
{
    connection->setParent(this);
    if (m_open >= m_limits.connections) {
        delete connection;
        return;
    }
    ++m_open;
    connect(connection, &QObject::destroyed, this, [this] { --m_open; });

    auto* idle = new QTimer(connection);
    idle->setSingleShot(true);
    connect(idle, &QTimer::timeout, connection, &QObject::deleteLater);
    idle->start(m_limits.idleMs);

    auto reader = std::make_shared<RequestReader>();
    connect(connection, &InstanceConnection::readable, this,
            [this, connection, reader] { read(connection, *reader); });
    read(connection, *reader);
}

void SingleInstance::read(InstanceConnection* connection, RequestReader& reader)
{
    while (reader.state() == RequestReader::State::Reading) {
        const QByteArray piece = connection->read(reader.wanted());
        if (piece.isEmpty())
            break;
        reader.take(piece);
    }
    switch (reader.state()) {
    case RequestReader::State::Reading:
        // A start that hung up before its line end has asked nothing.
        if (connection->ended())
            connection->deleteLater();
        return;
    case RequestReader::State::TooLong:
        connection->deleteLater();
        return;
    case RequestReader::State::Done:
        break;
    }
    disconnect(connection, &InstanceConnection::readable, this, nullptr);
    const std::optional<Request> request = reader.request();
    connection->answer(request ? "ok\n" : "unknown\n");
    if (request) {
        QMetaObject::invokeMethod(
            this, [this, taken = *request] { emit requested(taken); }, Qt::QueuedConnection);
    }
}
