/*
 * Moves the tray icon over to a StatusNotifierItem when a StatusNotifier host turns up after
 * start. watchForLaterHost listens on the session bus for the watcher's registration and for its
 * StatusNotifierHostRegistered signal, and both lead to hostMayHaveCome. hostMayHaveCome makes the
 * item on its first successful call and only registers it again on each later one. While the item
 * exists, passToLaterHost forwards icon, tip and menu changes to it.
 */
#include "SysTray.h"

#include "Platform.h"
#include "StatusNotifierItem.h"
#include "frmMain.h"

#include <QDBusConnection>
#include <QDBusServiceWatcher>

// The desktops' later StatusNotifierItem hosts, over D-Bus.

void SysTray::watchForLaterHost()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    const QString watcher = QStringLiteral("org.kde.StatusNotifierWatcher");
    auto* appears =
        new QDBusServiceWatcher(watcher, bus, QDBusServiceWatcher::WatchForRegistration, this);
    connect(appears, &QDBusServiceWatcher::serviceRegistered, this, &SysTray::hostMayHaveCome);
    // A watcher may be there already, its host still to come.
    bus.connect(watcher, QStringLiteral("/StatusNotifierWatcher"), watcher,
                QStringLiteral("StatusNotifierHostRegistered"), this, SLOT(hostMayHaveCome()));
}

void SysTray::hostMayHaveCome()
{
    // Nothing happens before the icon has been added, or while the tray in use is of another kind.
    if (!m_iconAdded || trayKindInUse() != TrayKind::StatusNotifier)
        return;
    // A watcher that went away and came back (the extension switched off and on again) has
    // forgotten the item.
    if (m_laterHostItem != nullptr) {
        m_laterHostItem->registerWithWatcher();
        return;
    }
    // The item shares the main menu. A primary activation becomes a click and any other becomes a
    // middle click, and nothing happens while there is no main window.
    m_laterHostItem = new StatusNotifierItem(
        m_mnuMain,
        [this](bool primary) {
            if (m_main)
                m_main->trayIconClicked(primary ? TrayClick::Click : TrayClick::MiddleClick);
        },
        this);
    m_laterHostItem->setIcon(m_icon);
    m_laterHostItem->setToolTip(m_tip);
    // A failed registration leaves no item behind, so the next host signal starts over and the
    // other icon stays as it is.
    if (!m_laterHostItem->registerWithWatcher()) {
        delete m_laterHostItem;
        m_laterHostItem = nullptr;
        return;
    }
    // The other icon is hidden only after the host has accepted the item.
    m_trayIcon.hide();
    m_mnuMain.close();
    m_kind = TrayKind::StatusNotifier;
}

bool SysTray::passToLaterHost(LaterHostChange change)
{
    // False tells the caller that no later host took the change.
    if (m_laterHostItem == nullptr)
        return false;
    switch (change) {
    case LaterHostChange::Icon:
        m_laterHostItem->setIcon(m_icon);
        break;
    case LaterHostChange::Tip:
        m_laterHostItem->setToolTip(m_tip);
        break;
    case LaterHostChange::Menu:
        m_laterHostItem->menuChanged();
        break;
    }
    return true;
}

void SysTray::dropLaterHost()
{
    delete m_laterHostItem;
    m_laterHostItem = nullptr;
}
