/*
 * Turns paths written with backslashes into native paths and picks the folder the program reads
 * its data from. installationFolder passes findInstallationFolder the working and program folders,
 * an environment variable and a build path fixed at compile time. That function takes the first
 * candidate holding a "data" folder.
 */
#include "Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

QString resolvePath(const QString& baseDir, const QString& relativePath)
{
    QString relative = relativePath;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    // On Unix, base "/opt/velk" with "data\exercise.xml" gives "/opt/velk/data/exercise.xml".
    const QString joined = baseDir.isEmpty() ? relative : QDir(baseDir).filePath(relative);
    return QDir::toNativeSeparators(joined);
}

namespace {

bool holdsData(const QString& folder)
{
    return QFileInfo(QDir(folder).filePath(QStringLiteral("data"))).isDir();
}

bool sameFolder(const QString& a, const QString& b)
{
    const QString canonical = QFileInfo(a).canonicalFilePath();
    // A folder that does not exist has an empty canonical path and so never matches.
    return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
}

} // namespace

QString findInstallationFolder(const QString& workingDir, const QString& programDir,
                               const QString& requested, const QString& buildTree)
{
    // A requested folder wins outright and is not checked for data.
    if (!requested.isEmpty())
        return QDir::cleanPath(QDir(workingDir).absoluteFilePath(requested));
    const bool fromBuild = !buildTree.isEmpty() && sameFolder(programDir, buildTree);
    QStringList candidates;
    if (fromBuild)
        candidates << workingDir;
    candidates << programDir
               << QDir::cleanPath(QDir(programDir).filePath(QStringLiteral("../share/velk")));
    for (const QString& candidate : candidates) {
        if (!candidate.isEmpty() && holdsData(candidate))
            return candidate;
    }
    // With no data anywhere, this is the working directory when running from the build tree, else
    // the program's folder.
    return candidates.first();
}

QString installationFolder()
{
#ifdef VELK_BUILD_TREE
    const QString buildTree = QStringLiteral(VELK_BUILD_TREE);
#else
    const QString buildTree;
#endif
    return findInstallationFolder(QDir::currentPath(), QCoreApplication::applicationDirPath(),
                                  qEnvironmentVariable(kDataFolderVariable), buildTree);
}
