/*
 * Provides Qt-backed timers and screen measures for the reminder core. MainTimer ticks frmMain
 * once a second after attach, OneShotTimer runs its callback once for each start, and
 * WorkScreenMetrics reports the work area in pixels and twips.
 */
#include "ShellTimers.h"

#include "core/reminders/frmMain.h"

#include "ui/screens/WindowPlacement.h"

#include <QScreen>

#include <cmath>

MainTimer::MainTimer(QObject* parent)
    : QObject(parent)
{
    m_timer.setInterval(1000);
    // A reminder a fraction of a second late does not matter; fewer wake-ups do.
    m_timer.setTimerType(Qt::CoarseTimer);
}

void MainTimer::attach(frmMain& main)
{
    // Each call adds another connection.
    connect(&m_timer, &QTimer::timeout, this, [&main] { main.tmrMain_Timer(); });
}

void MainTimer::setEnabled(bool enabled)
{
    // An active timer is left alone, because restarting it would push the next tick back by a full
    // second.
    if (enabled && !m_timer.isActive())
        m_timer.start();
    else if (!enabled)
        m_timer.stop();
}

OneShotTimer::OneShotTimer(std::function<void()> onTimeout, QObject* parent)
    : QObject(parent)
{
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, std::move(onTimeout));
}

namespace {

int toTwips(int pixels, double dotsPerInch)
{
    // A non-positive DPI falls back to 96. For example, 1920 pixels at 96 DPI gives 1920*1440/96 =
    // 28800 twips, and at 144 DPI gives 19200.
    return static_cast<int>(std::lround(pixels * 1440.0 / (dotsPerInch > 0 ? dotsPerInch : 96.0)));
}

} // namespace

QPoint WorkScreenMetrics::originPixels() const
{
    return workArea().topLeft();
}

int WorkScreenMetrics::widthTwips() const
{
    const QScreen* screen = workScreen();
    return toTwips(workArea().width(), screen ? screen->logicalDotsPerInchX() : 96.0);
}

int WorkScreenMetrics::heightTwips() const
{
    const QScreen* screen = workScreen();
    return toTwips(workArea().height(), screen ? screen->logicalDotsPerInchY() : 96.0);
}
