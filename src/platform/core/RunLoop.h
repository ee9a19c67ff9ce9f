#pragma once

#include <functional>

class QObject;
class QTimer;

// Delayed calls and timers on the main run loop. A call whose context is destroyed first is
// dropped; whatever the function captures (a screen's shared pointer) lives until it ran or was dropped.
class RunLoop
{
public:
    static void performAfterDelay(double seconds, QObject *context, std::function<void()> fn);
    // A repeating timer owned by the context; stop it or delete it to end the calls.
    static QTimer *scheduledTimer(double seconds, QObject *context, std::function<void()> fn);

    // Delayed calls not yet run or dropped.
    static int pendingCount();
    // Drops every pending delayed call with what it holds, without running it: a screen kept
    // alive only by its own pending call is released.
    static void cancelAll();
};
