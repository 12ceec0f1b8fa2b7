#include "core/base/FileRead.h"

#include <QFile>

#include <algorithm>
#include <cerrno>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

FileRead failed(FileRead::Status status, const QString& error)
{
    FileRead result;
    result.status = status;
    result.error = error;
    return result;
}

} // namespace

FileRead readRegularFile(const QString& path, qint64 maxBytes)
{
    const QByteArray name = QFile::encodeName(path);
    // Not blocking: opening a FIFO would otherwise wait for a writer. What was opened is then
    // asked what it is, so that a file swapped between a look and the open cannot slip past.
    const int fd = ::open(name.constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        const int error = errno;
        if (error == ENOENT || error == ENOTDIR)
            return failed(FileRead::Status::Missing, QStringLiteral("the file does not exist"));
        return failed(FileRead::Status::Failed, systemError(error));
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        return failed(FileRead::Status::Missing, QStringLiteral("it is not a regular file"));
    }
    if (info.st_size > maxBytes) {
        ::close(fd);
        return failed(FileRead::Status::TooLarge,
                      QStringLiteral("the file has %1 bytes, more than the %2 VELK reads")
                          .arg(qint64(info.st_size))
                          .arg(maxBytes));
    }
    FileRead result;
    result.status = FileRead::Status::Read;
    // One byte more than allowed tells a file that grew while it was read.
    result.bytes.resize(qsizetype(info.st_size) + 1);
    qsizetype done = 0;
    for (;;) {
        if (done == result.bytes.size()) {
            if (done > maxBytes)
                break;
            result.bytes.resize(std::min<qsizetype>(done * 2 + 4096, maxBytes + 1));
        }
        const ssize_t n =
            ::read(fd, result.bytes.data() + done, size_t(result.bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0) {
            const int error = errno;
            ::close(fd);
            return failed(FileRead::Status::Failed, systemError(error));
        }
        if (n == 0)
            break;
        done += n;
    }
    ::close(fd);
    if (done > maxBytes)
        return failed(
            FileRead::Status::TooLarge,
            QStringLiteral("the file has more than the %1 bytes VELK reads").arg(maxBytes));
    result.bytes.truncate(done);
    return result;
}
