#include "ui/screens/WindowFrame.h"

#include "X11Connection.h"

#include <QWidget>
#include <cmath>

// Qt learns the frame by walking the window tree or from the window manager's property, and
// while the window is being framed what it reports can be the wrong size for a while. The
// property is what the window manager itself says, so it is read directly.
QMargins windowFrameMargins(const QWidget& window)
{
    const X11Connection x11;
    if (!x11 || !window.testAttribute(Qt::WA_WState_Created))
        return qtFrameMargins(window);
    // The program has one X connection, so the atom is asked for once.
    static const xcb_atom_t atom = x11.atom("_NET_FRAME_EXTENTS");
    if (atom == XCB_ATOM_NONE)
        return qtFrameMargins(window);
    const std::vector<uint32_t> device =
        x11.propertyItems(xcb_window_t(window.winId()), atom, XCB_ATOM_CARDINAL, 4);
    if (device.size() != 4)
        return qtFrameMargins(window);
    // Left, right, top, bottom, in device pixels; a window manager's figure beyond any screen
    // is no frame.
    const double ratio = window.devicePixelRatioF();
    const auto logical = [ratio](uint32_t value) {
        return value > 4096 ? 0 : int(std::lround(value / ratio));
    };
    return QMargins(logical(device[0]), logical(device[2]), logical(device[1]), logical(device[3]));
}
