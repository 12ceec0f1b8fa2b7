/*
 * Provides simulated engine time. Timers made by createTimer register with the clock on
 * construction and unregister on destruction. advance fires each active timer due up to the target
 * time, earliest first and, for equal due times, in the order they were started; each callback
 * runs with nowMs at its own due time, so timers it starts can fire within the same advance.
 */
#pragma once

#include "ui/character/EngineClock.h"

#include <algorithm>
#include <memory>
#include <vector>

// Simulated time for the engine: nothing happens until a test advances the clock; timers
// then fire in order of their due time (and of their starting, for equal times).
class FakeEngineClock : public EngineClock {
public:
    qint64 nowMs() const override { return m_now; }
    std::unique_ptr<EngineTimer> createTimer() override { return std::make_unique<Timer>(*this); }

    // Looks for the next due timer again after every callback, because a callback may start, stop
    // or destroy timers. Example: from 0, timers started for 30 and then 10; advance(50) runs the
    // second at 10, the first at 30, and ends at 50.
    void advance(qint64 ms)
    {
        const qint64 target = m_now + ms;
        while (Timer* next = due(target)) {
            // max keeps time from going backwards when a callback started a timer with delay 0.
            m_now = std::max(m_now, next->m_due);
            next->m_active = false;
            // The callback is copied, so it survives if it restarts or destroys its own timer.
            const auto callback = next->m_callback;
            callback();
        }
        m_now = target;
    }

private:
    class Timer : public EngineTimer {
    public:
        explicit Timer(FakeEngineClock& clock)
            : m_clock(clock)
        {
            m_clock.m_timers.push_back(this);
        }
        ~Timer() override { std::erase(m_clock.m_timers, this); }
        void start(int delayMs, std::function<void()> callback) override
        {
            // Negative delays count as 0; restarting replaces the due time, the tie-break order
            // and the callback.
            m_due = m_clock.m_now + std::max(0, delayMs);
            m_order = m_clock.m_started++;
            m_callback = std::move(callback);
            m_active = true;
        }
        void stop() override { m_active = false; }
        bool isActive() const override { return m_active; }

        FakeEngineClock& m_clock;
        qint64 m_due = 0;
        quint64 m_order = 0;
        bool m_active = false;
        std::function<void()> m_callback;
    };

    // Linear scan for the active timer with the smallest due time not after until, with the
    // earliest started winning ties; null when there is none.
    Timer* due(qint64 until) const
    {
        Timer* first = nullptr;
        for (Timer* t : m_timers)
            if (t->m_active && t->m_due <= until &&
                (!first || t->m_due < first->m_due ||
                 (t->m_due == first->m_due && t->m_order < first->m_order)))
                first = t;
        return first;
    }

    qint64 m_now = 0;
    quint64 m_started = 0;
    std::vector<Timer*> m_timers;
};
