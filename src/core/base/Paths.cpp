/*
 * Resolves the backslash-written paths of VELK's content against a base folder, finds the folder
 * that content is read from, and picks translated files. resolvePath is the one joiner the others
 * use. findInstallationFolder tries candidate folders in order and takes the first that holds a
 * data folder. localizedPath asks languageFolders which folders to try and falls back to the
 * untranslated file.
 */
#include "Paths.h"

#include <QCoreApplication>
#include <QDir>
#include <QFileInfo>

#include <algorithm>

QString resolvePath(const QString& baseDir, const QString& relativePath)
{
    QString relative = relativePath;
    // Backslashes become slashes before joining so that QDir sees the folder levels on every
    // platform; the result then turns back into native separators.
    relative.replace(QLatin1Char('\\'), QLatin1Char('/'));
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
    // A folder that does not exist has an empty canonical path, so two missing folders never count
    // as the same.
    const QString canonical = QFileInfo(a).canonicalFilePath();
    return !canonical.isEmpty() && canonical == QFileInfo(b).canonicalFilePath();
}

} // namespace

QString findInstallationFolder(const QString& workingDir, const QString& programDir,
                               const QString& requested, const QString& buildTree)
{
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
    // candidates always holds programDir at least, so first() has an entry.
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

QStringList languageFolders(const QString& language)
{
    // A locale such as "de_AT.UTF-8@euro" loses its encoding and modifier first, giving "de_AT";
    // the base is lowered but the region keeps its case.
    QString code = language.trimmed().section(u'.', 0, 0).section(u'@', 0, 0);
    code.replace(u'-', u'_');
    const QString base = code.section(u'_', 0, 0).toLower();
    const QString region = code.section(u'_', 1, 1);
    // Only a language code names a folder: nothing else may lead the path elsewhere.
    const auto isLower = [](QChar c) {
        return c >= u'a' && c <= u'z';
    };
    const auto isLetterOrDigit = [](QChar c) {
        return (c >= u'a' && c <= u'z') || (c >= u'A' && c <= u'Z') || (c >= u'0' && c <= u'9');
    };
    const bool baseForm =
        base.size() >= 2 && base.size() <= 3 && std::all_of(base.begin(), base.end(), isLower);
    const bool regionForm = region.size() >= 2 && region.size() <= 8 &&
                            std::all_of(region.begin(), region.end(), isLetterOrDigit);
    // A base that is not two or three lowercase letters gives no folders, which keeps "..",
    // slashes and backslashes out of the folder name.
    if (!baseForm || base == QLatin1String("en"))
        return {};
    QStringList folders;
    if (regionForm)
        folders << base + u'_' + region;
    folders << base;
    return folders;
}

QString localizedPath(const QString& baseDir, const QString& relativePath, const QString& language)
{
    QString relative = relativePath;
    relative.replace(u'/', u'\\');
    // With no backslash, slash is -1, so left gives nothing and mid gives the whole name: "x.dat"
    // with "de" tries "de\x.dat".
    const qsizetype slash = relative.lastIndexOf(u'\\');
    for (const QString& folder : languageFolders(language)) {
        const QString translated = resolvePath(baseDir, relative.left(slash + 1) + folder + u'\\' +
                                                            relative.mid(slash + 1));
        if (QFileInfo(translated).isFile())
            return translated;
    }
    // The fallback passes the path as given, since resolvePath converts its separators itself.
    return resolvePath(baseDir, relativePath);
}
