#pragma once

#include <functional>

// Spins the event loop until the condition holds or the deadline passes; returns the condition.
bool waitUntil(std::function<bool()> condition, int timeoutMs = 5000);
// Spins the event loop for the given time (lets timers, replies and deferred deletions run).
void spinEventLoop(int milliseconds = 0);
// Waits until nothing is pending: no delayed call, no request of the HTTP client.
bool waitUntilNothingPending(int timeoutMs = 10000);
