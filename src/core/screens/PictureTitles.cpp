/*
 * Builds a map from lower-cased picture file names to titles. The English list is read first and
 * the translated one is laid over it.
 */
#include "PictureTitles.h"

#include "core/base/Paths.h"

#include <QFile>
#include <QStringList>

namespace {

QString readText(const QString& path)
{
    QFile file(path);
    return file.open(QIODevice::ReadOnly) ? QString::fromUtf8(file.readAll()) : QString();
}

} // namespace

PictureTitles PictureTitles::read(const QString& baseDir, const QString& language)
{
    const QString relative = QStringLiteral("images\\titles.txt");
    const QString english = resolvePath(baseDir, relative);
    PictureTitles titles = fromText(readText(english));
    const QString translated = localizedPath(baseDir, relative, language);
    // QHash::insert of another hash replaces matching keys, so each translated title wins and
    // untranslated pictures keep the English one. When the translated path is the English one, the
    // file is not read a second time.
    if (translated != english)
        titles.m_titles.insert(fromText(readText(translated)).m_titles);
    return titles;
}

PictureTitles PictureTitles::fromText(const QString& text)
{
    PictureTitles titles;
    for (const QString& line : text.split(u'\n')) {
        const qsizetype tab = line.indexOf(u'\t');
        // A tab at position 0 leaves an empty file name, so that line is skipped too;
        // "Neck.PNG\tNeck" is stored under "neck.png".
        if (tab <= 0)
            continue;
        const QString title = line.mid(tab + 1).trimmed();
        if (!title.isEmpty())
            titles.m_titles.insert(line.left(tab).trimmed().toLower(), title);
    }
    return titles;
}

QString PictureTitles::titleOf(const QString& pictureFile) const
{
    // File names are matched as the pictures are found: without regard to letter case.
    return m_titles.value(pictureFile.trimmed().toLower());
}
