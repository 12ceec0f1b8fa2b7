#pragma once

#include <QByteArray>
#include <QString>

// Reading a file that comes from outside: only a regular file is read (a link is followed to
// one), and at most `maxBytes` of it. A FIFO, a device, a folder or a socket reads as a missing
// file, so that nothing blocks in open() or reads without end.
struct FileRead {
    enum class Status { Read, Missing, TooLarge, Failed };
    Status status = Status::Missing;
    QByteArray bytes;
    // Why the file was not read, in words; empty when it was.
    QString error;
};

FileRead readRegularFile(const QString& path, qint64 maxBytes);
