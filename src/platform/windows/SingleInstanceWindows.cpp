#include "core/requests/RequestReader.h"
#include "platform/windows/UserObjects.h"
#include "ui/shell/Platform.h"
#include "ui/shell/SingleInstance.h"

#include <QLocalServer>
#include <QLocalSocket>

#include <algorithm>

#include <windows.h>

#include <sddl.h>

#include <vector>

// The Windows side of the single instance. The socket is a named pipe,
// \\.\pipe\velk-<user's SID>-<session>, which Qt gives a security descriptor that lets only
// this user open it. Pipe names are shared by the whole machine and several servers may open
// instances of one name, so the pipe cannot be the lock: a mutex of the same name in the
// session's own name space ("Local\") is. Windows releases it when the process ends, however
// it ends, so a crashed VELK leaves nothing behind. Both ends ask Windows who runs the other.
// The mutex is this user's alone (UserObjects.h); one of that name that another user made
// first is not taken for a running VELK, and the start says so.

namespace {

DWORD sessionOf(DWORD processId)
{
    DWORD session = 0;
    return ProcessIdToSessionId(processId, &session) ? session : DWORD(-1);
}

// The running VELK answers "ok" or "unknown"; anything longer is not an answer.
constexpr qsizetype kMaxReply = 64;

int remainingMs(const QDeadlineTimer& deadline)
{
    return static_cast<int>(std::clamp<qint64>(deadline.remainingTime(), 0, 60 * 60 * 1000));
}

// Whether the other end of a connection runs as this process's user, in this session.
bool peerIsUser(QLocalSocket& socket, bool peerIsServer)
{
    const auto pipe = reinterpret_cast<HANDLE>(socket.socketDescriptor());
    ULONG processId = 0;
    const BOOL known = peerIsServer ? GetNamedPipeServerProcessId(pipe, &processId)
                                    : GetNamedPipeClientProcessId(pipe, &processId);
    if (!known || sessionOf(processId) != sessionOf(GetCurrentProcessId()))
        return false;
    HANDLE process = OpenProcess(PROCESS_QUERY_LIMITED_INFORMATION, FALSE, processId);
    if (!process)
        return false;
    std::vector<char> peer = processUser(process);
    CloseHandle(process);
    return !peer.empty() && isThisUser(peer.data());
}

// A later start's connection: one instance of the pipe, as Qt's local socket.
class PipeConnection : public InstanceConnection {
public:
    explicit PipeConnection(QLocalSocket* socket)
        : m_socket(socket)
    {
        m_socket->setParent(this);
        // Qt reads no more from the pipe than one request can be.
        m_socket->setReadBufferSize(RequestReader::kMaxLine + 1);
        connect(m_socket, &QLocalSocket::readyRead, this, &InstanceConnection::readable);
        connect(m_socket, &QLocalSocket::disconnected, this, &InstanceConnection::readable);
    }
    ~PipeConnection() override
    {
        disconnect(m_socket, nullptr, this, nullptr);
        m_socket->abort();
    }

    QByteArray read(qsizetype most) override { return m_socket->read(most); }
    bool ended() const override
    {
        return m_socket->state() != QLocalSocket::ConnectedState && m_socket->bytesAvailable() == 0;
    }
    void answer(const QByteArray& reply) override
    {
        disconnect(m_socket, nullptr, this, nullptr);
        m_socket->write(reply);
        m_socket->flush();
        // The pipe closes once the reply is out; aborted before, it would lose it.
        connect(m_socket, &QLocalSocket::disconnected, this, &QObject::deleteLater);
        m_socket->disconnectFromServer();
        if (m_socket->state() == QLocalSocket::UnconnectedState)
            deleteLater();
    }

private:
    QLocalSocket* m_socket;
};

} // namespace

// The pipe's listening end, as Qt's local server.
class SingleInstance::Listener : public QObject {
public:
    explicit Listener(SingleInstance& instance)
        : QObject(&instance)
        , m_instance(instance)
    {
        m_server.setMaxPendingConnections(instance.m_limits.connections);
        m_server.setSocketOptions(QLocalServer::UserAccessOption);
        connect(&m_server, &QLocalServer::newConnection, this, &Listener::accept);
    }

    bool listen(const QString& name) { return m_server.listen(name); }

private:
    void accept()
    {
        while (QLocalSocket* socket = m_server.nextPendingConnection()) {
            if (!peerIsUser(*socket, false)) {
                socket->abort();
                socket->deleteLater();
                continue;
            }
            m_instance.serve(new PipeConnection(socket));
        }
    }

    SingleInstance& m_instance;
    QLocalServer m_server;
};

InstancePlace instancePlace()
{
    QString sid = QStringLiteral("unknown");
    std::vector<char> user = processUser(GetCurrentProcess());
    wchar_t* text = nullptr;
    if (!user.empty() && ConvertSidToStringSidW(user.data(), &text)) {
        sid = QString::fromWCharArray(text);
        LocalFree(text);
    }
    // Pipes have no folder: their name space stands in for it.
    return {QStringLiteral("\\\\.\\pipe"),
            QStringLiteral("velk-%1-%2").arg(sid).arg(sessionOf(GetCurrentProcessId())), QString()};
}

SingleInstance::SingleInstance(QString folder, QString key)
    : SingleInstance(std::move(folder), std::move(key), 0, Limits{})
{}

QString SingleInstance::socketPath() const
{
    return QStringLiteral("\\\\.\\pipe\\") + m_key;
}

QString SingleInstance::lockPath() const
{
    return QStringLiteral("Local\\") + m_key;
}

bool SingleInstance::takeLock()
{
    if (m_locked)
        return true;
    UserOnlySecurity security;
    if (!security.attributes())
        return false;
    HANDLE mutex =
        CreateMutexW(security.attributes(), FALSE, reinterpret_cast<LPCWSTR>(lockPath().utf16()));
    if (!mutex)
        return false;
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(mutex);
        return false;
    }
    m_lock = reinterpret_cast<qintptr>(mutex);
    m_locked = true;
    return true;
}

bool SingleInstance::listen()
{
    if (!m_locked || m_listener)
        return m_listener != nullptr;
    auto* listener = new Listener(*this);
    if (!listener->listen(socketPath())) {
        delete listener;
        return false;
    }
    m_listener = listener;
    return true;
}

void SingleInstance::close()
{
    delete m_listener;
    m_listener = nullptr;
    if (m_locked)
        CloseHandle(reinterpret_cast<HANDLE>(m_lock));
    m_lock = -1;
    m_locked = false;
}

bool SingleInstance::canLock() const
{
    return true;
}

bool SingleInstance::lockHeldByAnotherUser() const
{
    HANDLE mutex = OpenMutexW(READ_CONTROL, FALSE, reinterpret_cast<LPCWSTR>(lockPath().utf16()));
    // This user's VELK gives this user all access to its mutex: a refusal means another's.
    if (!mutex)
        return GetLastError() == ERROR_ACCESS_DENIED;
    const bool mine = ownedByThisUser(mutex);
    CloseHandle(mutex);
    return !mine;
}

SingleInstance::Handover SingleInstance::handOver(const QString& path, Request request,
                                                  QDeadlineTimer deadline, InstanceUser)
{
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(remainingMs(deadline)))
        return Handover::NoneRunning;
    if (!peerIsUser(socket, true))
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
