#pragma once

#include "ShellPeers.h"

#include "base/PlatformServices.h"

#include <memory>

// The desktop services that differ between the systems VELK runs on. Each system has its own
// implementation file (PlatformLinux.cpp, PlatformWindows.cpp), chosen when VELK is built.

// The desktop's busy and away sources.
std::unique_ptr<PresenceMonitor> makePresenceMonitor();

// Which kind of notification area shows the icon, asked when the icon is made.
TrayKind trayKindInUse();
