#include "core/base/FileWrite.h"

#include <QCoreApplication>
#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <cerrno>
#include <cstdio>
#include <cstdlib>
#include <cstring>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace {

constexpr mode_t kPrivateFile = S_IRUSR | S_IWUSR;
constexpr mode_t kPrivateFolder = S_IRWXU;
constexpr mode_t kOthers = S_IRWXG | S_IRWXO;

QString systemError(int error)
{
    return QString::fromLocal8Bit(std::strerror(error));
}

FileWrite outcome(FileWrite::Status status, const QString& error = {})
{
    FileWrite result;
    result.status = status;
    result.error = error;
    return result;
}

QString whatItIs(mode_t mode)
{
    if (S_ISLNK(mode))
        return QCoreApplication::translate("FileWrite", "a symbolic link");
    if (S_ISFIFO(mode))
        return QCoreApplication::translate("FileWrite", "a FIFO");
    if (S_ISDIR(mode))
        return QCoreApplication::translate("FileWrite", "a folder");
    if (S_ISCHR(mode) || S_ISBLK(mode))
        return QCoreApplication::translate("FileWrite", "a device");
    if (S_ISSOCK(mode))
        return QCoreApplication::translate("FileWrite", "a socket");
    return QCoreApplication::translate("FileWrite", "not a regular file");
}

bool writeAll(int fd, const QByteArray& bytes)
{
    qsizetype done = 0;
    while (done < bytes.size()) {
        const ssize_t n = ::write(fd, bytes.constData() + done, size_t(bytes.size() - done));
        if (n < 0 && errno == EINTR)
            continue;
        if (n < 0)
            return false;
        done += n;
    }
    return true;
}

// Writes and closes `fd`, which names a file this process has just made; the file is removed
// when anything fails, so that no half is left behind.
FileWrite fill(int fd, const QByteArray& name, const QByteArray& bytes)
{
    if (!writeAll(fd, bytes) || ::fsync(fd) != 0) {
        const int error = errno;
        ::close(fd);
        ::unlink(name.constData());
        return outcome(FileWrite::Status::Failed, systemError(error));
    }
    if (::close(fd) != 0) {
        const int error = errno;
        ::unlink(name.constData());
        return outcome(FileWrite::Status::Failed, systemError(error));
    }
    return outcome(FileWrite::Status::Written);
}

// A new file beside the old one, renamed onto its name: rename() replaces the name itself, so
// a link or anything else put there since the look is replaced, never written through.
FileWrite replace(const QByteArray& name, const QByteArray& bytes)
{
    QByteArray temporary = name + ".XXXXXX";
    const int fd = ::mkostemp(temporary.data(), O_CLOEXEC);
    if (fd < 0)
        return outcome(FileWrite::Status::Failed, systemError(errno));
    const FileWrite written = fill(fd, temporary, bytes);
    if (written.status != FileWrite::Status::Written)
        return written;
    if (::rename(temporary.constData(), name.constData()) != 0) {
        const int error = errno;
        ::unlink(temporary.constData());
        return outcome(FileWrite::Status::Failed, systemError(error));
    }
    return written;
}

// Takes group's and others' rights from an open file or folder of this user.
void tighten(int fd)
{
    struct stat info {};
    if (::fstat(fd, &info) != 0 || info.st_uid != ::geteuid())
        return;
    if ((info.st_mode & kOthers) != 0)
        ::fchmod(fd, info.st_mode & S_IRWXU);
}

} // namespace

