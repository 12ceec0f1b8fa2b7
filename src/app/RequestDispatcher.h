#pragma once

#include "CommandLine.h"

#include <vector>

class frmMain;

// Carries out the requests of the command line, this start's own and those that later starts
// hand over, through the tray menu's handlers. A request that arrives while the program is
// still starting waits until the main window has loaded; after Exit nothing is done.
class RequestDispatcher {
public:
    explicit RequestDispatcher(frmMain& main);

    // Called once the main window has loaded: the waiting requests run, in order.
    void mainLoaded();
    void handle(Request request);

private:
    void act(Request request);

    frmMain& m_main;
    bool m_loaded = false;
    std::vector<Request> m_waiting;
};
