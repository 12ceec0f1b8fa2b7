#pragma once

#include <QByteArray>
#include <QString>

#include <utility>
#include <vector>

// Unpacking and packing: the files of a character's source folder carried inside the packed
// file's <embedded> element.

struct UnpackedFile {
    QByteArray data;
    QString problem;       // empty when the file came out whole
    qint64 size = 0;       // the unpacked size, as the packed form declares it
    bool tooLarge = false; // it declares more than the limit; nothing was inflated
};

// Decodes the text of one embedded <file> of the given encoding ("zlib-base64" or "base64").
// A file that declares more than `limit` bytes unpacked is refused before it is inflated.
UnpackedFile unpackFile(const QString& path, const QString& encoding, const QByteArray& text,
                        qint64 limit);

// The <embedded> element holding these files (path, contents), each compressed and in Base64.
QByteArray packFiles(const std::vector<std::pair<QString, QByteArray>>& files);
