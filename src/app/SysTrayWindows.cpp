#include "SysTray.h"

// The notification area of the task bar is there from the start and never changes kind, so
// there is no later host to move the icon to.

void SysTray::watchForLaterHost() {}

void SysTray::hostMayHaveCome() {}

bool SysTray::passToLaterHost(LaterHostChange)
{
    return false;
}

void SysTray::dropLaterHost() {}
