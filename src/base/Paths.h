#pragma once

#include <QString>

// Joins a base folder and a relative path written with backslashes ("data\exercise.xml"),
// using the platform's separator. An empty base means the current working directory.
QString resolvePath(const QString& baseDir, const QString& relativePath);

// The folder VELK reads its files from. The working directory comes first, so that a build
// folder or a copied installation runs where it is started; when it holds no "data" folder, the
// program's own folder, then the shared data folder of a system-wide install beside it
// (../share/velk). When none of them holds the data, the working directory, so that the report
// about missing content names the folder the person started VELK in.
QString findInstallationFolder(const QString& workingDir, const QString& programDir);
