#pragma once

#include <QString>
#include <QStringList>

// Joins a base folder and a relative path written with backslashes ("data\exercise.xml"),
// using the platform's separator. An empty base means the current working directory.
QString resolvePath(const QString& baseDir, const QString& relativePath);

// The folder VELK reads its files from. The working directory comes first, so that a build
// folder or a copied installation runs where it is started; when it holds no "data" folder, the
// program's own folder, then the shared data folder of a system-wide install beside it
// (../share/velk). When none of them holds the data, the working directory, so that the report
// about missing content names the folder the person started VELK in.
QString findInstallationFolder(const QString& workingDir, const QString& programDir);

// The folders a translation into `language` may sit in, most specific first: "de_AT" (or
// "de-AT") gives "de_AT", then "de". English and no language give none: the English files are
// the ones beside the folders.
QStringList languageFolders(const QString& language);

// `relativePath` ("data\disclaimer.dat") resolved against the base folder, taken from the first
// of the language's folders beside the file where that holds it ("data\de\disclaimer.dat"),
// else the English file itself.
QString localizedPath(const QString& baseDir, const QString& relativePath, const QString& language);
