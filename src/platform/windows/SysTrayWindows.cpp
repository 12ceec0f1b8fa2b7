#include "ui/shell/SysTray.h"

// The Windows task bar's notification area is there from the start and never changes hands,
// so there is no later host to move to.

void SysTray::watchForLaterHost() {}

void SysTray::hostMayHaveCome() {}

bool SysTray::laterHostTakesIcon()
{
    return false;
}

bool SysTray::laterHostTakesTip()
{
    return false;
}

void SysTray::laterHostMenuChanged() {}

void SysTray::dropLaterHost() {}
