#include "Paths.h"

#include <QDir>
#include <QFileInfo>

QString resolvePath(const QString& baseDir, const QString& relativePath)
{
    QString relative = relativePath;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString joined = baseDir.isEmpty() ? relative : QDir(baseDir).filePath(relative);
    return QDir::toNativeSeparators(joined);
}

namespace {

bool holdsData(const QString& folder)
{
    return QFileInfo(QDir(folder).filePath(QStringLiteral("data"))).isDir();
}

} // namespace

QString findInstallationFolder(const QString& workingDir, const QString& programDir)
{
    const QString candidates[] = {
        workingDir,
        programDir,
        QDir::cleanPath(QDir(programDir).filePath(QStringLiteral("../share/velk"))),
    };
    for (const QString& candidate : candidates) {
        if (!candidate.isEmpty() && holdsData(candidate))
            return candidate;
    }
    return workingDir;
}
