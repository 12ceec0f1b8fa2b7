#pragma once

#include "ProgramWindows.h"
#include "ShellTimers.h"
#include "SysTray.h"
#include "core/reminders/frmMain.h"
#include "core/requests/RequestDispatcher.h"

#include "core/base/PlatformServices.h"

#include <QIcon>
#include <QString>

class AutostartChoice;
class GetData;
class History;
class SingleInstance;

// VELK put together: the tray icon with its menu, the one-second timer, the registry of the
// other windows, the main window, and the dispatcher through which the command line's
// requests and the tray's choices reach the main window, each given the others it calls. The program hands in the real services, its store and its
// history; tests hand in fakes.
class Program {
public:
    // Without a history nothing is recorded, and the week window shows no week.
    Program(const QString& baseDir, Services services, GetData& store, const QIcon& trayIcon,
            History* history = nullptr);

    // The person's choice of starting at login, which the options dialog shows and changes.
    void setAutostart(AutostartChoice& autostart) { m_windows.setAutostart(autostart); }
    // Carries out the requests that later starts hand over; the instance stops taking them
    // once the main window has unloaded.
    void takeRequestsFrom(SingleInstance& instance);
    // Start-up: the main window loads, then the requests that waited for it run.
    void Load();

    SysTray& tray() { return m_tray; }
    MainTimer& tmrMain() { return m_tmrMain; }
    ProgramWindows& windows() { return m_windows; }
    frmMain& main() { return m_main; }
    RequestDispatcher& requests() { return m_requests; }

private:
    SysTray m_tray;
    MainTimer m_tmrMain;
    ProgramWindows m_windows;
    frmMain m_main;
    RequestDispatcher m_requests;
};
