#include "ui/screens/WindowFrame.h"

#include <QGuiApplication>
#include <QWidget>
#include <cmath>
#include <xcb/xcb.h>

namespace {

xcb_connection_t* x11Connection()
{
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    return x11 ? x11->connection() : nullptr;
}

xcb_atom_t frameExtentsAtom(xcb_connection_t* connection)
{
    static const char kName[] = "_NET_FRAME_EXTENTS";
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        connection, xcb_intern_atom(connection, 0, sizeof kName - 1, kName), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    free(reply);
    return atom;
}

} // namespace

// Qt learns the frame by walking the window tree or from the window manager's property, and
// while the window is being framed what it reports can be the wrong size for a while. The
// property is what the window manager itself says, so it is read directly.
QMargins windowFrameMargins(const QWidget& window)
{
    xcb_connection_t* connection = x11Connection();
    if (!connection || !window.testAttribute(Qt::WA_WState_Created))
        return qtFrameMargins(window);
    // The program has one X connection, so the atom is asked for once.
    static const xcb_atom_t atom = frameExtentsAtom(connection);
    if (atom == XCB_ATOM_NONE)
        return qtFrameMargins(window);
    xcb_get_property_reply_t* reply =
        xcb_get_property_reply(connection,
                               xcb_get_property(connection, 0, xcb_window_t(window.winId()), atom,
                                                XCB_ATOM_CARDINAL, 0, 4),
                               nullptr);
    QMargins margins = qtFrameMargins(window);
    if (reply && reply->format == 32 && xcb_get_property_value_length(reply) == 16) {
        // Left, right, top, bottom, in device pixels; a window manager's figure beyond any
        // screen is no frame.
        const auto* device = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        const double ratio = window.devicePixelRatioF();
        const auto logical = [ratio](uint32_t value) {
            return value > 4096 ? 0 : int(std::lround(value / ratio));
        };
        margins = QMargins(logical(device[0]), logical(device[2]), logical(device[1]),
                           logical(device[3]));
    }
    free(reply);
    return margins;
}
