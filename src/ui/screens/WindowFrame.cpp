/*
 * Works out each side of the frame as the gap between the frame geometry and the inner geometry
 * that Qt reports.
 */
#include "WindowFrame.h"

#include <QWidget>

QMargins qtFrameMargins(const QWidget& window)
{
    const QRect inner = window.geometry();
    const QRect outer = window.frameGeometry();
    return {inner.left() - outer.left(), inner.top() - outer.top(), outer.right() - inner.right(),
            outer.bottom() - inner.bottom()};
}
