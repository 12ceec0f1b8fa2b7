#pragma once

#include <QString>

// The system's own words for a Windows error code, as the person's Windows writes them.
QString systemErrorText(unsigned long error);
