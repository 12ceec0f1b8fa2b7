/*
 * Gives a window title, system menu, minimize and close buttons but no maximize box, and pins its
 * size.
 */
#include "FixedWindow.h"

#include <QWidget>

void setFixedWindowFrame(QWidget& window, QSize clientSize)
{
    window.setWindowFlags(Qt::Window | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowSystemMenuHint | Qt::WindowMinimizeButtonHint |
                          Qt::WindowCloseButtonHint);
    window.setFixedSize(clientSize);
}
