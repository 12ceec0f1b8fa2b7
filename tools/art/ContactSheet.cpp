/*
 * Builds one review image from every GIF, PNG and ICO file in a folder. Files are taken in name
 * order, and each becomes a labelled tile; only ICO files have their further images read, laid
 * side by side and bottom-aligned in a single tile. The tiles are then ordered tallest first and
 * packed left to right into rows on a sheet 1800 pixels wide, with a placeholder label for any
 * file that cannot be read.
 */
#include "ContactSheet.h"

#include "HouseStyle.h"

#include <QDir>
#include <QImageReader>
#include <QPainter>

#include <algorithm>
#include <stdexcept>
#include <vector>

namespace velk::art {

namespace {

// A null image marks a file that could not be read; such a tile shows only its label.
struct Tile {
    QString label;
    QImage image;
};

} // namespace

QImage renderContactSheet(const QString& folder)
{
    const QDir dir(folder);
    std::vector<Tile> tiles;
    const QStringList files =
        dir.entryList({QStringLiteral("*.gif"), QStringLiteral("*.png"), QStringLiteral("*.ico")},
                      QDir::Files, QDir::Name);
    for (const QString& file : files) {
        // The 2x variants repeat the 1x pictures at twice the size; the sheet shows each once.
        if (file.contains(QStringLiteral("@2x")))
            continue;
        QImageReader reader(dir.filePath(file));
        // An icon shows all its sizes, side by side.
        std::vector<QImage> frames;
        // The first image is read from every file; further images are read only for ICO files, so
        // a GIF shows its first frame.
        do {
            QImage frame = reader.read();
            if (frame.isNull())
                break;
            frames.push_back(frame);
        } while (file.endsWith(QStringLiteral(".ico")) && reader.jumpToNextImage());
        if (frames.empty()) {
            tiles.push_back({file + QStringLiteral("  (unreadable)"), QImage()});
            continue;
        }
        QImage image = frames.front();
        QString sizes = QStringLiteral("%1x%2").arg(image.width()).arg(image.height());
        // Each image takes its width plus a 6-pixel gap, trailing gap included: sizes 16, 24 and
        // 32 give 22 + 30 + 38 = 90 pixels.
        if (frames.size() > 1) {
            int width = 0;
            int height = 0;
            sizes.clear();
            for (const QImage& f : frames) {
                width += f.width() + 6;
                height = std::max(height, f.height());
                sizes += QStringLiteral("%1 ").arg(f.width());
            }
            image = QImage(width, height, QImage::Format_ARGB32);
            image.fill(Qt::transparent);
            QPainter p(&image);
            int x = 0;
            for (const QImage& f : frames) {
                // Images are aligned on their bottom edges, so smaller sizes sit low beside the
                // tallest.
                p.drawImage(x, height - f.height(), f);
                x += f.width() + 6;
            }
        }
        tiles.push_back({QStringLiteral("%1  %2").arg(file, sizes.trimmed()), image});
    }
    if (tiles.empty())
        throw std::runtime_error(QStringLiteral("No pictures in %1").arg(folder).toStdString());

    // Shelf packing: tallest first so rows fill evenly, name order among equals, left to right
    // with a new row when the width is used up.
    std::stable_sort(tiles.begin(), tiles.end(), [](const Tile& a, const Tile& b) {
        return a.image.height() > b.image.height();
    });
    const int sheetWidth = 1800;
    const int margin = 16;
    const int labelHeight = 18;
    struct Placed {
        QPoint at;
        const Tile* tile;
    };
    std::vector<Placed> placed;
    int x = margin;
    int y = margin;
    int rowHeight = 0;
    for (const Tile& tile : tiles) {
        // An unreadable file reserves a 160 x 20 space for its label.
        const QSize size = tile.image.isNull() ? QSize(160, 20) : tile.image.size();
        // Each tile takes at least 150 pixels across, however narrow its image.
        const int width = std::max(size.width(), 150);
        // A new row starts only when the row already holds a tile, so a tile wider than the sheet
        // still gets a row of its own and runs past the right edge.
        if (x + width > sheetWidth - margin && x > margin) {
            x = margin;
            y += rowHeight + margin;
            rowHeight = 0;
        }
        placed.push_back({QPoint(x, y), &tile});
        x += width + margin;
        // The row height includes the label above the image.
        rowHeight = std::max(rowHeight, size.height() + labelHeight);
    }
    // The height follows the last row, so the sheet is always 1800 wide and as tall as its
    // content.
    QImage sheet(sheetWidth, y + rowHeight + margin, QImage::Format_RGB32);
    sheet.fill(QColor(0xc8, 0xcc, 0xd0));
    QPainter p(&sheet);
    p.setFont(houseFont(11, QFont::DemiBold));
    for (const Placed& item : placed) {
        p.setPen(colour::ink);
        // The label box is 600 pixels wide whatever the tile's width, so a long label can run over
        // its neighbour.
        p.drawText(QRect(item.at.x(), item.at.y(), 600, labelHeight - 3),
                   Qt::AlignLeft | Qt::AlignVCenter, item.tile->label);
        if (!item.tile->image.isNull())
            p.drawImage(item.at + QPoint(0, labelHeight), item.tile->image);
    }
    return sheet;
}

} // namespace velk::art
