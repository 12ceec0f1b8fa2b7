#pragma once

#include <QElapsedTimer>
#include <QtGlobal>

#include <functional>
#include <memory>

// A one-shot wake-up. Starting it again replaces the pending wake-up.
class EngineTimer {
public:
    virtual ~EngineTimer() = default;
    // Calls `callback` from the event loop about `delayMs` from now (0: as soon as the caller
    // has returned to the event loop).
    virtual void start(int delayMs, std::function<void()> callback) = 0;
    virtual void stop() = 0;
    virtual bool isActive() const = 0;
};

// The engine's time source, so that tests can step time instead of waiting.
class EngineClock {
public:
    virtual ~EngineClock() = default;
    // Milliseconds on a steady clock.
    virtual qint64 nowMs() const = 0;
    virtual std::unique_ptr<EngineTimer> createTimer() = 0;
};

// The real time source: a steady clock and precise Qt timers. A speed above 1 runs the clock
// that many times faster and shortens every wait to match, so that a benchmark can run many
// presentations with their proportions kept.
class QtEngineClock : public EngineClock {
public:
    explicit QtEngineClock(double speed = 1.0);
    qint64 nowMs() const override;
    std::unique_ptr<EngineTimer> createTimer() override;

private:
    double m_speed;
    QElapsedTimer m_elapsed;
};
