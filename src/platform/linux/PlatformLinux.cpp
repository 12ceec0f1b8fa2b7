#include "ui/shell/Platform.h"

#include "DesktopPresence.h"
#include "InstanceFolder.h"
#include "core/requests/CommandLine.h"

#include <QDBusConnection>
#include <QDir>

#ifdef __GLIBC__
#include <malloc.h>
#endif
#include <unistd.h>

std::unique_ptr<PresenceMonitor> makePresenceMonitor(const Clock& clock)
{
    return std::make_unique<DesktopPresence>(clock, QDBusConnection::sessionBus(),
                                             QDBusConnection::systemBus());
}

// Qt puts the icon on a StatusNotifierItem host when, at the moment the icon is made, a
// watcher on the session bus says that a host is registered; otherwise it embeds the icon in
// an XEmbed tray. Learning which would mean waiting for the watcher, which may never answer:
// the icon counts as embedded until the watcher's answer comes (SysTrayLinux.cpp).
TrayKind trayKindInUse()
{
    return TrayKind::Embedded;
}

InstancePlace instancePlace()
{
    const InstanceFolder folder = findInstanceFolder(
        QString::fromLocal8Bit(qgetenv("XDG_RUNTIME_DIR")), QDir::tempPath(), ::getuid());
    return {folder.path,
            instanceKey(QString::number(::getuid()), QString::fromLocal8Bit(qgetenv("DISPLAY")),
                        QString::fromLocal8Bit(qgetenv("WAYLAND_DISPLAY"))),
            folder.problem};
}

void releaseFreedMemory()
{
    // glibc keeps freed blocks for the next allocation; an idle program makes few.
#ifdef __GLIBC__
    ::malloc_trim(0);
#endif
}
