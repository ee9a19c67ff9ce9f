#pragma once

#include "platform/core/TimeScale.h"

// Runs the platform's delays, animations and time-outs faster for one test's scope: with a
// factor of 0.1, the ten-second time-out ends after one second.
class FastClock
{
public:
    explicit FastClock(double factor) : m_previous(TimeScale::factor()) { TimeScale::setFactor(factor); }
    ~FastClock() { TimeScale::setFactor(m_previous); }
    FastClock(const FastClock &) = delete;
    FastClock &operator=(const FastClock &) = delete;

private:
    double m_previous;
};
