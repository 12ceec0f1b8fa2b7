#pragma once

#include "core/reminders/ShellPeers.h"

#include "core/base/PlatformServices.h"

#include <QPointer>
#include <QString>

#include <functional>
#include <memory>
#include <utility>

class AgentEngine;
class AutostartChoice;
class GetData;
class OneShotTimer;
class WorkScreenMetrics;
class frmAbout;
class frmAgent;
class frmExercise;
class frmGettingStarted;
class frmMain;
class frmOptions;
class frmSetup;
class frmWeek;
class History;

// The program-wide windows: each is created on first use and reused while it is open; once
// closed, the next opening builds it afresh.
class ProgramWindows : public ReminderPresenter,
                       public ViewerWindows,
                       public MenuWindows,
                       public ProgramLifecycle {
public:
    ProgramWindows(const QString& baseDir, Services services, GetData& store);
    ~ProgramWindows() override;

    // The main window is made after the registry, which it needs; it is handed in here.
    void setMain(frmMain& main) { m_main = &main; }
    // The person's choice of starting at login, which the options dialog shows and changes.
    void setAutostart(AutostartChoice& autostart) { m_autostart = &autostart; }
    // The history that the week window shows.
    void setHistory(History& history) { m_history = &history; }
    // Runs when the main window has unloaded, before the program waits for its last window.
    void whenMainUnloads(std::function<void()> action) { m_whenMainUnloads = std::move(action); }

    void ShowAgent(const PostureList& inPosture, const AnimationsList& inAnimations,
                   bool blnFlag) override;
    bool isInvitationShowing() const override;
    void leaveForLater(int minutes) override;
    bool isExerciseViewerVisible() const override;
    void ShowExercises(const ExerciseList& inExercises, const CategoryList& inCategory,
                       bool blnFlag) override;
    bool isSetupViewerVisible() const override;
    void ShowSetup(const StepList& inSteps) override;
    void ShowIntroduction() override;
    void ShowOptions() override;
    void ShowAbout() override;
    void ShowWeek() override;
    void closeWindowsForExit() override;
    void endWhenLastWindowCloses() override;

private:
    void unloadAgent();
    // Makes the typefaces shipped with VELK known, once, before a window that shows them.
    void loadBundledFonts();

    QString m_baseDir;
    Services m_services;
    GetData& m_store;
    frmMain* m_main = nullptr;
    AutostartChoice* m_autostart = nullptr;
    History* m_history = nullptr;
    std::function<void()> m_whenMainUnloads;
    bool m_fontsLoaded = false;

    std::unique_ptr<AgentEngine> m_engine;
    std::unique_ptr<WorkScreenMetrics> m_screen;
    std::unique_ptr<OneShotTimer> m_tmrAgent;
    std::unique_ptr<frmAgent> m_agent;

    QPointer<frmExercise> m_exercise;
    QPointer<frmSetup> m_setup;
    QPointer<frmGettingStarted> m_introduction;
    QPointer<frmOptions> m_options;
    QPointer<frmAbout> m_about;
    QPointer<frmWeek> m_week;
};
