#pragma once

#include <xcb/xcb.h>

#include <cstdint>
#include <vector>

struct _XDisplay;

// Qt's own connection to the X server, and the few requests VELK makes on it itself. When the
// program does not run on X11 (Wayland, the offscreen platform of the tests) there is none: the
// object is false and the callers answer as if the X server had nothing to say.
class X11Connection {
public:
    X11Connection();

    explicit operator bool() const { return m_connection != nullptr; }
    xcb_connection_t* get() const { return m_connection; }
    // The same connection through Xlib, for the extensions that only Xlib speaks.
    _XDisplay* display() const { return m_display; }

    // The root window of the first screen.
    xcb_window_t rootWindow() const;
    // The atom of that name, made when nobody has made it yet; XCB_ATOM_NONE when the server
    // does not answer.
    xcb_atom_t atom(const char* name) const;
    // The 32-bit items (at most `count`) of a window's property of the given type; none when
    // the window has no such property or it is of another type or format.
    std::vector<uint32_t> propertyItems(xcb_window_t window, xcb_atom_t property, xcb_atom_t type,
                                        uint32_t count = 64) const;

private:
    xcb_connection_t* m_connection = nullptr;
    _XDisplay* m_display = nullptr;
};
