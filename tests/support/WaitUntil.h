#pragma once

#include <functional>

// Spins the event loop until the condition holds or the deadline passes; returns the condition.
// The deadlines are long: only a fault reaches them, also on a machine crowded far past its cores
// (a minute of waiting for what takes a second on a quiet one).
bool waitUntil(std::function<bool()> condition, int timeoutMs = 60000);
// Spins the event loop for the given time (lets timers, replies and deferred deletions run).
void spinEventLoop(int milliseconds = 0);
// Nothing is pending: no delayed call, no request of the HTTP client.
bool nothingPending();
// Waits until nothing is pending: no delayed call, no request of the HTTP client.
bool waitUntilNothingPending(int timeoutMs = 90000);
// Waits until everything posted to the main thread so far has run (queued calls, replies
// delivered, objects deleted later): what a finished action left behind is done.
bool waitForPostedEvents(int timeoutMs = 60000);
// Waits until nothing is pending and everything posted has run: whatever the test's last action
// set going has ended, so that what did not happen by now will not happen.
bool waitUntilSettled(int timeoutMs = 90000);
