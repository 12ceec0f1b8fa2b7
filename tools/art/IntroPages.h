#pragma once

#include <QImage>
#include <QString>
#include <QStringList>

#include <vector>

// The six pages of the introduction, written in a small text source and lettered here.
namespace velk::art {

class PictureWords;

struct IntroPage {
    int number = 0;
    QString heading;
    QString art;        // which drawing stands beside the text
    QStringList blocks; // paragraphs; a block starting with "- " is a bullet point
};

// Reads the page source; raises std::runtime_error naming the file and line at a fault.
std::vector<IntroPage> readIntroPages(const QString& path);

// `svgPath` is the app's mark, `merlinDir` the character's source folder.
QImage renderIntroPage(const IntroPage& page, const QString& svgPath, const QString& merlinDir,
                       const PictureWords& words, qreal scale = 1);

} // namespace velk::art
