#include "ui/shell/SingleInstance.h"

#include <QDir>
#include <QFile>
#include <QSocketNotifier>
#include <QTimer>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <optional>

#include <fcntl.h>
#include <poll.h>
#include <sys/file.h>
#include <sys/socket.h>
#include <sys/un.h>
#include <unistd.h>

// The Unix side of the single instance: a lock file and a socket in a private folder, and the
// kernel's word on who is at the other end of a connection. The socket is a plain Unix domain
// socket watched by the event loop; Qt's network module would cost the idle program more than
// everything else it does.

namespace {

// The running VELK answers "ok" or "unknown"; anything longer is not an answer.
constexpr qsizetype kMaxReply = 64;
// How long a start waits before it tries again to reach a VELK whose queue of connections is
// full for the moment.
constexpr int kBusyRetryMs = 10;
// Connections the kernel queues for the running VELK before it takes them: a burst of starts
// waits in the queue rather than being refused, and those beyond what is served are closed.
constexpr int kBacklog = 50;
// How long the running VELK stops accepting when it has no file descriptor left for one more.
constexpr int kNoDescriptorMs = 100;

// What is left of `deadline` as poll() takes it.
int remainingMs(const QDeadlineTimer& deadline)
{
    if (deadline.isForever())
        return -1;
    return static_cast<int>(std::clamp<qint64>(deadline.remainingTime(), 0, 60 * 60 * 1000));
}

// The user at the other end of a connected local socket, as the kernel knows it.
std::optional<uid_t> peerUser(int fd)
{
    ucred credentials{};
    socklen_t size = sizeof credentials;
    if (::getsockopt(fd, SOL_SOCKET, SO_PEERCRED, &credentials, &size) != 0)
        return std::nullopt;
    return credentials.uid;
}

// The socket's address; nothing when the path does not fit in one.
std::optional<sockaddr_un> addressOf(const QString& path)
{
    sockaddr_un address{};
    address.sun_family = AF_UNIX;
    const QByteArray name = QFile::encodeName(path);
    if (name.isEmpty() || name.size() >= qsizetype(sizeof address.sun_path))
        return std::nullopt;
    std::memcpy(address.sun_path, name.constData(), name.size());
    return address;
}

// Waits until `fd` is ready for `events`, at most until `deadline`.
bool waitFor(int fd, short events, const QDeadlineTimer& deadline)
{
    for (;;) {
        pollfd entry{fd, events, 0};
        const int ready = ::poll(&entry, 1, remainingMs(deadline));
        if (ready > 0)
            return true;
        if (ready == 0 || errno != EINTR)
            return false;
    }
}

// Closes the file descriptor it holds when it goes.
class Descriptor {
public:
    explicit Descriptor(int fd)
        : m_fd(fd)
    {}
    ~Descriptor()
    {
        if (m_fd >= 0)
            ::close(m_fd);
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int get() const { return m_fd; }

private:
    int m_fd;
};

// A later start's connection: a non-blocking socket the event loop watches for bytes.
class UnixConnection : public InstanceConnection {
public:
    explicit UnixConnection(int fd)
        : m_fd(fd)
        , m_notifier(fd, QSocketNotifier::Read)
    {
        connect(&m_notifier, &QSocketNotifier::activated, this, &InstanceConnection::readable);
    }
    ~UnixConnection() override
    {
        m_notifier.setEnabled(false);
        ::close(m_fd);
    }

    QByteArray read(qsizetype most) override
    {
        if (m_ended || most <= 0)
            return {};
        QByteArray piece(most, Qt::Uninitialized);
        ssize_t got = -1;
        do
            got = ::recv(m_fd, piece.data(), size_t(most), 0);
        while (got < 0 && errno == EINTR);
        if (got > 0) {
            piece.truncate(got);
            return piece;
        }
        // An end of the stream, or an error that no later read will mend: the notifier would
        // only fire again and again.
        if (got == 0 || (errno != EAGAIN && errno != EWOULDBLOCK)) {
            m_ended = true;
            m_notifier.setEnabled(false);
        }
        return {};
    }

    bool ended() const override { return m_ended; }

    void answer(const QByteArray& reply) override
    {
        // A few bytes on a fresh connection: the socket's buffer takes them at once.
        ssize_t sent = -1;
        do
            sent = ::send(m_fd, reply.constData(), size_t(reply.size()), MSG_NOSIGNAL);
        while (sent < 0 && errno == EINTR);
        ::shutdown(m_fd, SHUT_RDWR);
        m_ended = true;
        m_notifier.setEnabled(false);
        deleteLater();
    }

private:
    int m_fd;
    QSocketNotifier m_notifier;
    bool m_ended = false;
};

} // namespace

// The listening socket, watched by the event loop.
class SingleInstance::Listener : public QObject {
public:
    Listener(SingleInstance& instance, int fd, QString path)
        : QObject(&instance)
        , m_instance(instance)
        , m_fd(fd)
        , m_path(std::move(path))
        , m_notifier(fd, QSocketNotifier::Read)
    {
        connect(&m_notifier, &QSocketNotifier::activated, this, &Listener::accept);
    }

