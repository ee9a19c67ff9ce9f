#pragma once

#include <functional>
#include <memory>
#include <type_traits>

class QObject;
class QTimer;

// Delayed calls and timers on the main run loop. A call whose context is destroyed first is
// dropped; whatever the function captures (a screen's shared pointer) lives until it ran or was dropped.
class RunLoop
{
public:
    static void performAfterDelay(double seconds, QObject *context, std::function<void()> fn);
    // A call that waits for work done on a worker thread (reading a long reply): fn gets what work
    // returned, to move from, on the main thread. work must use nothing but what it captured, and
    // capture nothing that belongs to the main thread; fn, and whatever it holds, stays on the
    // main thread. Pending like a delayed call, and dropped the same way.
    template <typename Result>
    static void performAfterWork(QObject *context, std::function<Result()> work,
                                 std::type_identity_t<std::function<void(Result &&result)>> fn);
    // A repeating timer owned by the context; stop it or delete it to end the calls.
    static QTimer *scheduledTimer(double seconds, QObject *context, std::function<void()> fn);

    // Delayed calls, and calls waiting for work, not yet run or dropped.
    static int pendingCount();
    // Drops every pending call with what it holds, without running it: a screen kept alive only
    // by its own pending call is released. Work still running finishes, unseen.
    static void cancelAll();

private:
    using Work = std::function<std::shared_ptr<void>()>;
    using WorkDone = std::function<void(const std::shared_ptr<void> &result)>;
    static void performAfterUntypedWork(QObject *context, Work work, WorkDone fn);
};

template <typename Result>
void RunLoop::performAfterWork(QObject *context, std::function<Result()> work,
                               std::type_identity_t<std::function<void(Result &&result)>> fn)
{
    performAfterUntypedWork(
        context, [work = std::move(work)]() -> std::shared_ptr<void> { return std::make_shared<Result>(work()); },
        [fn = std::move(fn)](const std::shared_ptr<void> &result) { fn(std::move(*static_cast<Result *>(result.get()))); });
}
