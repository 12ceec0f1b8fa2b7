#pragma once

// One thing on the desktop that can tell VELK to hold its reminders: a Do Not Disturb switch,
// an idle inhibitor, a full-screen window, a screensaver or a lock. DesktopPresence asks each of
// its sources in turn; one that holds is enough. A source keeps what its service last said, so
// reading it costs nothing, or at most one quick question to the X server.
class PresenceSource {
public:
    virtual ~PresenceSource() = default;
    // The service says, as far as the source knows now, that the reminders should wait.
    virtual bool holds() = 0;
    // Called before every reading, of any source: a question the service let pass is asked
    // again once the service has been left alone long enough.
    virtual void askAgainIfUnanswered() {}
};
