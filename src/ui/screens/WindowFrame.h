#pragma once

#include <QMargins>

class QWidget;

// The frame and title bar the window manager has drawn around a shown top-level window, in
// the window's own (device-independent) pixels; none before it is framed.
QMargins windowFrameMargins(const QWidget& window);

// What Qt knows of that frame.
QMargins qtFrameMargins(const QWidget& window);
