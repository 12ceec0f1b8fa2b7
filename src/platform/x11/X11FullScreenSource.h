#pragma once

#include "platform/linux/PresenceSource.h"

#include <cstdint>

// A full-screen window has the focus (a film, a game, a presentation): the X server's active
// window (_NET_ACTIVE_WINDOW of the root) has _NET_WM_STATE_FULLSCREEN among its states. Read
// from the X server at every reading; nothing without X11.
class X11FullScreenSource : public PresenceSource {
public:
    bool holds() override;

private:
    uint32_t m_activeWindow = 0;
    uint32_t m_state = 0;
    uint32_t m_fullScreen = 0;
};
