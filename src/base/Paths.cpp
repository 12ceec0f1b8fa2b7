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

QStringList languageFolders(const QString& language)
{
    QString code = language.trimmed();
    code.replace(u'-', u'_');
    const QString base = code.section(u'_', 0, 0).toLower();
    if (base.isEmpty() || base == QLatin1String("en") || base == QLatin1String("c") ||
        base == QLatin1String("posix"))
        return {};
    QStringList folders;
    if (code.contains(u'_'))
        folders << base + u'_' + code.section(u'_', 1).section(u'.', 0, 0).section(u'@', 0, 0);
    folders << base;
    return folders;
}

QString localizedPath(const QString& baseDir, const QString& relativePath, const QString& language)
{
    QString relative = relativePath;
    relative.replace(u'/', u'\\');
    const qsizetype slash = relative.lastIndexOf(u'\\');
    for (const QString& folder : languageFolders(language)) {
        const QString translated = resolvePath(baseDir, relative.left(slash + 1) + folder + u'\\' +
                                                            relative.mid(slash + 1));
        if (QFileInfo(translated).isFile())
            return translated;
    }
    return resolvePath(baseDir, relativePath);
}
