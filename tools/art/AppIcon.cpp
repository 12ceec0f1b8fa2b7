/*
 * Rasterises the mark into a transparent square and makes a faded grey copy of an icon; both
 * results come back as non-premultiplied ARGB32.
 */
#include "AppIcon.h"

#include "Illustrations.h"

#include <QPainter>

namespace velk::art {

QImage renderIcon(const QString& svgPath, int side)
{
    QImage image(side, side, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    drawMark(p, svgPath, QRectF(0, 0, side, side));
    p.end();
    return image.convertToFormat(QImage::Format_ARGB32);
}

QImage greyed(const QImage& icon)
{
    QImage out = icon.convertToFormat(QImage::Format_ARGB32);
    for (int y = 0; y < out.height(); ++y) {
        auto* line = reinterpret_cast<QRgb*>(out.scanLine(y));
        for (int x = 0; x < out.width(); ++x) {
            // No colour, lighter and a little see-through: clearly asleep, still recognisable.
            const int grey = qGray(line[x]);
            // Grey 0..255 maps onto 80..233 (black gives 80, white gives 153 + 80 = 233), and
            // alpha keeps 17/20 of itself, so 255 becomes 216.
            const int light = grey * 6 / 10 + 80;
            line[x] = qRgba(light, light, light, qAlpha(line[x]) * 17 / 20);
        }
    }
    return out;
}

} // namespace velk::art
