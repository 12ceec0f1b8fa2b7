#pragma once

#include <QPixmap>
#include <QString>

// Loads "images\<fileName>" below the base folder, afresh at every call (nothing is cached).
// A missing or unreadable picture gives an empty pixmap and one warning line on standard
// error: a screen with a hole in it is better than a program that ends.
QPixmap LoadPicture(const QString& baseDir, const QString& fileName);

class QWidget;

// Paints a window's background picture, or its plain window colour where the picture is missing.
void paintBackground(QWidget& window, const QPixmap& background);
