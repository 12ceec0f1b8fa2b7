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
    // With a language ("de"), the titles of "images\de\titles.txt" where it has them, the
    // English ones for the rest: the title pictures fall back one by one as well.
    static PictureTitles read(const QString& baseDir, const QString& language = {});
    static PictureTitles fromText(const QString& text);

    // The title lettered into the picture of that file name; empty when none is known.
    QString titleOf(const QString& pictureFile) const;

private:
    QHash<QString, QString> m_titles;
};
