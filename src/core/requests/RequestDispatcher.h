#pragma once

#include "CommandLine.h"

#include <QTimer>

#include <deque>
#include <functional>

class GetData;
class frmMain;

// The one way in for everything that acts on the running program from outside its own calls:
// the requests of the command line, this start's own and those that later starts hand over,
// and the person's choices in the tray (its menu, whether Qt, a StatusNotifierItem host or its
// D-Bus menu shows it, and clicks on the icon). A request that arrives while the program is
// still starting waits until the main window has loaded; one that arrives while an operation
// is under way (a message box of the store holds it open) waits until that operation has
// returned, so that nothing is closed or destroyed inside its own call; after Exit nothing is
// done.
class RequestDispatcher {
public:
    // A choice in the tray: a call of the main window's handler.
    using Choice = std::function<void()>;

    // `operationRuns` tells whether an operation is under way; without one, none ever is.
    explicit RequestDispatcher(frmMain& main, std::function<bool()> operationRuns = {});

    // Called once the main window has loaded: the waiting requests run, in order.
    void mainLoaded();
    void handle(Request request);
    void handle(Choice choice);
    // Requests and choices that wait.
    std::size_t waiting() const { return m_waiting.size(); }

private:
    void actOnWaiting();
    void act(Request request);

    frmMain& m_main;
    std::function<bool()> m_operationRuns;
    bool m_loaded = false;
    std::deque<Choice> m_waiting;
    // Asks again, while requests wait for an operation to return.
    QTimer m_retry;
};

// Whether the running program is inside an operation: the store is busy, or an event loop of
// its own (a message box's) runs inside the program's main loop, so that whatever opened it
// has not returned yet.
bool programOperationRuns(const GetData& store);
