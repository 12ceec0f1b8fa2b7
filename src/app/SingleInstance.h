#pragma once

#include "CommandLine.h"

#include <QLocalServer>
#include <QObject>
#include <QString>

#include <functional>

// One VELK per user and desktop. The first start listens on a local socket; a later start
// hands its request over that socket and ends.
class SingleInstance : public QObject {
    Q_OBJECT

public:
    enum class Handover { Delivered, NoneRunning, Failed };

    // The socket of this user's VELK on this desktop, from the environment.
    static QString socketPath();

    // Hands the request to the running VELK and waits for it to confirm.
    static Handover handOver(const QString& path, Request request);

    explicit SingleInstance(std::function<void(Request)> onRequest, QObject* parent = nullptr);
    ~SingleInstance() override;

    // Starts listening; a socket left behind by a VELK that crashed is replaced. False when
    // another VELK answers on it (it started at the same moment) or the socket cannot be made.
    bool listen(const QString& path);
    // Stops answering, so that a later start begins a new VELK.
    void close();

private:
    void readRequest(class QLocalSocket* socket);

    std::function<void(Request)> m_onRequest;
    QLocalServer m_server;
};
