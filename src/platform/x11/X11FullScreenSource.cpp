/*
 * Tells whether the active window, as the root's _NET_ACTIVE_WINDOW names it, has
 * _NET_WM_STATE_FULLSCREEN in its _NET_WM_STATE list.
 */
#include "X11FullScreenSource.h"

#include "X11Connection.h"

bool X11FullScreenSource::holds()
{
    const X11Connection x11;
    if (!x11)
        return false;
    // The atoms are asked for on the first call and kept; only a zero active-window atom makes the
    // next call ask again.
    if (!m_activeWindow) {
        m_activeWindow = x11.atom("_NET_ACTIVE_WINDOW");
        m_state = x11.atom("_NET_WM_STATE");
        m_fullScreen = x11.atom("_NET_WM_STATE_FULLSCREEN");
    }
    if (!m_activeWindow || !m_state || !m_fullScreen)
        return false;
    const std::vector<uint32_t> active =
        x11.propertyItems(x11.rootWindow(), m_activeWindow, XCB_ATOM_WINDOW);
    if (active.empty() || active.front() == XCB_WINDOW_NONE)
        return false;
    for (const uint32_t state : x11.propertyItems(active.front(), m_state, XCB_ATOM_ATOM)) {
        if (state == m_fullScreen)
            return true;
    }
    return false;
}
