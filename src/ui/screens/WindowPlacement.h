#pragma once

#include <QPoint>
#include <QRect>
#include <QSize>

class QScreen;
class QWidget;

// The screen where the person works: the one under the mouse pointer, else the primary one.
QScreen* workScreen();

// The part of the work screen that panels and docks leave free (the whole screen where the
// desktop says nothing about panels); an 800 x 600 area without any screen.
QRect workArea();

// The top-left corner of a window of `outerSize` centred in `area`.
QPoint centredIn(const QRect& area, const QSize& outerSize);

// Has `window` open centred in the work area of the screen where the person works, frame and
// title bar included, at each showing after it was hidden. The frame is known only once the
// window manager has framed the shown window: the window is placed by its inner size first and
// again for a while whenever the frame it gets differs; later moves are the user's.
void centreWhenShown(QWidget& window);
