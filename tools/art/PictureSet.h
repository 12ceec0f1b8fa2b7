#pragma once

#include <QString>
#include <QStringList>

namespace velk::art {

// Writes every window picture, button, note and icon into `outDir`, drawn from the sources in
// `artDir` (icons/velk.svg, pictures/intro.txt, the character in merlin/). Returns the names of the
// files written.
QStringList writeAllPictures(const QString& artDir, const QString& outDir, const QString& version);

} // namespace velk::art
