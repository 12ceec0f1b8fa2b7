#pragma once

#include <QString>
#include <QStringList>

namespace velk::art {

// Writes every window picture, button, note and icon into `outDir`, drawn from the sources in
// `artDir` (icons/velk.svg, pictures/intro.txt, pictures/words.txt, the character in merlin/).
// Returns the names of the files written.
QStringList writeAllPictures(const QString& artDir, const QString& outDir, const QString& version);

// Writes the pictures that carry words (buttons, notes, window backgrounds, the splash and the
// introduction's pages) in `language`, from pictures/<language>/words.txt and
// pictures/<language>/intro.txt; what those files lack stays English. The icons carry no
// words: the English run's serve every language.
QStringList writeWordPictures(const QString& artDir, const QString& outDir, const QString& version,
                              const QString& language);

} // namespace velk::art
