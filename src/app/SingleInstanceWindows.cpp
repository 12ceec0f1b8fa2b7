#include "SingleInstance.h"

#include <QDeadlineTimer>
#include <QLocalSocket>
#include <QPointer>
#include <QThread>
#include <QTimer>

#include <windows.h>

#include <sddl.h>

#include <algorithm>
#include <vector>

// On Windows the socket is a named pipe, \\.\pipe\velk-<user's SID>-<session>, which Qt gives a
// security descriptor that lets only this user open it. Pipes share one name space across the
// machine and several servers may open instances of one name, so the pipe alone cannot say
// that a VELK runs: a mutex in the session's own name space does. The VELK that made it holds
// it for its whole run, and Windows releases it when the process ends, however it ends, so no
// crashed VELK can leave anything behind. Both ends ask Windows who runs the other end.

namespace {

// The whole exchange of a later start: connecting, sending, and the answer.
constexpr int kWaitMs = 5000;
// How long a start waits before it asks again for a VELK that holds the lock but does not
// listen yet.
constexpr int kRetryMs = 20;
// A request is one word; a line longer than this is not read on.
constexpr qint64 kMaxLine = 64;
// The running VELK answers "ok" or "unknown"; anything longer is not an answer.
constexpr qint64 kMaxReply = 64;
// A connection that has not sent its line by then is closed.
constexpr int kIdleMs = 2000;
// Connections served at once; more are closed as they come.
constexpr int kMaxConnections = 8;

// The token's user, as a copy of its TOKEN_USER record; empty when it cannot be read.
std::vector<char> processUser(HANDLE process)
{
    HANDLE token = nullptr;
    if (!OpenProcessToken(process, TOKEN_QUERY, &token))
        return {};
    DWORD size = 0;
    GetTokenInformation(token, TokenUser, nullptr, 0, &size);
    std::vector<char> user(size);
    const bool read = size > 0 && GetTokenInformation(token, TokenUser, user.data(), size, &size);
    CloseHandle(token);
    return read ? user : std::vector<char>{};
}

PSID sidOf(std::vector<char>& user)
{
    return reinterpret_cast<TOKEN_USER*>(user.data())->User.Sid;
}

QString currentUserSid()
{
    std::vector<char> user = processUser(GetCurrentProcess());
    wchar_t* text = nullptr;
    if (user.empty() || !ConvertSidToStringSidW(sidOf(user), &text))
        return QStringLiteral("unknown");
    const QString sid = QString::fromWCharArray(text);
    LocalFree(text);
    return sid;
}

DWORD sessionOf(DWORD processId)
{
    DWORD session = 0;
    return ProcessIdToSessionId(processId, &session) ? session : DWORD(-1);
}

// Whether the process at the other end of a connected pipe runs as this user in this session.
bool peerIsThisUser(QLocalSocket& socket, bool peerIsServer)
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
    std::vector<char> self = processUser(GetCurrentProcess());
    return !peer.empty() && !self.empty() && EqualSid(sidOf(peer), sidOf(self));
}

// "Local\" is the name space of the current session.
std::wstring mutexName(const QString& path)
{
    return (QStringLiteral("Local\\") + path).toStdWString();
}

bool lockHeld(const QString& path)
{
    HANDLE mutex = OpenMutexW(SYNCHRONIZE, FALSE, mutexName(path).c_str());
    if (mutex) {
        CloseHandle(mutex);
        return true;
    }
    // A mutex of that name that this user may not open is held all the same.
    return GetLastError() == ERROR_ACCESS_DENIED;
}

// Holds the lock for as long as it lives, as a child of the instance.
class InstanceLock : public QObject {
public:
    InstanceLock(HANDLE mutex, QObject* parent)
        : QObject(parent)
        , m_mutex(mutex)
    {}
    ~InstanceLock() override { CloseHandle(m_mutex); }

private:
    HANDLE m_mutex;
};

int remainingMs(const QDeadlineTimer& deadline)
{
    return int(std::clamp<qint64>(deadline.remainingTime(), 0, kWaitMs));
}

void drop(QLocalSocket* socket)
{
    socket->abort();
    socket->deleteLater();
}

} // namespace

QString SingleInstance::socketPath()
{
    return QStringLiteral("velk-%1-%2").arg(currentUserSid()).arg(sessionOf(GetCurrentProcessId()));
}

SingleInstance::Handover SingleInstance::handOver(const QString& path, Request request)
{
    const QDeadlineTimer deadline(kWaitMs);
    QLocalSocket socket;
    // A VELK that holds the lock but does not listen yet is starting up: its pipe comes soon.
    for (;;) {
        socket.connectToServer(path);
        if (socket.waitForConnected(remainingMs(deadline)))
            break;
        socket.abort();
        if (!lockHeld(path))
            return Handover::NoneRunning;
        if (deadline.hasExpired())
            return Handover::Failed;
        QThread::msleep(kRetryMs);
    }
    if (!peerIsThisUser(socket, true))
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

SingleInstance::SingleInstance(std::function<void(Request)> onRequest, QObject* parent)
    : QObject(parent)
    , m_onRequest(std::move(onRequest))
{
    m_server.setMaxPendingConnections(kMaxConnections);
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server.nextPendingConnection()) {
            const qsizetype open = m_server.findChildren<QLocalSocket*>().size() - 1;
            if (open >= kMaxConnections || !peerIsThisUser(*socket, false)) {
                drop(socket);
                continue;
            }
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            // Qt reads no more from the pipe than one request can be.
            socket->setReadBufferSize(kMaxLine + 1);
            auto* idle = new QTimer(socket);
            idle->setSingleShot(true);
            connect(idle, &QTimer::timeout, socket, [socket] { drop(socket); });
            idle->start(kIdleMs);
            connect(socket, &QLocalSocket::readyRead, this,
                    [this, socket] { readRequest(socket); });
            if (socket->bytesAvailable() > 0)
                readRequest(socket);
        }
    });
}

SingleInstance::~SingleInstance()
{
    close();
}

bool SingleInstance::listen(const QString& path)
{
    HANDLE mutex = CreateMutexW(nullptr, FALSE, mutexName(path).c_str());
    if (!mutex)
        return false;
    if (GetLastError() == ERROR_ALREADY_EXISTS) {
        CloseHandle(mutex);
        return false;
    }
    new InstanceLock(mutex, this);
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    if (m_server.listen(path))
        return true;
    close();
    return false;
}

void SingleInstance::close()
{
    if (m_server.isListening())
        m_server.close();
    delete findChild<InstanceLock*>(QString(), Qt::FindDirectChildrenOnly);
}

void SingleInstance::readRequest(QLocalSocket* socket)
{
    if (!socket->canReadLine()) {
        if (socket->bytesAvailable() > kMaxLine)
            drop(socket);
        return;
    }
    const QByteArray line = socket->readLine(kMaxLine + 1);
    if (!line.endsWith('\n')) {
        drop(socket);
        return;
    }
    disconnect(socket, &QLocalSocket::readyRead, this, nullptr);
    const std::optional<Request> request = requestFromWireName(QString::fromUtf8(line.trimmed()));
    socket->write(request ? "ok\n" : "unknown\n");
    // Written now: acting on the request may end the program before the loop would write it.
    socket->flush();
    socket->disconnectFromServer();
    if (request)
        m_onRequest(*request);
}
