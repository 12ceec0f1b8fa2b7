#pragma once

#include <QColor>
#include <QImage>
#include <QString>

#include <optional>
#include <vector>

namespace velk::art {

// Turns a rendered picture into an indexed one with an exact palette: when the picture has at most
// 256 colours they are kept as they are; otherwise the palette is cut down by a deterministic
// median cut and every pixel takes its nearest entry (no dithering, so flat areas stay flat). The
// same pixels always give the same palette and indices.
struct IndexedImage {
    int width = 0;
    int height = 0;
    std::vector<QRgb> palette;         // opaque colours; the transparent entry, if any, comes last
    std::vector<unsigned char> pixels; // row by row, one index a pixel
    std::optional<int> transparentIndex;
};

// Pixels with alpha below one half become transparent (when `keepTransparency`), the rest are laid
// over `matte` first so that soft edges blend into the colour the picture will stand on.
IndexedImage quantise(const QImage& image, QColor matte = Qt::white, bool keepTransparency = false);

// Writes a GIF89a file. Raises std::runtime_error with the path when the file cannot be written.
void writeGif(const IndexedImage& image, const QString& path);

// Convenience: quantise and write in one go.
void writeGif(const QImage& image, const QString& path, QColor matte = Qt::white,
              bool keepTransparency = false);

} // namespace velk::art
