#pragma once

#include <QString>

// Joins a base folder and a relative path written with backslashes ("data\exercise.xml"),
// using the platform's separator. An empty base means the current working directory.
QString resolvePath(const QString& baseDir, const QString& relativePath);
