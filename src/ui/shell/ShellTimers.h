#pragma once

#include "core/reminders/ShellPeers.h"

#include "core/reminders/frmAgent.h"

#include <QObject>
#include <QTimer>

#include <functional>

class frmMain;

// tmrMain: the one-second tick of the main window.
class MainTimer : public QObject, public TickTimer {
public:
    explicit MainTimer(QObject* parent = nullptr);
    void attach(frmMain& main);
    void setEnabled(bool enabled) override;
    bool isEnabled() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
};

// tmrAgent: the presenter's one-shot 25-second timer.
class OneShotTimer : public QObject, public AgentTimer {
public:
    explicit OneShotTimer(std::function<void()> onTimeout, QObject* parent = nullptr);
    void start(int milliseconds) override { m_timer.start(milliseconds); }
    void stop() override { m_timer.stop(); }
    bool isActive() const { return m_timer.isActive(); }

private:
    QTimer m_timer;
};

// The work area of the screen where the person works (the one under the pointer), its size
// measured the classic way: pixels times 1440 over the logical dots per inch.
class WorkScreenMetrics : public ScreenMetrics {
public:
    QPoint originPixels() const override;
    int widthTwips() const override;
    int heightTwips() const override;
};
