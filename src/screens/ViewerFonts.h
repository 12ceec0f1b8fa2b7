#pragma once

#include <QFont>

// The house font of the viewers' texts, with a font every Linux desktop has behind it.
QFont viewerFont(double pointSize, bool bold);
