/*
 * Implements the real engine time. nowMs scales the elapsed steady time by the speed, and every
 * timer from createTimer divides its delay by that same speed, so clock readings and waits stay in
 * proportion. Each timer is a single-shot precise QTimer that keeps only the latest callback.
 */
#include "EngineClock.h"

#include <QTimer>

namespace {

class QtEngineTimer : public EngineTimer {
public:
    explicit QtEngineTimer(double speed)
        : m_speed(speed)
    {
        m_timer.setSingleShot(true);
        m_timer.setTimerType(Qt::PreciseTimer);
        QObject::connect(&m_timer, &QTimer::timeout, [this] {
            // The callback may start the timer again, so it runs from a copy.
            const auto callback = m_callback;
            if (callback)
                callback();
        });
    }
    void start(int delayMs, std::function<void()> callback) override
    {
        m_callback = std::move(callback);
        // A negative delay counts as 0. With speed 4, a 1000 ms delay waits 250 ms; with speed 3
        // it waits 333 ms, since the quotient is truncated.
        m_timer.start(int(std::max(0, delayMs) / m_speed));
    }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }

private:
    double m_speed;
    QTimer m_timer;
    std::function<void()> m_callback;
};

} // namespace

QtEngineClock::QtEngineClock(double speed)
    : m_speed(speed)
{
    m_elapsed.start();
}

qint64 QtEngineClock::nowMs() const
{
    return qint64(double(m_elapsed.nsecsElapsed()) / 1e6 * m_speed);
}

std::unique_ptr<EngineTimer> QtEngineClock::createTimer()
{
    return std::make_unique<QtEngineTimer>(m_speed);
}
