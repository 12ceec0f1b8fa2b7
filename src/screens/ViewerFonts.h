#pragma once

#include <QFont>
#include <QString>

class QLabel;

// The house font of the viewers' texts, with a font every Linux desktop has behind it.
QFont viewerFont(double pointSize, bool bold);

// Shows text in a word-wrapping label at the given size or, where it would run past the
// label's bottom, at the largest smaller size (down to a readable floor) at which it fits:
// a long text shrinks a little rather than losing its last lines.
void setFittedText(QLabel* label, const QString& text, double pointSize);
