#pragma once

#include "core/content/ContentLists.h"

#include <QString>

#include <concepts>

// The other windows as the main window sees them, one small interface for each part of it that
// opens or closes them. Each window is one program-wide instance, created on first use; the
// program's window registry implements all of them over the real windows, tests over a
// recording fake.

// The presenter, as the reminder schedule calls it.
class ReminderPresenter {
public:
    virtual ~ReminderPresenter() = default;
    // Returns once the presentation has been started.
    virtual void ShowAgent(const PostureList& inPosture, const AnimationsList& inAnimations,
                           bool blnFlag) = 0;
    // Whether the exercise invitation is on show and may still be answered.
    virtual bool isInvitationShowing() const = 0;
    // Merlin says that he will be back in `minutes` and leaves.
    virtual void leaveForLater(int minutes) = 0;
};

// The two viewers, as the main window's StartExercises, StartRandom and StartWSSetup open
// them: each only while it is not on show already.
class ViewerWindows {
public:
    virtual ~ViewerWindows() = default;
    virtual bool isExerciseViewerVisible() const = 0;
    virtual void ShowExercises(const ExerciseList& inExercises, const CategoryList& inCategory,
                               bool blnFlag) = 0;
    virtual bool isSetupViewerVisible() const = 0;
    virtual void ShowSetup(const StepList& inSteps) = 0;
};

// The windows that the tray menu's entries open.
class MenuWindows {
public:
    virtual ~MenuWindows() = default;
    virtual void ShowOptions() = 0;
    virtual void ShowAbout() = 0;
    // The week window: what VELK did this week.
    virtual void ShowWeek() = 0;
};

// What the main window's start-up and Exit do to the others.
class ProgramLifecycle {
public:
    virtual ~ProgramLifecycle() = default;
    // A new user's introduction, at start-up.
    virtual void ShowIntroduction() = 0;
    // Exit: closes the about box, the presenter, the two viewers and the introduction,
    // in that order, and releases the presenter and the viewers. The options dialog stays.
    virtual void closeWindowsForExit() = 0;
    // After the main window has unloaded: the program ends once no window is left open.
    virtual void endWhenLastWindowCloses() = 0;
};

// An object that is all four: the window registry, a recording fake.
template <typename Windows>
concept AllShellPeers =
    std::derived_from<Windows, ReminderPresenter> && std::derived_from<Windows, ViewerWindows> &&
    std::derived_from<Windows, MenuWindows> && std::derived_from<Windows, ProgramLifecycle>;

// The four together, as the main window is given them: from one object that is all four, or
// from one object each.
struct ShellPeers {
    template <AllShellPeers Windows>
    ShellPeers(Windows& windows)
        : presenter(windows)
        , viewers(windows)
        , menu(windows)
        , lifecycle(windows)
    {}
    ShellPeers(ReminderPresenter& presenter, ViewerWindows& viewers, MenuWindows& menu,
               ProgramLifecycle& lifecycle)
        : presenter(presenter)
        , viewers(viewers)
        , menu(menu)
        , lifecycle(lifecycle)
    {}

    ReminderPresenter& presenter;
    ViewerWindows& viewers;
    MenuWindows& menu;
    ProgramLifecycle& lifecycle;
};

// Which kind of notification area shows the icon. An XEmbed tray and the notification area
// of the Windows task bar pass on every click and double-click; a StatusNotifierItem host (a
// D-Bus tray) sends one activation for a left click and knows no double-click.
enum class TrayKind { Embedded, StatusNotifier };

// What the icon reports of the mouse; the right button's menu is the tray's own affair.
enum class TrayClick { Click, DoubleClick, MiddleClick };

// The tray icon as the main window drives it.
class TrayView {
public:
    virtual ~TrayView() = default;
    virtual TrayKind kind() const = 0;
    // Adds the icon with the main window's built-in icon and the tip.
    virtual void addIcon(const QString& tip) = 0;
    // Loads an icon file ("images\velk.ico") into the main window's icon and shows it.
    virtual void setIconFile(const QString& relativePath) = 0;
    virtual void setTip(const QString& tip) = 0;
    virtual void setEnableCaption(const QString& caption) = 0;
    // Whether a quiet for a while runs: the menu offers to end it.
    virtual void setQuiet(bool quiet) = 0;
    virtual void removeIcon() = 0;
};

// The one-second timer tmrMain, which lives in the shell.
class TickTimer {
public:
    virtual ~TickTimer() = default;
    virtual void setEnabled(bool enabled) = 0;
    virtual bool isEnabled() const = 0;
};
