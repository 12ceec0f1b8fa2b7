/*
 * Clock and RandomSource backed by the desktop's local time and a Mersenne Twister.
 */
#pragma once

#include "PlatformServices.h"

#include <random>

class SystemClock : public Clock {
public:
    QDateTime now() const override { return QDateTime::currentDateTime(); }
};

class SystemRandom : public RandomSource {
public:
    void reseedFromClock() override;
    double next() override;

private:
    /* Default-seeded until reseedFromClock runs, so earlier draws repeat on every run. */
    std::mt19937 m_engine;
    std::uniform_real_distribution<double> m_uniform{0.0, 1.0};
};