FileWrite writeNewFile(const QString& path, const QByteArray& bytes, ExistingFile existing)
{
    const QByteArray name = QFile::encodeName(path);
    // Looked at again when something appears between the look and the creation.
    for (int look = 0; look < 2; ++look) {
        struct stat info {};
        if (::lstat(name.constData(), &info) == 0) {
            if (!S_ISREG(info.st_mode))
                return outcome(FileWrite::Status::NotRegular, whatItIs(info.st_mode));
            if (existing == ExistingFile::Keep)
                return outcome(FileWrite::Status::Exists);
            return replace(name, bytes);
        }
        if (errno != ENOENT)
            return outcome(FileWrite::Status::Failed, systemError(errno));
        // Exclusive creation never follows a link, not even one that points nowhere, and never
        // opens a FIFO.
        const int fd =
            ::open(name.constData(),
                   O_WRONLY | O_CREAT | O_EXCL | O_NOFOLLOW | O_CLOEXEC | O_NOCTTY, kPrivateFile);
        if (fd >= 0)
            return fill(fd, name, bytes);
        if (errno != EEXIST)
            return outcome(FileWrite::Status::Failed, systemError(errno));
    }
    return outcome(FileWrite::Status::Failed, systemError(EEXIST));
}

FileWrite writeStandardOutput(const QByteArray& bytes)
{
    std::fflush(stdout);
    if (!writeAll(STDOUT_FILENO, bytes))
        return outcome(FileWrite::Status::Failed, systemError(errno));
    return outcome(FileWrite::Status::Written);
}

bool makePrivateFolder(const QString& path, QString& error)
{
    const QString absolute = QDir::cleanPath(QFileInfo(path).absoluteFilePath());
    // Each missing folder is made the person's own, as the desktop's base folders are meant
    // to be; the ones already there are not VELK's to change, but the last is.
    bool made = false;
    qsizetype from = 1;
    while (from <= absolute.size()) {
        qsizetype end = absolute.indexOf(u'/', from);
        if (end < 0)
            end = absolute.size();
        const QByteArray part = QFile::encodeName(absolute.left(end));
        from = end + 1;
        struct stat info {};
        if (::stat(part.constData(), &info) == 0 && S_ISDIR(info.st_mode)) {
            made = false;
            continue;
        }
        if (::mkdir(part.constData(), kPrivateFolder) != 0 && errno != EEXIST) {
            error = QStringLiteral("cannot make the folder %1: %2")
                        .arg(QFile::decodeName(part), systemError(errno));
            return false;
        }
        made = true;
    }
    const int fd = ::open(QFile::encodeName(absolute).constData(),
                          O_RDONLY | O_DIRECTORY | O_CLOEXEC | O_NOCTTY);
    if (fd < 0) {
        error = QStringLiteral("cannot open the folder %1: %2").arg(absolute, systemError(errno));
        return false;
    }
    // A folder made under an umask that took the owner's rights too is given them back.
    struct stat info {};
    if (made && ::fstat(fd, &info) == 0 && info.st_uid == ::geteuid())
        ::fchmod(fd, kPrivateFolder);
    else
        tighten(fd);
    ::close(fd);
    return true;
}

bool preparePrivateFile(const QString& path, QString& error)
{
    const QByteArray name = QFile::encodeName(path);
    struct stat before {};
    const bool existed = ::stat(name.constData(), &before) == 0;
    // Opened for reading only, so that a read-only file is prepared as well; not blocking, so
    // that a FIFO in its place is refused rather than waited on.
    const int fd = ::open(name.constData(), O_RDONLY | O_CREAT | O_NONBLOCK | O_CLOEXEC | O_NOCTTY,
                          kPrivateFile);
    if (fd < 0) {
        error = systemError(errno);
        return false;
    }
    struct stat info {};
    if (::fstat(fd, &info) != 0 || !S_ISREG(info.st_mode)) {
        ::close(fd);
        error = QStringLiteral("%1 is %2").arg(path, whatItIs(info.st_mode));
        return false;
    }
    if (!existed)
        ::fchmod(fd, kPrivateFile);
    else
        tighten(fd);
    ::close(fd);
    return true;
}

void keepPrivate(const QString& path)
{
    const int fd =
        ::open(QFile::encodeName(path).constData(), O_RDONLY | O_NONBLOCK | O_CLOEXEC | O_NOCTTY);
    if (fd < 0)
        return;
    struct stat info {};
    if (::fstat(fd, &info) == 0 && S_ISREG(info.st_mode))
        tighten(fd);
    ::close(fd);
}
