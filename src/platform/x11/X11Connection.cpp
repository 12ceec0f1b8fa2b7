/*
 * Borrows Qt's own XCB connection and Xlib display, opening and closing nothing, and makes
 * blocking requests on it: each method waits for the server's reply and frees it with free.
 */
#include "X11Connection.h"

#include <QGuiApplication>
#include <QtGui/qguiapplication_platform.h>

#include <cstdlib>
#include <cstring>

X11Connection::X11Connection()
{
    // Before the application object exists, or on a platform other than X11, there is no native
    // interface and both pointers stay null.
    auto* x11 = qGuiApp ? qGuiApp->nativeInterface<QNativeInterface::QX11Application>() : nullptr;
    if (!x11)
        return;
    m_connection = x11->connection();
    m_display = x11->display();
}

xcb_window_t X11Connection::rootWindow() const
{
    return xcb_setup_roots_iterator(xcb_get_setup(m_connection)).data->root;
}

xcb_atom_t X11Connection::atom(const char* name) const
{
    xcb_intern_atom_reply_t* reply = xcb_intern_atom_reply(
        m_connection, xcb_intern_atom(m_connection, 0, uint16_t(std::strlen(name)), name), nullptr);
    const xcb_atom_t atom = reply ? reply->atom : xcb_atom_t(XCB_ATOM_NONE);
    std::free(reply);
    return atom;
}

std::vector<uint32_t> X11Connection::propertyItems(xcb_window_t window, xcb_atom_t property,
                                                   xcb_atom_t type, uint32_t count) const
{
    std::vector<uint32_t> items;
    xcb_get_property_reply_t* reply = xcb_get_property_reply(
        m_connection, xcb_get_property(m_connection, 0, window, property, type, 0, count), nullptr);
    // The value length is in bytes, so dividing by four gives the 32-bit items; the request's
    // length is in those units, so at most count come back.
    if (reply && reply->format == 32 && reply->type == type) {
        const auto* values = static_cast<const uint32_t*>(xcb_get_property_value(reply));
        items.assign(values, values + xcb_get_property_value_length(reply) / 4);
    }
    std::free(reply);
    return items;
}
