#pragma once

#include <QImage>
#include <QString>

#include <vector>

namespace velk::art {

// Writes a Windows icon file holding every given picture (square, 1 to 256 pixels). Pictures up to
// 48 pixels go in as 32-bit bitmaps with an AND mask, which every reader understands; larger ones
// as PNG. Raises std::runtime_error with the path when the file cannot be written.
void writeIco(const std::vector<QImage>& sizes, const QString& path);

// Writes a PNG with no time stamp or text chunks, so the same picture gives the same bytes.
void writePng(const QImage& image, const QString& path);

} // namespace velk::art
