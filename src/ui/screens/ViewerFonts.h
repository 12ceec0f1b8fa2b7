#pragma once

#include <QFont>
#include <QString>

class QComboBox;
class QLabel;

// The house font of the viewers' texts, with a font every Linux desktop has behind it.
QFont viewerFont(double pointSize, bool bold);

// The disclaimer's font, the same wherever it is shown.
QFont disclaimerFont();

// Shows text in a word-wrapping label at the given size or, where it would run past the
// label's bottom, at the largest smaller size (down to a readable floor) at which it fits:
// a long text shrinks a little rather than losing its last lines.
void setFittedText(QLabel* label, const QString& text, double pointSize);

// Sets the house font on a drop-down list at the given size or, where its widest entry would
// not fit the box's text field, at the largest smaller size at which every entry fits: the
// box's size is fixed by the layout, and an entry cut short cannot be read.
void setFittedFont(QComboBox* box, double pointSize);

// The smallest size a drop-down list is set in: its box is only 21 pixels high.
inline constexpr double kSmallestListSize = 7.0;

// Whether every entry of the drop-down list reads whole in the house font at this size.
bool entriesFitAt(const QComboBox* box, double pointSize);
