/*
 * Creates and owns the program's windows on demand. Each Show method first loads the bundled fonts
 * once, then discards a viewer that its user has hidden but that still exists, builds a new one
 * when none remains, and finally gives it its content or brings it to the front. The reminder
 * presenter works differently: its engine, screen metrics, one-shot timer and frmAgent are held by
 * unique pointers, built together on the first ShowAgent and torn down together by unloadAgent.
 * setMain must come before any window that takes the main window is built, because its pointer is
 * dereferenced at that point.
 */
#include "ProgramWindows.h"
#include "ShellTimers.h"
#include "core/reminders/frmMain.h"

#include "core/content/GetData.h"
#include "core/reminders/frmAgent.h"
#include "ui/character/AgentEngine.h"
#include "ui/screens/frmAbout.h"
#include "ui/screens/frmExercise.h"
#include "ui/screens/frmGettingStarted.h"
#include "ui/screens/frmOptions.h"
#include "ui/screens/frmSetup.h"
#include "ui/screens/frmWeek.h"

#include "core/base/Paths.h"

#include <QApplication>
#include <QDir>
#include <QFontDatabase>
#include <QWidget>

namespace {

// A window closed by its user is deleted later; until then it must not be reused.
template <typename Window> bool isOpen(const QPointer<Window>& window)
{
    return window && window->isVisible();
}

template <typename Window> void discardClosed(QPointer<Window>& window)
{
    // Deleting a hidden window here nulls the QPointer, so the caller builds a fresh window
    // instead of reopening the old one.
    if (window && !window->isVisible())
        delete window.data();
}

template <typename Window> void closeWindow(QPointer<Window>& window)
{
    if (window)
        window->close();
}

void bringToFront(QWidget* window)
{
    // Showing, raising and activating, in this order, opens a new window and also brings forward
    // and focuses one that is already open but buried.
    window->show();
    window->raise();
    window->activateWindow();
}

} // namespace

void ProgramWindows::loadBundledFonts()
{
    // The viewers' typeface is read when the first of them opens, not at start: finding it
    // brings in the font machinery, which an idle VELK with only its icon does not need.
    if (m_fontsLoaded)
        return;
    // The flag is set before the scan, so an empty or missing folder is not scanned again for the
    // next window.
    m_fontsLoaded = true;
    // A folder that does not exist lists no entries, so no font is added.
    const QDir fonts(resolvePath(m_baseDir, QStringLiteral("fonts")));
    // Chosen by their ends rather than by name filters, which Qt turns into regular
    // expressions whose compiler the idle program would then keep in memory.
    for (const QString& file : fonts.entryList(QDir::Files, QDir::Name)) {
        if (file.endsWith(QLatin1String(".ttf"), Qt::CaseInsensitive) ||
            file.endsWith(QLatin1String(".otf"), Qt::CaseInsensitive))
            QFontDatabase::addApplicationFont(fonts.filePath(file));
    }
}

ProgramWindows::ProgramWindows(const QString& baseDir, Services services, GetData& store)
    : m_baseDir(baseDir)
    , m_services(services)
    , m_store(store)
{}

ProgramWindows::~ProgramWindows()
{
    // The presenter is unloaded first, which stops its timer before the engine is destroyed.
    // Viewers still alive are then deleted directly; for a null QPointer the delete does nothing.
    unloadAgent();
    delete m_exercise.data();
    delete m_setup.data();
    delete m_introduction.data();
    delete m_options.data();
    delete m_about.data();
    delete m_week.data();
}

void ProgramWindows::ShowAgent(const PostureList& inPosture, const AnimationsList& inAnimations,
                               bool blnFlag)
{
    // Only the first call, or the first call after unloadAgent, builds the presenter. The timer's
    // callback reaches m_agent through this, so the timer must be stopped before m_agent is reset.
    if (!m_agent) {
        if (!m_engine)
            m_engine = std::make_unique<AgentEngine>(m_baseDir);
        m_screen = std::make_unique<WorkScreenMetrics>();
        m_tmrAgent = std::make_unique<OneShotTimer>([this] { m_agent->tmrAgent_Timer(); });
        m_agent = std::make_unique<frmAgent>(*m_main, m_store, m_services.random, m_services.beeper,
                                             *m_engine, *m_tmrAgent, *m_screen);
    }
    m_agent->ShowAgent(inPosture, inAnimations, blnFlag);
}