    ~Listener() override
    {
        m_notifier.setEnabled(false);
        // The socket's name goes before the lock lets a new VELK in.
        ::unlink(QFile::encodeName(m_path).constData());
        ::close(m_fd);
    }

private:
    void accept()
    {
        for (;;) {
            const int fd = ::accept4(m_fd, nullptr, nullptr, SOCK_NONBLOCK | SOCK_CLOEXEC);
            if (fd < 0) {
                if (errno == EINTR || errno == ECONNABORTED)
                    continue;
                if (errno == EMFILE || errno == ENFILE || errno == ENOBUFS || errno == ENOMEM) {
                    // The pending connection stays queued and would wake the loop at once
                    // again: wait a little for descriptors to come free.
                    m_notifier.setEnabled(false);
                    QTimer::singleShot(kNoDescriptorMs, this,
                                       [this] { m_notifier.setEnabled(true); });
                }
                return;
            }
            if (peerUser(fd) != m_instance.m_user) {
                ::close(fd);
                continue;
            }
            m_instance.serve(new UnixConnection(fd));
        }
    }

    SingleInstance& m_instance;
    int m_fd;
    QString m_path;
    QSocketNotifier m_notifier;
};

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
    if (!m_locked || m_listener)
        return m_listener != nullptr;
    const std::optional<sockaddr_un> address = addressOf(socketPath());
    if (!address)
        return false;
    // Whoever holds the lock owns the socket's name: what is there was left by a VELK that
    // ended without removing it.
    ::unlink(address->sun_path);
    const int fd = ::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0);
    if (fd < 0)
        return false;
    if (::bind(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0 ||
        ::listen(fd, kBacklog) != 0) {
        ::close(fd);
        return false;
    }
    m_listener = new Listener(*this, fd, socketPath());
    return true;
}

void SingleInstance::close()
{
    delete m_listener;
    m_listener = nullptr;
    if (m_lock >= 0)
        ::close(int(m_lock));
    m_lock = -1;
    m_locked = false;
}

bool SingleInstance::canLock() const
{
    return m_lock >= 0;
}

bool SingleInstance::lockHeldByAnotherUser() const
{
    // The lock file is in a folder private to this user (InstanceFolder).
    return false;
}

SingleInstance::Handover SingleInstance::handOver(const QString& path, Request request,
                                                  QDeadlineTimer deadline, InstanceUser user)
{
    const std::optional<sockaddr_un> address = addressOf(path);
    if (!address)
        return Handover::NoneRunning;
    const Descriptor socket(::socket(AF_UNIX, SOCK_STREAM | SOCK_NONBLOCK | SOCK_CLOEXEC, 0));
    const int fd = socket.get();
    if (fd < 0)
        return Handover::NoneRunning;
    // A Unix socket connects at once, is refused, or finds the listener's queue full for the
    // moment; only the last is worth another try.
    while (::connect(fd, reinterpret_cast<const sockaddr*>(&*address), sizeof *address) != 0) {
        if (errno == EINTR)
            continue;
        if (errno != EAGAIN || deadline.hasExpired())
            return Handover::NoneRunning;
        ::usleep(kBusyRetryMs * 1000);
    }
    if (peerUser(fd) != user)
        return Handover::Failed;

    const QByteArray line = requestWireName(request).toUtf8() + '\n';
    qsizetype written = 0;
    while (written < line.size()) {
        const ssize_t sent =
            ::send(fd, line.constData() + written, size_t(line.size() - written), MSG_NOSIGNAL);
        if (sent > 0) {
            written += sent;
            continue;
        }
        if (sent < 0 && errno == EINTR)
            continue;
        if (sent < 0 && (errno == EAGAIN || errno == EWOULDBLOCK) && waitFor(fd, POLLOUT, deadline))
            continue;
        return Handover::Failed;
    }

    // The running VELK answers once it has taken the request; until then this process stays,
    // so that a launcher sees the request through.
    QByteArray reply;
    while (!reply.contains('\n')) {
        if (reply.size() > kMaxReply || !waitFor(fd, POLLIN, deadline))
            return Handover::Failed;
        char piece[kMaxReply + 1];
        const ssize_t got = ::recv(fd, piece, sizeof piece - size_t(reply.size()), 0);
        if (got == 0)
            return Handover::Failed;
        if (got < 0) {
            if (errno == EINTR || errno == EAGAIN || errno == EWOULDBLOCK)
                continue;
            return Handover::Failed;
        }
        reply.append(piece, got);
    }
    return reply.left(reply.indexOf('\n')).trimmed() == "ok" ? Handover::Delivered
                                                             : Handover::Failed;
}
