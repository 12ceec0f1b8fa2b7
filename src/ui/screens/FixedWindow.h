#pragma once

#include <QSize>

class QWidget;

// A top-level window of one fixed size: its frame offers no maximize box, since the layout is
// drawn for exactly this client size. The control with the keyboard focus always shows it.
void setFixedWindowFrame(QWidget& window, QSize clientSize);
