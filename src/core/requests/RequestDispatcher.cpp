#include "RequestDispatcher.h"

#include "core/reminders/frmMain.h"

#include "core/content/GetData.h"

#include <QThread>

namespace {

// While requests wait for an operation, they are tried again this often.
constexpr int kRetryMs = 50;
// The program's own event loop, the one `exec` runs.
constexpr int kMainLoopLevel = 1;

} // namespace

RequestDispatcher::RequestDispatcher(frmMain& main, std::function<bool()> operationRuns)
    : m_main(main)
    , m_operationRuns(std::move(operationRuns))
{
    m_retry.setSingleShot(true);
    m_retry.setInterval(kRetryMs);
    QObject::connect(&m_retry, &QTimer::timeout, [this] { actOnWaiting(); });
}

void RequestDispatcher::mainLoaded()
{
    m_loaded = true;
    actOnWaiting();
}

void RequestDispatcher::handle(Request request)
{
    handle([this, request] { act(request); });
}

void RequestDispatcher::handle(Choice choice)
{
    m_waiting.push_back(std::move(choice));
    if (m_loaded)
        actOnWaiting();
}

void RequestDispatcher::actOnWaiting()
{
    // One at a time, asking before each: a request may itself open an operation's message box,
    // inside which the next must wait again.
    while (!m_waiting.empty()) {
        if (m_operationRuns && m_operationRuns()) {
            m_retry.start();
            return;
        }
        const Choice choice = std::move(m_waiting.front());
        m_waiting.pop_front();
        // After Exit the main window is gone.
        if (!m_main.isUnloaded())
            choice();
    }
}

void RequestDispatcher::act(Request request)
{
    // The toggle decides by the menu caption; pausing a paused VELK leaves it as it is.
    const bool running = m_main.mnuEnableCaption() == QLatin1String("Disable");
    switch (request) {
    case Request::Start:
        break;
    case Request::ExerciseNow:
        m_main.mnuExercise_Click();
        break;
    case Request::Exercises:
        m_main.StartExercises();
        break;
    case Request::Setup:
        m_main.mnuSetup_Click();
        break;
    case Request::Week:
        m_main.mnuWeek_Click();
        break;
    case Request::Pause:
        if (running)
            m_main.mnuEnable_Click();
        break;
    case Request::Resume:
        if (!running)
            m_main.mnuEnable_Click();
        break;
    case Request::Options:
        m_main.mnuOptions_Click();
        break;
    case Request::Manual:
        m_main.mnuHelp_Click();
        break;
    case Request::About:
        m_main.mnuAbout_Click();
        break;
    case Request::Quit:
        m_main.mnuExit_Click();
        break;
    }
}

bool programOperationRuns(const GetData& store)
{
    return store.isBusy() || QThread::currentThread()->loopLevel() > kMainLoopLevel;
}
