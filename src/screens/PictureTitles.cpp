/*
 * Builds a map from lower-cased picture file names to titles out of tab-separated text, read from
 * disk or given directly, and answers lookups by lower-cased name.
 */
#include "PictureTitles.h"

#include "base/Paths.h"

#include <QFile>
#include <QStringList>

PictureTitles PictureTitles::read(const QString& baseDir)
{
    QFile file(resolvePath(baseDir, QStringLiteral("images\\titles.txt")));
    if (!file.open(QIODevice::ReadOnly))
        return {};
    return fromText(QString::fromUtf8(file.readAll()));
}

PictureTitles PictureTitles::fromText(const QString& text)
{
    PictureTitles titles;
    for (const QString& line : text.split(u'\n')) {
        const qsizetype tab = line.indexOf(u'\t');
        // A tab at index 0 means an empty file name, and -1 means no tab; both skip the line.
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
