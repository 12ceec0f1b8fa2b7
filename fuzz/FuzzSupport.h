#pragma once

// What the fuzz targets share: a scratch folder that lives as long as the process, writing an
// input there as a file, and silence for Qt's warnings (a reader's warning on a bad file is
// expected, and printing millions of them only slows the fuzzer down).

#include <QByteArray>
#include <QDir>
#include <QFile>
#include <QFileInfo>
#include <QString>
#include <QTemporaryDir>
#include <QtGlobal>

#include <cstddef>
#include <cstdint>
#include <cstdlib>

namespace fuzz {

inline QTemporaryDir& scratch()
{
    static QTemporaryDir dir;
    return dir;
}

inline QString scratchPath(const QString& relative)
{
    return QDir(scratch().path()).filePath(relative);
}

inline void writeFile(const QString& path, const QByteArray& bytes)
{
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        std::abort(); // the fuzzer's own machinery failed, not the code under test
}

inline QByteArray bytes(const uint8_t* data, size_t size)
{
    return QByteArray(reinterpret_cast<const char*>(data), static_cast<qsizetype>(size));
}

inline void silenceQt()
{
    qInstallMessageHandler([](QtMsgType type, const QMessageLogContext&, const QString&) {
        if (type == QtFatalMsg)
            std::abort();
    });
}

} // namespace fuzz
