#pragma once

#include "CommandLine.h"

#include <QTimer>

#include <deque>
#include <functional>

class GetData;
class frmMain;

// Carries out the requests of the command line, this start's own and those that later starts
// hand over, through the tray menu's handlers. A request that arrives while the program is
// still starting waits until the main window has loaded; one that arrives while an operation
// is under way (a message box of the store holds it open) waits until that operation has
// returned, so that nothing is closed or destroyed inside its own call; after Exit nothing is
// done.
class RequestDispatcher {
public:
    // `operationRuns` tells whether an operation is under way; without one, none ever is.
    explicit RequestDispatcher(frmMain& main, std::function<bool()> operationRuns = {});

    // Called once the main window has loaded: the waiting requests run, in order.
    void mainLoaded();
    void handle(Request request);
    // Requests that wait.
    std::size_t waiting() const { return m_waiting.size(); }

private:
    void actOnWaiting();
    void act(Request request);

    frmMain& m_main;
    std::function<bool()> m_operationRuns;
    bool m_loaded = false;
    std::deque<Request> m_waiting;
    // Asks again, while requests wait for an operation to return.
    QTimer m_retry;
};

// Whether the running program is inside an operation: the store is busy, or an event loop of
// its own (a message box's) runs inside the program's main loop, so that whatever opened it
// has not returned yet.
bool programOperationRuns(const GetData& store);
