#pragma once

#include <QString>
#include <QStringList>

// Joins a base folder and a relative path written with backslashes ("data\exercise.xml"),
// using the platform's separator. An empty base means the current working directory.
QString resolvePath(const QString& baseDir, const QString& relativePath);

// The environment variable that names the folder VELK reads its files from, in place of the
// installation ("." for the working folder).
inline constexpr char kDataFolderVariable[] = "VELK_DATA_DIR";

// The folder VELK reads its files from. A folder the person names (`requested`, relative to the
// working folder) is taken as it is. Otherwise VELK reads its own installation: the program's
// folder, then the shared data folder of a system-wide install beside it (../share/velk); the
// working folder is looked at first only when the program runs from the build's installation
// folder (`buildTree`), so that a build can be tried on other content. A folder is taken when
// it holds "data"; when none does, the first one looked at, so that the report about missing
// content names it.
QString findInstallationFolder(const QString& workingDir, const QString& programDir,
                               const QString& requested = {}, const QString& buildTree = {});

// The same for the running program: the working folder, the program's folder, the
// environment variable and the build that made the program.
QString installationFolder();

// The folders a translation into `language` may sit in, most specific first: "de_AT" (or
// "de-AT") gives "de_AT", then "de". English and no language give none: the English files are
// the ones beside the folders.
QStringList languageFolders(const QString& language);

// `relativePath` ("data\disclaimer.dat") resolved against the base folder, taken from the first
// of the language's folders beside the file where that holds it ("data\de\disclaimer.dat"),
// else the English file itself.
QString localizedPath(const QString& baseDir, const QString& relativePath, const QString& language);
