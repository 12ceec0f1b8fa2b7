/*
 * Seeds a Mersenne Twister from the clock, folding high bits into low ones, and draws uniform
 * doubles in [0, 1).
 */
#include "SystemClock.h"

#include <chrono>

void SystemRandom::reseedFromClock()
{
    const auto ticks = std::chrono::high_resolution_clock::now().time_since_epoch().count();
    m_engine.seed(static_cast<std::mt19937::result_type>(ticks ^ (ticks >> 32)));
}

double SystemRandom::next()
{
    return m_uniform(m_engine);
}