bool ProgramWindows::isInvitationShowing() const
{
    // False while no presenter has been built.
    return m_agent && m_agent->isInvitationShowing();
}

void ProgramWindows::leaveForLater(int minutes)
{
    // Does nothing when no presenter exists.
    if (m_agent)
        m_agent->leaveForLater(minutes);
}

bool ProgramWindows::isExerciseViewerVisible() const
{
    return isOpen(m_exercise);
}

void ProgramWindows::ShowExercises(const ExerciseList& inExercises, const CategoryList& inCategory,
                                   bool blnFlag)
{
    loadBundledFonts();
    // A visible viewer is reused and simply given the new lists; a hidden one is replaced by a
    // freshly built window.
    discardClosed(m_exercise);
    if (!m_exercise)
        m_exercise = new frmExercise(
            m_baseDir, *m_main, m_services.random, [this] { ShowAbout(); }, m_store.language());
    m_exercise->ShowExercises(inExercises, inCategory, blnFlag);
}

bool ProgramWindows::isSetupViewerVisible() const
{
    return isOpen(m_setup);
}

void ProgramWindows::ShowSetup(const StepList& inSteps)
{
    loadBundledFonts();
    discardClosed(m_setup);
    if (!m_setup)
        m_setup = new frmSetup(
            m_baseDir, [this] { ShowAbout(); }, m_store.language());
    m_setup->ShowSetup(inSteps);
}

void ProgramWindows::ShowIntroduction()
{
    loadBundledFonts();
    discardClosed(m_introduction);
    if (!m_introduction)
        m_introduction = new frmGettingStarted(m_baseDir, m_services.settings, m_store.language());
    // The introduction is shown through its own InitForm rather than bringToFront.
    m_introduction->InitForm();
}

void ProgramWindows::ShowOptions()
{
    loadBundledFonts();
    discardClosed(m_options);
    if (!m_options) {
        // The autostart choice is handed over only when the dialog is built, so setAutostart must
        // already have been called by then.
        m_options = new frmOptions(*m_main, m_store);
        m_options->setAutostart(m_autostart);
    }
    bringToFront(m_options);
}

void ProgramWindows::ShowAbout()
{
    loadBundledFonts();
    discardClosed(m_about);
    if (!m_about)
        m_about = new frmAbout(m_baseDir, m_store.language());
    bringToFront(m_about);
}

void ProgramWindows::ShowWeek()
{
    loadBundledFonts();
    discardClosed(m_week);
    if (!m_week)
        m_week = new frmWeek(m_baseDir, m_history, m_services.clock, m_store.language());
    bringToFront(m_week);
}

void ProgramWindows::unloadAgent()
{
    // Closing the presenter takes the character with it, whatever it is doing.
    if (m_tmrAgent)
        m_tmrAgent->stop();
    // Form_Unload runs before anything is destroyed, while the engine and timer it may use still
    // exist; the timer then goes before the engine.
    if (m_agent)
        m_agent->Form_Unload();
    m_agent.reset();
    m_tmrAgent.reset();
    m_engine.reset();
}

void ProgramWindows::closeWindowsForExit()
{
    // The options dialog is not closed here; endWhenLastWindowCloses keeps the program alive until
    // it closes.
    closeWindow(m_about);
    unloadAgent();
    closeWindow(m_exercise);
    closeWindow(m_setup);
    closeWindow(m_introduction);
    closeWindow(m_week);
}

void ProgramWindows::endWhenLastWindowCloses()
{
    if (m_whenMainUnloads)
        m_whenMainUnloads();
    // The options dialog may still be open: the program lives on until it is closed.
    if (isOpen(m_options)) {
        // Quitting is left to Qt, which ends the program once this last window closes.
        QApplication::setQuitOnLastWindowClosed(true);
        return;
    }
    QApplication::quit();
}
