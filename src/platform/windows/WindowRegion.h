#pragma once

#include <QRegion>

#include <windows.h>

// `shape` (device pixels) as a Windows region, the caller's to delete or hand to a window.
// Joined so that a shape of many rectangles costs about its size times the logarithm of it:
// a soft-edged frame is thousands of rectangles.
HRGN windowRegion(const QRegion& shape);
