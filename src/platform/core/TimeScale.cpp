/*
 * Keeps one process-wide time factor and turns durations in seconds into milliseconds scaled by
 * it, as an int or as a std::chrono duration.
 */
#include "platform/core/TimeScale.h"

#include <atomic>
#include <cmath>

namespace {
// Read from the network thread too (its time-outs).
std::atomic<double> s_factor{1.0};
}

int TimeScale::milliseconds(double seconds)
{
    // For example, 1.5 s at factor 0.1 gives 150 ms.
    const double scaled = seconds * s_factor.load(std::memory_order_relaxed) * 1000;
    // Zero and negative results become 0; std::lround rounds halves away from zero.
    return scaled <= 0 ? 0 : int(std::lround(scaled));
}

std::chrono::milliseconds TimeScale::duration(double seconds)
{
    return std::chrono::milliseconds(milliseconds(seconds));
}

double TimeScale::factor()
{
    return s_factor.load(std::memory_order_relaxed);
}

void TimeScale::setFactor(double factor)
{
    // A zero or negative factor falls back to 1, so time can never stand still or run backwards.
    s_factor.store(factor > 0 ? factor : 1.0, std::memory_order_relaxed);
}
