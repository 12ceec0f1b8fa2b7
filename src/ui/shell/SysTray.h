#pragma once

#include "core/reminders/ShellPeers.h"

#include <QIcon>

#include <QMenu>
#include <QObject>
#include <QString>
#include <QSystemTrayIcon>

#include <functional>

class QAction;
class RequestDispatcher;
class StatusNotifierItem;
class frmMain;

// Every picture an icon file holds (an .ico carries several sizes), so the tray can pick
// the one that fits, and on a high-density screen those of its "@2x" file too; an empty icon
// when the file is missing or unreadable.
QIcon readIconFile(const QString& path);

// The tray icon and its popup menu. The main window decides what the icon shows and what
// the menu does; this class only puts it on the desktop and passes the user's choices on.
class SysTray : public QObject, public TrayView {
    Q_OBJECT

public:
    SysTray(const QString& baseDir, const QIcon& builtInIcon, QObject* parent = nullptr);
    ~SysTray() override;

    // Connects the menu and the icon's clicks to the main window's handlers, each through
    // `gate`, which holds them while an operation runs.
    void attach(frmMain& main, RequestDispatcher& gate);

    TrayKind kind() const override { return m_kind; }
    void addIcon(const QString& tip) override;
    void setIconFile(const QString& relativePath) override;
    void setTip(const QString& tip) override;
    void setEnableCaption(const QString& caption) override;
    void setQuiet(bool quiet) override;
    void removeIcon() override;

    // The popup menu, for a look at its entries.
    const QMenu& menu() const { return m_mnuMain; }

private:
    void createActions();
    void iconActivated(QSystemTrayIcon::ActivationReason reason);
    // A choice of the person's, carried out by the main window when the gate lets it through.
    void choose(void (frmMain::*handler)());
    void choose(std::function<void(frmMain&)> handler);
    void clicked(TrayClick click);
    // Qt chooses its kind of tray once, at start-up. A StatusNotifierItem host that comes
    // later (a panel started after VELK, GNOME's AppIndicator extension switched on) would
    // never be used, and the icon would stay embedded, or missing, with a menu that the
    // desktop does not manage; so VELK watches for one and then moves its icon there.
    void watchForLaterHost();
    // While a later host shows the icon, the icon, tip and menu go to it; false when there is
    // none. Each desktop family has its own, chosen when VELK is built.
    bool laterHostTakesIcon();
    bool laterHostTakesTip();
    void laterHostMenuChanged();
    void dropLaterHost();
    // Whether a StatusNotifierItem host is registered, asked without waiting: one question at
    // a time, and one more after it when a host may have come meanwhile. The answer goes to
    // hostAnswered.
    void askForHost();
    void hostAnswered(bool hostThere);

private slots:
    void hostMayHaveCome();

private:
    QString m_baseDir;
    QIcon m_icon;
    QMenu m_mnuMain;
    QSystemTrayIcon m_trayIcon;
    TrayKind m_kind = TrayKind::Embedded;
    frmMain* m_main = nullptr;
    RequestDispatcher* m_gate = nullptr;
    QString m_tip;
    bool m_iconAdded = false;
    StatusNotifierItem* m_laterHostItem = nullptr;
    // The first answer about a host tells the kind that Qt chose when it made the icon.
    bool m_kindKnown = false;
    // Qt put the icon on a host itself: no later host is needed.
    bool m_hostFromStart = false;
    bool m_askingForHost = false;
    bool m_askForHostAgain = false;

    QAction* m_mnuExercise = nullptr;
    QAction* m_mnuSetup = nullptr;
    QAction* m_mnuWeek = nullptr;
    QAction* m_mnuEnable = nullptr;
    QAction* m_mnuOptions = nullptr;
    QAction* m_mnuHelp = nullptr;
    QAction* m_mnuAbout = nullptr;
    QAction* m_mnuExit = nullptr;
    QMenu m_mnuQuiet;
    QAction* m_mnuQuietEnd = nullptr;
};
