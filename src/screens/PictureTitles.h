#pragma once

#include <QHash>
#include <QString>

// The words lettered into the title pictures, for those who cannot see them: a screen reader
// reads them as the names of the title pictures and the descriptions of the figures.
//
// "images\titles.txt" below the base folder holds one line per title picture: its file name,
// a tab, the title. Blank lines and lines without a tab are skipped. A missing file gives no
// titles; the screens then fall back on plainer descriptions.
class PictureTitles {
public:
    static PictureTitles read(const QString& baseDir);
    static PictureTitles fromText(const QString& text);

    // The title lettered into the picture of that file name; empty when none is known.
    QString titleOf(const QString& pictureFile) const;

private:
    QHash<QString, QString> m_titles;
};
