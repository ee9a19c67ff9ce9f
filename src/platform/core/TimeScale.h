#pragma once

#include <chrono>

// The platform's one clock rate. Every delay, animation and time-out given in seconds becomes
// milliseconds here, so that tests can run the same timings faster; the app runs at factor 1.
namespace TimeScale {

// Seconds at the current rate, rounded to whole milliseconds, never negative.
int milliseconds(double seconds);
std::chrono::milliseconds duration(double seconds);

double factor();
// Only tests change the rate (a factor of 0.1 makes ten seconds pass in one). Main thread, with
// nothing timed pending.
void setFactor(double factor);

} // namespace TimeScale
