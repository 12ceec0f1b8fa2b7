#pragma once

#include <QByteArray>

// The file's bytes as UTF-8: a byte-order mark, UTF-16/32 and a declared legacy encoding
// (ISO-8859-1, windows-1252 and whatever else the platform can decode) are converted.
QByteArray xmlAsUtf8(const QByteArray& fileBytes);

// Bytes in the Windows ANSI code page (windows-1252) as UTF-8, on every platform: Qt knows
// that code page only where it has ICU.
QByteArray fromWindows1252(const QByteArray& bytes);
