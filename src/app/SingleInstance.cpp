#include "SingleInstance.h"

#include <QDir>
#include <QLocalSocket>
#include <QStandardPaths>

#include <unistd.h>

namespace {

constexpr int kWaitMs = 5000;

QString environment(const char* name)
{
    return QString::fromLocal8Bit(qgetenv(name));
}

} // namespace

QString SingleInstance::socketPath()
{
    const QString key = instanceKey(QString::number(::getuid()), environment("DISPLAY"),
                                    environment("WAYLAND_DISPLAY"));
    // The runtime folder is the user's own and emptied at logout; without one the temporary
    // folder serves, where the user's number in the key keeps users apart.
    QString folder = QStandardPaths::writableLocation(QStandardPaths::RuntimeLocation);
    if (folder.isEmpty())
        folder = QDir::tempPath();
    return QDir(folder).filePath(key + QStringLiteral(".socket"));
}

SingleInstance::Handover SingleInstance::handOver(const QString& path, Request request)
{
    QLocalSocket socket;
    socket.connectToServer(path);
    if (!socket.waitForConnected(kWaitMs))
        return Handover::NoneRunning;
    socket.write(requestWireName(request).toUtf8() + '\n');
    if (!socket.waitForBytesWritten(kWaitMs))
        return Handover::Failed;
    // The running VELK answers once it has taken the request; until then this process stays,
    // so that a launcher sees the request through.
    while (!socket.canReadLine()) {
        if (!socket.waitForReadyRead(kWaitMs))
            return Handover::Failed;
    }
    return socket.readLine().trimmed() == "ok" ? Handover::Delivered : Handover::Failed;
}

SingleInstance::SingleInstance(std::function<void(Request)> onRequest, QObject* parent)
    : QObject(parent)
    , m_onRequest(std::move(onRequest))
{
    connect(&m_server, &QLocalServer::newConnection, this, [this] {
        while (QLocalSocket* socket = m_server.nextPendingConnection()) {
            connect(socket, &QLocalSocket::disconnected, socket, &QObject::deleteLater);
            connect(socket, &QLocalSocket::readyRead, this,
                    [this, socket] { readRequest(socket); });
        }
    });
}

SingleInstance::~SingleInstance()
{
    close();
}

bool SingleInstance::listen(const QString& path)
{
    m_server.setSocketOptions(QLocalServer::UserAccessOption);
    if (m_server.listen(path))
        return true;
    if (m_server.serverError() != QAbstractSocket::AddressInUseError)
        return false;
    // Someone answers: another VELK won the race. Nobody answers: a crash left the socket.
    QLocalSocket probe;
    probe.connectToServer(path);
    if (probe.waitForConnected(1000))
        return false;
    QLocalServer::removeServer(path);
    return m_server.listen(path);
}

void SingleInstance::close()
{
    if (m_server.isListening())
        m_server.close();
}

void SingleInstance::readRequest(QLocalSocket* socket)
{
    if (!socket->canReadLine())
        return;
    const QString name = QString::fromUtf8(socket->readLine().trimmed());
    const std::optional<Request> request = requestFromWireName(name);
    socket->write(request ? "ok\n" : "unknown\n");
    socket->flush();
    socket->disconnectFromServer();
    if (request)
        m_onRequest(*request);
}
