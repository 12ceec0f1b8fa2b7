#pragma once

#include "core/requests/CommandLine.h"

#include <QByteArray>
#include <QDeadlineTimer>
#include <QObject>
#include <QString>

class RequestReader;

// The user a VELK runs as, by the system's number (the uid on Unix). On Windows both ends of
// the pipe compare their security identifiers instead, and the number is not used.
using InstanceUser = unsigned int;

// One later start's connection to the running VELK, as the system carries it (a Unix socket,
// a Windows pipe), its other end already found to be this user. Deleting it hangs up.
class InstanceConnection : public QObject {
    Q_OBJECT

public:
    using QObject::QObject;

    // Up to `most` of the bytes that have come; empty when none wait.
    virtual QByteArray read(qsizetype most) = 0;
    // Whether the other end has hung up, so that nothing more will come.
    virtual bool ended() const = 0;
    // Sends `reply` and hangs up, before it returns as far as the system allows (acting on the
    // request may end the program before the event loop would send it); the connection goes
    // once the reply is out.
    virtual void answer(const QByteArray& reply) = 0;

signals:
    // Bytes have come, or the other end has hung up.
    void readable();
};

// One VELK per user and desktop. A lock file in a private folder decides which start is VELK:
// the one that holds it listens on a socket beside it for the whole run; every later start
// hands its request over that socket and ends. The kernel releases the lock of a VELK that
// crashed, so the next start takes over the socket it left.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    // What a running VELK bears of a connection. A request is a word sent at once.
    struct Limits {
        // A connection that has not sent its line by then is closed.
        int idleMs = 2000;
        // Connections served at the same time; more are closed as they come.
        int connections = 8;
    };

    enum class Handover {
        Delivered,   // the running VELK took the request
        NoneRunning, // nobody listens on the socket
        Failed,      // someone listens but did not take the request in time
    };

    enum class Start {
        Listening,    // this process is the one VELK and listens for later starts
        HandedOver,   // the running VELK took the request
        NotTaken,     // a VELK runs but did not take the request in time
        CannotListen, // this process is the one VELK, but later starts cannot reach it
        NoFolder,     // no private folder: this process runs alone, unreachable
        NoneToQuit,   // the request was Quit and no VELK runs
        // The lock is another user's (Windows: a mutex of VELK's name that another user in
        // the session made first): this user's VELK can neither run nor be reached.
        LockHeldByOther,
    };

    // The lock and the socket are `<key>.lock` and `<key>.socket` in `folder`, which must be
    // private to `user` (see InstanceFolder); empty when there is none.
    SingleInstance(QString folder, QString key, InstanceUser user, Limits limits);
    SingleInstance(QString folder, QString key);
    ~SingleInstance() override;

    QString socketPath() const;
    QString lockPath() const;

    // Becomes the one VELK, or hands `request` to the VELK that runs. A VELK that holds the
    // lock but does not listen yet (it started a moment ago) is waited for, up to `timeoutMs`
    // for the whole start.
    Start start(Request request, int timeoutMs = 5000);
    // Takes the lock without waiting: true when this process holds it now.
    bool takeLock();
    // Once the lock is held: removes the socket that a crashed VELK left and listens.
    bool listen();
    // Stops answering and lets go of the lock, so that a later start begins a new VELK.
    void close();

    bool isListening() const { return m_listener != nullptr; }
    // Connections being served now.
    int openConnections() const { return m_open; }

    // Hands `request` to the VELK listening at `path`, all within `deadline`. A listener that
    // is not `user` is not told anything.
    static Handover handOver(const QString& path, Request request, QDeadlineTimer deadline,
                             InstanceUser user);

signals:
    // A later start's request, delivered after its connection has been answered, from the
    // event loop, so that acting on it never runs inside the socket's own handling.
    void requested(Request request);

private:
    // The listening end, the system's (SingleInstanceUnix.cpp, SingleInstanceWindows.cpp), a
    // child of this object: it hands every connection whose other end is `m_user` to serve().
    class Listener;

    // Takes a later start's connection, made this object's child, unless enough are served.
    void serve(InstanceConnection* connection);
    void read(InstanceConnection* connection, RequestReader& reader);

    // Whether a lock can be taken at all here, so that waiting for one is worth it (the
    // system's part).
    bool canLock() const;
    // Whether the lock that takeLock could not take is another user's, not a VELK's of this
    // user (the system's part).
    bool lockHeldByAnotherUser() const;

    QString m_folder;
    QString m_key;
    InstanceUser m_user;
    Limits m_limits;
    // The lock: a file descriptor (Unix) or a mutex handle (Windows); -1 when none is open.
    qintptr m_lock = -1;
    bool m_locked = false;
    int m_open = 0;
    Listener* m_listener = nullptr;
};
