/*
 * Implements the engine clock with Qt. nowMs counts milliseconds since the clock was built. Each
 * timer from createTimer is a single-shot precise QTimer that runs the callback given to its
 * latest start.
 */
#include "EngineClock.h"

#include <QTimer>

namespace {

class QtEngineTimer : public EngineTimer {
public:
    QtEngineTimer()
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
        // Starting again replaces the callback and restarts the timer; a negative delay runs as 0.
        m_timer.start(std::max(0, delayMs));
    }
    void stop() override { m_timer.stop(); }
    bool isActive() const override { return m_timer.isActive(); }

private:
    QTimer m_timer;
    std::function<void()> m_callback;
};

} // namespace

QtEngineClock::QtEngineClock()
{
    m_elapsed.start();
}

qint64 QtEngineClock::nowMs() const
{
    return m_elapsed.elapsed();
}

std::unique_ptr<EngineTimer> QtEngineClock::createTimer()
{
    return std::make_unique<QtEngineTimer>();
}
