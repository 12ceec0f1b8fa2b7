#include "ViewerFonts.h"

#include <QComboBox>
#include <QFontMetrics>
#include <QLabel>
#include <QStringList>
#include <QStyle>
#include <QStyleOptionComboBox>

#include <limits>

namespace {

constexpr double smallestReadableSize = 9.0;
constexpr double sizeStep = 0.25;
// A drop-down list may go a little below the labels' floor (kSmallestListSize).
constexpr double smallestListSize = kSmallestListSize;

bool fits(const QFont& font, const QString& text, const QSize& box)
{
    const QRect needed = QFontMetrics(font).boundingRect(
        QRect(0, 0, box.width(), std::numeric_limits<int>::max() / 2),
        Qt::AlignLeft | Qt::AlignTop | Qt::TextWordWrap, text);
    return needed.width() <= box.width() && needed.height() <= box.height();
}

// The room the style leaves for the shown entry of a closed, non-editable box; the label is
// drawn one pixel in from each side of the edit field.
QRect comboTextRect(const QComboBox& box)
{
    QStyleOptionComboBox option;
    option.initFrom(&box);
    option.editable = false;
    option.frame = box.hasFrame();
    option.subControls = QStyle::SC_All;
    return box.style()
        ->subControlRect(QStyle::CC_ComboBox, &option, QStyle::SC_ComboBoxEditField, &box)
        .adjusted(1, 0, -1, 0);
}

bool entriesFit(const QFont& font, const QComboBox& box, const QRect& room)
{
    const QFontMetrics metrics(font);
    if (metrics.height() > room.height())
        return false;
    for (int i = 0; i < box.count(); ++i) {
        if (metrics.horizontalAdvance(box.itemText(i)) > room.width())
            return false;
    }
    return true;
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

QFont disclaimerFont()
{
    return viewerFont(9.0, false);
}

void setFittedText(QLabel* label, const QString& text, double pointSize)
{
    QFont font = label->font();
    font.setPointSizeF(pointSize);
    const QSize box = label->contentsRect().size();
    while (font.pointSizeF() - sizeStep >= smallestReadableSize && !fits(font, text, box))
        font.setPointSizeF(font.pointSizeF() - sizeStep);
    label->setFont(font);
    // Content text is shown as it is written: markup in it is no instruction to the label.
    label->setTextFormat(Qt::PlainText);
    label->setText(text);
}

void setFittedFont(QComboBox* box, double pointSize)
{
    QFont font = viewerFont(pointSize, false);
    const QRect room = comboTextRect(*box);
    while (font.pointSizeF() - sizeStep >= smallestListSize && !entriesFit(font, *box, room))
        font.setPointSizeF(font.pointSizeF() - sizeStep);
    box->setFont(font);
}

bool entriesFitAt(const QComboBox* box, double pointSize)
{
    return entriesFit(viewerFont(pointSize, false), *box, comboTextRect(*box));
}
