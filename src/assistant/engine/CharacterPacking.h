#pragma once

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

// Unpacking and packing: the files of a character's source folder carried inside the packed
// file's <embedded> element.

struct UnpackedFile {
    QByteArray data;
    QString problem; // empty when the file came out whole
};

// Decodes the text of one embedded <file> of the given encoding ("zlib-base64" or "base64").
UnpackedFile unpackFile(const QString& path, const QString& encoding, const QByteArray& text);

// The <embedded> element holding these files (path, contents), each compressed and in Base64.
QByteArray packFiles(const std::vector<std::pair<QString, QByteArray>>& files);
