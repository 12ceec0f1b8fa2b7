#include "ui/character/CharacterWindow.h"

#include "X11Connection.h"

#include <xcb/shape.h>

#include <cstdlib>
#include <vector>

// The character's windows on X11: the window manager keeps them out of its lists, a
// compositing manager blends them, and the X Shape extension gives them their outline.

void makeCompanionWindow(QWidget& window, bool translucent)
{
    window.setWindowFlags(Qt::Tool | Qt::FramelessWindowHint | Qt::WindowStaysOnTopHint |
                          Qt::X11BypassWindowManagerHint | Qt::WindowDoesNotAcceptFocus |
                          Qt::NoDropShadowWindowHint);
    window.setAttribute(Qt::WA_ShowWithoutActivating);
    window.setAttribute(Qt::WA_X11DoNotAcceptFocus);
    window.setAttribute(Qt::WA_TranslucentBackground, translucent);
    window.setFocusPolicy(Qt::NoFocus);
}

bool compositingManagerRuns()
{
    const X11Connection x11;
    if (!x11)
        return true;
    // A compositing manager owns the selection _NET_WM_CM_S<screen>.
    const xcb_atom_t atom = x11.atom("_NET_WM_CM_S0");
    if (atom == XCB_ATOM_NONE)
        return false;
    xcb_get_selection_owner_reply_t* owner =
        xcb_get_selection_owner_reply(x11.get(), xcb_get_selection_owner(x11.get(), atom), nullptr);
    const bool runs = owner && owner->owner != XCB_NONE;
    std::free(owner);
    return runs;
}

void setDeviceShape(QWidget& window, const QRegion& shape, bool inputOnly)
{
    const X11Connection x11;
    xcb_connection_t* connection = x11.get();
    if (!connection || !window.testAttribute(Qt::WA_WState_Created))
        return;
    // Qt's own window mask is given in logical pixels and scaled rectangle by rectangle,
    // which leaves gaps and overlaps at fractional ratios; the X window is in device pixels.
    std::vector<xcb_rectangle_t> rectangles;
    rectangles.reserve(size_t(shape.rectCount()));
    for (const QRect& r : shape)
        rectangles.push_back(
            {int16_t(r.x()), int16_t(r.y()), uint16_t(r.width()), uint16_t(r.height())});
    xcb_shape_rectangles(connection, XCB_SHAPE_SO_SET,
                         inputOnly ? XCB_SHAPE_SK_INPUT : XCB_SHAPE_SK_BOUNDING,
                         XCB_CLIP_ORDERING_YX_BANDED, xcb_window_t(window.winId()), 0, 0,
                         uint32_t(rectangles.size()), rectangles.data());
    xcb_flush(connection);
}
