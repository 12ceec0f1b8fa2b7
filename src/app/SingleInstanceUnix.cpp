#include "SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QLocalSocket>

#include <optional>

#include <fcntl.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <unistd.h>

// The Unix side of the single instance: a lock file and a socket in a private folder, and the
// kernel's word on who is at the other end of a connection.

namespace {

// The user at the other end of a connected local socket, as the kernel knows it.
std::optional<uid_t> peerUser(const QLocalSocket& socket)
{
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (::getsockopt(static_cast<int>(socket.socketDescriptor()), SOL_SOCKET, SO_PEERCRED,
                     &credentials, &size) != 0)
        return std::nullopt;
    return credentials.uid;
}

} // namespace

SingleInstance::SingleInstance(QString folder, QString key)
    : SingleInstance(std::move(folder), std::move(key), ::getuid(), Limits{})
{}

QString SingleInstance::socketPath() const
{
    return QDir(m_folder).filePath(m_key + QStringLiteral(".socket"));
}

QString SingleInstance::lockPath() const
{
    return QDir(m_folder).filePath(m_key + QStringLiteral(".lock"));
}

bool SingleInstance::takeLock()
{
    if (m_locked)
        return true;
    if (m_lock < 0) {
        // Close-on-exec: a program VELK starts (the manual's viewer) must not keep the lock
        // after VELK has ended.
        m_lock = ::open(QFile::encodeName(lockPath()).constData(),
                        O_RDWR | O_CREAT | O_CLOEXEC | O_NOFOLLOW, 0600);
        if (m_lock < 0)
            return false;
    }
    m_locked = ::flock(int(m_lock), LOCK_EX | LOCK_NB) == 0;
    return m_locked;
}

bool SingleInstance::listen()
{
    if (!m_locked)
        return false;
    // Whoever holds the lock owns the socket's name: what is there was left by a VELK that
    // ended without removing it.
    ::unlink(QFile::encodeName(socketPath()).constData());
    return m_server.listen(socketPath());
}

void SingleInstance::close()
{
    // Closing the server removes the socket file, before the lock lets a new VELK in.
    if (m_server.isListening())
        m_server.close();
    if (m_lock >= 0)
        ::close(int(m_lock));
    m_lock = -1;
    m_locked = false;
}

bool SingleInstance::canLock() const
{
    return m_lock >= 0;
}

bool SingleInstance::peerIsUser(QLocalSocket& socket, InstanceUser user, bool)
{
    return peerUser(socket) == user;
}
