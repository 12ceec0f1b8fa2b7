#include "ui/shell/Platform.h"

#include "WindowsPresence.h"

std::unique_ptr<PresenceMonitor> makePresenceMonitor(const Clock&)
{
    return std::make_unique<WindowsPresence>();
}

// The notification area of the task bar reports every click and double-click, as an XEmbed
// tray does: a double-click opens the exercises, the right button's release the menu.
TrayKind trayKindInUse()
{
    return TrayKind::Embedded;
}

void releaseFreedMemory()
{
    // Windows' heap decommits large free blocks by itself.
}
