#include "Platform.h"
#include "SingleInstance.h"

#include <QLocalSocket>

#include <windows.h>

#include <sddl.h>

#include <vector>

// The Windows side of the single instance. The socket is a named pipe,
// \\.\pipe\velk-<user's SID>-<session>, which Qt gives a security descriptor that lets only
// this user open it. Pipe names are shared by the whole machine and several servers may open
// instances of one name, so the pipe cannot be the lock: a mutex of the same name in the
// session's own name space ("Local\") is. Windows releases it when the process ends, however
// it ends, so a crashed VELK leaves nothing behind. Both ends ask Windows who runs the other.

namespace {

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

DWORD sessionOf(DWORD processId)
{
    DWORD session = 0;
    return ProcessIdToSessionId(processId, &session) ? session : DWORD(-1);
}

} // namespace

InstancePlace instancePlace()
{
    QString sid = QStringLiteral("unknown");
    std::vector<char> user = processUser(GetCurrentProcess());
    wchar_t* text = nullptr;
    if (!user.empty() && ConvertSidToStringSidW(sidOf(user), &text)) {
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
    HANDLE mutex = CreateMutexW(nullptr, FALSE, reinterpret_cast<LPCWSTR>(lockPath().utf16()));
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
    if (!m_locked)
        return false;
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    return m_server.listen(socketPath());
}

void SingleInstance::close()
{
    if (m_server.isListening())
        m_server.close();
    if (m_locked)
        CloseHandle(reinterpret_cast<HANDLE>(m_lock));
    m_lock = -1;
    m_locked = false;
}

bool SingleInstance::canLock() const
{
    return true;
}

bool SingleInstance::peerIsUser(QLocalSocket& socket, InstanceUser, bool peerIsServer)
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
