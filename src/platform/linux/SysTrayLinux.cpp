#include "ui/shell/SysTray.h"

#include "StatusNotifierItem.h"
#include "core/reminders/frmMain.h"
#include "ui/shell/Platform.h"

#include <QDBusConnection>
#include <QDBusError>
#include <QDBusMessage>
#include <QDBusPendingCallWatcher>
#include <QDBusServiceWatcher>
#include <QDBusVariant>

#include <utility>

// The icon's move to a StatusNotifierItem host that comes after VELK, as Linux desktops have it.
//
// Nothing here waits for the watcher: one that owns its name and never answers would hold the
// whole program up for D-Bus's time-out at every question. The question is sent, and its
// answer acted on when it comes.

namespace {

const QString kWatcher = QStringLiteral("org.kde.StatusNotifierWatcher");
const QString kWatcherPath = QStringLiteral("/StatusNotifierWatcher");
// A watcher that has not answered by then counts as having no host.
constexpr int kAnswerMs = 5000;

} // namespace

void SysTray::watchForLaterHost()
{
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    auto* appears =
        new QDBusServiceWatcher(kWatcher, bus, QDBusServiceWatcher::WatchForRegistration, this);
    connect(appears, &QDBusServiceWatcher::serviceRegistered, this, &SysTray::hostMayHaveCome);
    // A watcher may be there already, its host still to come. Taken from any sender, as it
    // only prompts a question to the watcher, and naming the watcher here would have Qt ask
    // the bus for its owner and wait.
    bus.connect(QString(), kWatcherPath, kWatcher, QStringLiteral("StatusNotifierHostRegistered"),
                this, SLOT(hostMayHaveCome()));
    // Qt asked the same when it made the icon, a moment ago: the answer is its choice.
    askForHost();
}

void SysTray::hostMayHaveCome()
{
    if (m_iconAdded && !m_hostFromStart)
        askForHost();
}

void SysTray::askForHost()
{
    if (m_askingForHost) {
        m_askForHostAgain = true;
        return;
    }
    QDBusConnection bus = QDBusConnection::sessionBus();
    if (!bus.isConnected())
        return;
    QDBusMessage question = QDBusMessage::createMethodCall(
        kWatcher, kWatcherPath, QStringLiteral("org.freedesktop.DBus.Properties"),
        QStringLiteral("Get"));
    question << kWatcher << QStringLiteral("IsStatusNotifierHostRegistered");
    question.setAutoStartService(false);
    m_askingForHost = true;
    auto* call = new QDBusPendingCallWatcher(bus.asyncCall(question, kAnswerMs), this);
    connect(call, &QDBusPendingCallWatcher::finished, this, [this, call] {
        call->deleteLater();
        m_askingForHost = false;
        const QDBusMessage reply = call->reply();
        const QVariant value = reply.arguments().value(0).value<QDBusVariant>().variant();
        const bool hostThere = reply.type() == QDBusMessage::ReplyMessage &&
                               value.metaType() == QMetaType::fromType<bool>() && value.toBool();
        // A watcher that let the question pass is asked again only when it announces a host,
        // so that its silence costs one time-out, not one after another.
        const QDBusError::ErrorType error = call->error().type();
        if (error == QDBusError::NoReply || error == QDBusError::Timeout ||
            error == QDBusError::TimedOut)
            m_askForHostAgain = false;
        hostAnswered(hostThere);
        if (std::exchange(m_askForHostAgain, false))
            askForHost();
    });
}

void SysTray::hostAnswered(bool hostThere)
{
    if (!std::exchange(m_kindKnown, true) && hostThere) {
        m_hostFromStart = true;
        m_kind = TrayKind::StatusNotifier;
        return;
    }
    if (!m_iconAdded || !hostThere || m_hostFromStart)
        return;
    // A watcher that went away and came back (the extension switched off and on again) has
    // forgotten the item.
    if (m_laterHostItem != nullptr) {
        m_laterHostItem->registerWithWatcher();
        return;
    }
    m_laterHostItem = new StatusNotifierItem(
        m_mnuMain,
        [this](bool primary) { clicked(primary ? TrayClick::Click : TrayClick::MiddleClick); },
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
