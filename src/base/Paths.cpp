#include "Paths.h"

#include <QDir>

QString resolvePath(const QString& baseDir, const QString& relativePath)
{
    QString relative = relativePath;
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
    const QString joined = baseDir.isEmpty() ? relative : QDir(baseDir).filePath(relative);
    return QDir::toNativeSeparators(joined);
}
