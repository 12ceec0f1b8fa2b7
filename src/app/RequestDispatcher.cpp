/*
 * Queues command-line requests until the main window has loaded, then turns each request into a
 * call on one of the main window's menu handlers.
 */
#include "RequestDispatcher.h"

#include "frmMain.h"

RequestDispatcher::RequestDispatcher(frmMain& main)
    : m_main(main)
{}

void RequestDispatcher::mainLoaded()
{
    m_loaded = true;
    // The queue is taken out before acting. m_loaded is already set, so a request handled during
    // act runs directly instead of joining a list being walked.
    const std::vector<Request> waiting = std::exchange(m_waiting, {});
    for (Request request : waiting)
        act(request);
}

void RequestDispatcher::handle(Request request)
{
    if (!m_loaded) {
        m_waiting.push_back(request);
        return;
    }
    act(request);
}

void RequestDispatcher::act(Request request)
{
    // Once the main window has unloaded, every request is dropped.
    if (m_main.isUnloaded())
        return;
    // The toggle decides by the menu caption; pausing a paused VELK leaves it as it is.
    const bool running = m_main.mnuEnableCaption() == QLatin1String("Disable");
    switch (request) {
    case Request::Start:
        // Start asks for nothing beyond a running program.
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
    case Request::Pause:
        // Pause while the caption reads "Enable" does nothing, and a Resume then clicks the menu
        // item once.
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
