/*
 * Builds the viewer font and fits label text by shrinking in quarter-point steps until the wrapped
 * text fits, never below 9 points.
 */
#include "ViewerFonts.h"

#include <QFontMetrics>
#include <QLabel>
#include <QStringList>

#include <limits>

namespace {

constexpr double smallestReadableSize = 9.0;
constexpr double sizeStep = 0.25;

bool fits(const QFont& font, const QString& text, const QSize& box)
{
    // The near-unbounded height lets wrapping depend on width alone; the measured height then
    // shows any overflow.
    const QRect needed = QFontMetrics(font).boundingRect(
        QRect(0, 0, box.width(), std::numeric_limits<int>::max() / 2),
        Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    return needed.width() <= box.width() && needed.height() <= box.height();
}

} // namespace

QFont viewerFont(double pointSize, bool bold)
{
    QFont font;
    font.setFamilies({QStringLiteral("Open Sans"), QStringLiteral("DejaVu Sans")});
    font.setPointSizeF(pointSize);
    font.setBold(bold);
    return font;
}

void setFittedText(QLabel* label, const QString& text, double pointSize)
{
    QFont font = label->font();
    font.setPointSizeF(pointSize);
    const QSize box = label->contentsRect().size();
    // From 10 points the loop tries 9.75, 9.5, 9.25, 9; at 9 it stops even if the text still
    // overflows.
    while (font.pointSizeF() - sizeStep >= smallestReadableSize && !fits(font, text, box))
        font.setPointSizeF(font.pointSizeF() - sizeStep);
    label->setFont(font);
    label->setText(text);
}
