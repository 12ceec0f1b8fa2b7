#pragma once

#include <QSize>

class QWidget;

// A top-level window of one fixed size: its frame offers no maximize box, since the layout is
// drawn for exactly this client size.
void setFixedWindowFrame(QWidget& window, QSize clientSize);
