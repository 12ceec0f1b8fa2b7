#include "ui/shell/SysTray.h"

#include "StatusNotifierItem.h"
#include "core/reminders/frmMain.h"
#include "ui/shell/Platform.h"

#include <QDBusConnection>
#include <QDBusServiceWatcher>

// The icon's move to a StatusNotifierItem host that comes after VELK, as Linux desktops have it.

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
    if (!m_iconAdded || trayKindInUse() != TrayKind::StatusNotifier)
        return;
    // A watcher that went away and came back (the extension switched off and on again) has
    // forgotten the item.
    if (m_laterHostItem != nullptr) {
        m_laterHostItem->registerWithWatcher();
        return;
    }
    m_laterHostItem = new StatusNotifierItem(
        m_mnuMain,
        [this](bool primary) {
            if (m_main)
                m_main->trayIconClicked(primary ? TrayClick::Click : TrayClick::MiddleClick);
        },
        this);
    m_laterHostItem->setIcon(m_icon);
    m_laterHostItem->setToolTip(m_tip);
    if (!m_laterHostItem->registerWithWatcher()) {
        delete m_laterHostItem;
        m_laterHostItem = nullptr;
        return;
    }
    m_trayIcon.hide();
    m_mnuMain.close();
    m_kind = TrayKind::StatusNotifier;
}

bool SysTray::laterHostTakesIcon()
{
    if (!m_laterHostItem)
        return false;
    m_laterHostItem->setIcon(m_icon);
    return true;
}

bool SysTray::laterHostTakesTip()
{
    if (!m_laterHostItem)
        return false;
    m_laterHostItem->setToolTip(m_tip);
    return true;
}

void SysTray::laterHostMenuChanged()
{
    if (m_laterHostItem)
        m_laterHostItem->menuChanged();
}

void SysTray::dropLaterHost()
{
    delete m_laterHostItem;
    m_laterHostItem = nullptr;
}
