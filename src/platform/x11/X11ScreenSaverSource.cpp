/*
 * Tracks whether the screen saver is showing by reading the root window's _SCREENSAVER_STATUS
 * property. The constructor looks up the atoms, asks the X server for property-change events on
 * the root, installs itself as a native event filter and takes a first reading. After that,
 * nativeEventFilter rereads only on a PropertyNotify for that property on that window. m_locked
 * keeps the last reading for holds().
 */
#include "X11ScreenSaverSource.h"

#include "X11Connection.h"

#include <QCoreApplication>

#include <cstdlib>

X11ScreenSaverSource::X11ScreenSaverSource()
{
    const X11Connection x11;
    if (!x11)
        return;
    m_root = x11.rootWindow();
    m_status = x11.atom("_SCREENSAVER_STATUS");
    m_lock = x11.atom("LOCK");
    m_blank = x11.atom("BLANK");
    // Without the status atom there is nothing to watch: no filter is installed and m_locked stays
    // false.
    if (!m_status)
        return;
    // The X server reports a property's changes to those who ask for the window's changes.
    xcb_connection_t* connection = x11.get();
    xcb_get_window_attributes_reply_t* attributes = xcb_get_window_attributes_reply(
        connection, xcb_get_window_attributes(connection, m_root), nullptr);
    // The new bit is added to the mask this connection already selects, so earlier selections
    // stay. A failed reply leaves the mask as it was.
    if (attributes && !(attributes->your_event_mask & XCB_EVENT_MASK_PROPERTY_CHANGE)) {
        const uint32_t mask = attributes->your_event_mask | XCB_EVENT_MASK_PROPERTY_CHANGE;
        xcb_change_window_attributes(connection, m_root, XCB_CW_EVENT_MASK, &mask);
    }
    // The reply is allocated by xcb and must be released with free, which does nothing on null.
    std::free(attributes);
    QCoreApplication::instance()->installNativeEventFilter(this);
    read();
}

X11ScreenSaverSource::~X11ScreenSaverSource()
{
    if (QCoreApplication::instance())
        QCoreApplication::instance()->removeNativeEventFilter(this);
}

void X11ScreenSaverSource::read()
{
    const X11Connection x11;
    if (!x11 || !m_status)
        return;
    // The first item says what the screen shows: BLANK or LOCK while the saver runs, 0 when not.
    const std::vector<uint32_t> status = x11.propertyItems(m_root, m_status, XCB_ATOM_INTEGER, 1);
    m_locked = !status.empty() && (status.front() == m_lock || status.front() == m_blank);
}

bool X11ScreenSaverSource::nativeEventFilter(const QByteArray& eventType, void* message, qintptr*)
{
    if (eventType != "xcb_generic_event_t")
        return false;
    const auto* event = static_cast<const xcb_generic_event_t*>(message);
    // The top bit of response_type marks events sent by a client with SendEvent; masking it off
    // lets those match too.
    if ((event->response_type & ~0x80) == XCB_PROPERTY_NOTIFY) {
        const auto* notify = static_cast<const xcb_property_notify_event_t*>(message);
        if (notify->window == m_root && notify->atom == m_status)
            read();
    }
    // Always false, so Qt still handles every event: the filter only watches.
    return false;
}
