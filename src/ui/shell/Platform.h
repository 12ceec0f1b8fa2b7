#pragma once

#include "core/reminders/ShellPeers.h"

#include "core/base/PlatformServices.h"

#include <QString>

#include <memory>

// The desktop services that differ between the systems VELK runs on. Each system has its own
// implementation file (PlatformLinux.cpp, PlatformWindows.cpp), chosen when VELK is built.

// The desktop's busy and away sources.
std::unique_ptr<PresenceMonitor> makePresenceMonitor(const Clock& clock);

// Which kind of notification area shows the icon, as far as it is known without waiting for
// another program when the icon is made. Where that needs a question to the desktop, the
// tray asks it without waiting and changes its kind when the answer comes.
TrayKind trayKindInUse();

// Where this user's one VELK on this desktop is found.
struct InstancePlace {
    // The private folder of the lock and the socket (Unix), the pipes' name space (Windows);
    // empty when no private folder could be found or made.
    QString folder;
    // The name of the lock and the socket (Unix) or of the pipe (Windows).
    QString key;
    // Why the first choice of folder was refused, for the message; empty when it served.
    QString problem;
};
InstancePlace instancePlace();

// Hands the memory the program has freed back to the system, after a passing peak (start-up,
// a reminder's character) that the idle program will not reach again soon.
void releaseFreedMemory();
