/*
 * Picks the folder for the lock and socket that only `owner` can reach. The runtime folder is
 * judged first. Only when it is empty or refused is a per-user folder made under the temporary
 * folder and judged in the same way. The reasons for each refusal are joined with "; " into
 * `problem`, so a caller left with no path can say why both choices failed.
 */
#include "InstanceFolder.h"

#include <QDir>
#include <QFile>

#include <cerrno>
#include <cstring>

#include <sys/stat.h>

QString privateFolderProblem(const QString& path, uid_t owner)
{
    if (path.isEmpty() || !QDir::isAbsolutePath(path))
        return QStringLiteral("\"%1\" is not an absolute path").arg(path);
    struct stat status {};
    // lstat: a link is judged as the link, never as what it points to.
    if (::lstat(QFile::encodeName(path).constData(), &status) != 0)
        return QStringLiteral("\"%1\": %2").arg(path, QString::fromLocal8Bit(std::strerror(errno)));
    if (S_ISLNK(status.st_mode))
        return QStringLiteral("\"%1\" is a link").arg(path);
    if (!S_ISDIR(status.st_mode))
        return QStringLiteral("\"%1\" is not a folder").arg(path);
    if (status.st_uid != owner)
        return QStringLiteral("\"%1\" belongs to user %2").arg(path).arg(status.st_uid);
    // Any group or other bit refuses the folder, even read or execute alone: 0700 passes, but 0750
    // or 0701 does not. The mode is shown as four octal digits, such as 0755.
    if ((status.st_mode & (S_IRWXG | S_IRWXO)) != 0)
        return QStringLiteral("\"%1\" is open to others (mode %2)")
            .arg(path)
            .arg(status.st_mode & 07777, 4, 8, QLatin1Char('0'));
    return {};
}

InstanceFolder findInstanceFolder(const QString& runtimeFolder, const QString& temporaryFolder,
                                  uid_t owner)
{
    InstanceFolder folder;
    if (!runtimeFolder.isEmpty()) {
        folder.problem = privateFolderProblem(runtimeFolder, owner);
        if (folder.problem.isEmpty()) {
            folder.path = runtimeFolder;
            return folder;
        }
    }
    // With owner 1000 and the temporary folder /tmp, this is /tmp/velk-1000.
    const QString own =
        QDir(temporaryFolder)
            .filePath(QStringLiteral("velk-%1").arg(static_cast<qulonglong>(owner)));
    // An existing entry is never changed or followed, only judged: mkdir does not follow a
    // link at the last step and fails on anything that is there.
    if (::mkdir(QFile::encodeName(own).constData(), 0700) != 0 && errno != EEXIST) {
        const QString why = QStringLiteral("cannot make \"%1\": %2")
                                .arg(own, QString::fromLocal8Bit(std::strerror(errno)));
        folder.problem =
            folder.problem.isEmpty() ? why : folder.problem + QStringLiteral("; ") + why;
        return folder;
    }
    // The folder is judged even when mkdir reported EEXIST: what was already there may belong to
    // someone else or be open to others.
    const QString problem = privateFolderProblem(own, owner);
    if (problem.isEmpty()) {
        folder.path = own;
        return folder;
    }
    folder.problem =
        folder.problem.isEmpty() ? problem : folder.problem + QStringLiteral("; ") + problem;
    return folder;
}
