/*
 * Writes Windows icon files and PNGs whose bytes depend only on the pixels. `writeIco` first
 * checks and encodes every picture: PNG for sides above 48, otherwise a 32-bit bitmap followed by
 * a 1-bit mask. It then writes a 6-byte header, one 16-byte directory entry per picture with its
 * size and offset, and the encoded pictures in the same order. `writeFile` does the disk output
 * for both functions and throws when it fails.
 */
#include "IcoWriter.h"

#include <QBuffer>
#include <QFile>
#include <QtEndian>

#include <stdexcept>

namespace velk::art {

namespace {

void put16(QByteArray& out, quint16 v)
{
    // Icon and bitmap fields are little-endian whatever the byte order of the machine.
    const quint16 le = qToLittleEndian(v);
    out.append(reinterpret_cast<const char*>(&le), 2);
}

void put32(QByteArray& out, quint32 v)
{
    const quint32 le = qToLittleEndian(v);
    out.append(reinterpret_cast<const char*>(&le), 4);
}

QByteArray pngBytes(const QImage& image)
{
    // All text keys are blanked, so no text metadata is written and equal pixels give equal files.
    QImage clean = image.convertToFormat(QImage::Format_ARGB32);
    for (const QString& key : clean.textKeys())
        clean.setText(key, QString());
    QByteArray bytes;
    QBuffer buffer(&bytes);
    buffer.open(QIODevice::WriteOnly);
    clean.save(&buffer, "PNG", 0);
    return bytes;
}

QByteArray bitmapBytes(const QImage& source)
{
    const QImage image = source.convertToFormat(QImage::Format_ARGB32);
    const int w = image.width();
    const int h = image.height();
    QByteArray out;
    // The 40-byte header is followed by the width, height, 1 plane and 32 bits per pixel, then six
    // zero fields.
    put32(out, 40); // BITMAPINFOHEADER
    put32(out, static_cast<quint32>(w));
    // The height counts the colour rows and the mask rows together, so a 32×32 picture records 64.
    put32(out, static_cast<quint32>(2 * h)); // colour rows plus mask rows
    put16(out, 1);
    put16(out, 32);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    put32(out, 0);
    // Rows go bottom-up and each pixel is written as blue, green, red, alpha.
    for (int y = h - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        for (int x = 0; x < w; ++x) {
            out.append(static_cast<char>(qBlue(line[x])));
            out.append(static_cast<char>(qGreen(line[x])));
            out.append(static_cast<char>(qRed(line[x])));
            out.append(static_cast<char>(qAlpha(line[x])));
        }
    }
    // Each mask row holds one bit per pixel, padded to a multiple of 4 bytes: 48 pixels take 6
    // bytes padded to 8, and 16 pixels take 4.
    const int maskStride = ((w + 31) / 32) * 4;
    for (int y = h - 1; y >= 0; --y) {
        const auto* line = reinterpret_cast<const QRgb*>(image.constScanLine(y));
        QByteArray row(maskStride, '\0');
        for (int x = 0; x < w; ++x) {
            // Pixels with alpha below 128 get their mask bit set, leftmost pixel in the high bit:
            // x = 9 sets 0x40 in byte 1.
            if (qAlpha(line[x]) < 128)
                row[x / 8] = static_cast<char>(row[x / 8] | (0x80 >> (x % 8)));
        }
        out.append(row);
    }
    return out;
}

void writeFile(const QByteArray& bytes, const QString& path)
{
    QFile file(path);
    // It also throws when the open succeeds but fewer bytes than expected are written.
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) || file.write(bytes) != bytes.size())
        throw std::runtime_error(
            QStringLiteral("Cannot write the file %1").arg(path).toStdString());
}

} // namespace

void writeIco(const std::vector<QImage>& sizes, const QString& path)
{
    std::vector<QByteArray> entries;
    for (const QImage& image : sizes) {
        // Every picture is checked before anything is written, so a bad size leaves no partial
        // file.
        if (image.width() != image.height() || image.width() < 1 || image.width() > 256)
            throw std::runtime_error(
                QStringLiteral("Icon pictures must be square, 1 to 256 pixels: %1")
                    .arg(path)
                    .toStdString());
        entries.push_back(image.width() > 48 ? pngBytes(image) : bitmapBytes(image));
    }
    QByteArray out;
    // The header is a reserved zero, type 1 for an icon, then the number of pictures.
    put16(out, 0);
    put16(out, 1); // icon
    put16(out, static_cast<quint16>(entries.size()));
    // Picture data begins after the header and the directory: with three pictures that is 6 + 48 =
    // 54.
    quint32 offset = 6 + 16 * static_cast<quint32>(entries.size());
    for (std::size_t i = 0; i < entries.size(); ++i) {
        const int side = sizes[i].width();
        // Width and height get one byte each, so 256 is stored as 0.
        out.append(static_cast<char>(side == 256 ? 0 : side));
        out.append(static_cast<char>(side == 256 ? 0 : side));
        out.append('\0'); // no palette
        out.append('\0');
        put16(out, 1);
        put16(out, 32);
        put32(out, static_cast<quint32>(entries[i].size()));
        put32(out, offset);
        offset += static_cast<quint32>(entries[i].size());
    }
    for (const QByteArray& entry : entries)
        out.append(entry);
    writeFile(out, path);
}

void writePng(const QImage& image, const QString& path)
{
    writeFile(pngBytes(image), path);
}

} // namespace velk::art
