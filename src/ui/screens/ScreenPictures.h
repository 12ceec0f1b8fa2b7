#pragma once

#include <QPixmap>
#include <QString>

// Loads "images\<fileName>" below the base folder, afresh at every call (nothing is cached).
// A missing or unreadable picture gives an empty pixmap and one warning line on standard
// error: a screen with a hole in it is better than a program that ends.
// On a high-density screen (device pixel ratio above 1) it takes the picture drawn at twice the
// resolution, "name@2x.gif" beside "name.gif", resampled smoothly to the ratio when that is not 2
// (1.5 draws it down), so that the picture keeps its logical size and is shown pixel for pixel;
// without that file it takes the 1x picture. The two-argument form uses the highest ratio of the
// screens, which every window of the program may be shown on.
QPixmap LoadPicture(const QString& baseDir, const QString& fileName);
QPixmap LoadPicture(const QString& baseDir, const QString& fileName, qreal devicePixelRatio);
// The same in a language ("de"): the picture drawn in that language, "images\de\<fileName>",
// where there is one, else the English picture. Pictures without words exist in English only.
QPixmap LoadPicture(const QString& baseDir, const QString& fileName, const QString& language);
QPixmap LoadPicture(const QString& baseDir, const QString& fileName, const QString& language,
                    qreal devicePixelRatio);

// The file to read for `path` at `devicePixelRatio`: the "@2x" file beside it when the ratio is
// above 1 and that file exists, else `path` itself. Icons and the splash are read this way too.
QString pictureFileForRatio(const QString& path, qreal devicePixelRatio);

// The highest device pixel ratio of the screens (1 without a GUI application).
qreal screensDevicePixelRatio();

class QWidget;

// Paints a window's background picture, or its plain window colour where the picture is missing.
void paintBackground(QWidget& window, const QPixmap& background);
