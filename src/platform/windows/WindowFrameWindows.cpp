#include "ui/screens/WindowFrame.h"

#include <QWidget>

// Windows tells Qt a window's frame as soon as the window exists.
QMargins windowFrameMargins(const QWidget& window)
{
    return qtFrameMargins(window);
}
