#include "platform/core/RunLoop.h"

#include "platform/core/TimeScale.h"

#include <QCoreApplication>
#include <QPointer>
#include <QHash>
#include <QList>
#include <QThreadPool>
#include <QTimer>
#include <memory>

namespace {
using Call = std::shared_ptr<std::function<void()>>;

// The pending calls by the objects that stand for them: the timer of a delayed call, a plain
// object for a call waiting for work. Main thread only.
QHash<QObject *, Call> &pendingCalls()
{
    static QHash<QObject *, Call> calls;
    return calls;
}

// Registers fn as pending until it runs, or until its handle goes (with its context).
void addPending(QObject *handle, const Call &call)
{
    pendingCalls().insert(handle, call);
    QObject::connect(handle, &QObject::destroyed, [handle] { pendingCalls().remove(handle); });
}

// Takes the call out of the pending ones and runs it; nothing when it was dropped meanwhile.
void runPending(QObject *handle)
{
    const Call call = pendingCalls().take(handle);
    if (!call)
        return;
    auto pending = std::exchange(*call, nullptr);
    handle->deleteLater();
    if (pending)
        pending();
}
}

void RunLoop::performAfterDelay(double seconds, QObject *context, std::function<void()> fn)
{
    // A timer owned by the context: it goes, with the function and all it holds, when the call
    // ran or when the context is destroyed first.
    auto *timer = new QTimer(context);
    timer->setSingleShot(true);
    addPending(timer, std::make_shared<std::function<void()>>(std::move(fn)));
    QObject::connect(timer, &QTimer::timeout, timer, [timer] { runPending(timer); });
    timer->start(TimeScale::milliseconds(seconds));
}

void RunLoop::performAfterUntypedWork(QObject *context, Work work, WorkDone fn)
{
    auto *handle = new QObject(context);
    // Filled on the main thread just before the call runs: the worker never touches fn.
    auto result = std::make_shared<std::shared_ptr<void>>();
    addPending(handle, std::make_shared<std::function<void()>>([fn = std::move(fn), result] { fn(*result); }));
    // Only the main thread follows the pointer; the worker merely carries it back.
    auto tracked = std::make_shared<QPointer<QObject>>(handle);
    QThreadPool::globalInstance()->start([work = std::move(work), result, tracked]() mutable {
        std::shared_ptr<void> done = work();
        work = nullptr;
        // The application waits for the pool's workers before it goes.
        QMetaObject::invokeMethod(
            QCoreApplication::instance(),
            [done = std::move(done), result = std::move(result), tracked = std::move(tracked)] {
                if (QObject *waiting = tracked->data(); waiting && pendingCalls().contains(waiting)) {
                    *result = done;
                    runPending(waiting);
                }
            },
            Qt::QueuedConnection);
    });
}

QTimer *RunLoop::scheduledTimer(double seconds, QObject *context, std::function<void()> fn)
{
    auto *timer = new QTimer(context);
    QObject::connect(timer, &QTimer::timeout, context, std::move(fn));
    timer->start(TimeScale::milliseconds(seconds));
    return timer;
}

int RunLoop::pendingCount()
{
    return int(pendingCalls().size());
}

void RunLoop::cancelAll()
{
    // The functions are taken out before any timer goes: releasing what they hold may destroy a
    // context, and with it timers of its own.
    QList<std::function<void()>> dropped;
    const QHash<QObject *, Call> calls = std::exchange(pendingCalls(), {});
    QList<QPointer<QObject>> handles;
    for (auto it = calls.cbegin(); it != calls.cend(); ++it) {
        dropped.append(std::exchange(*it.value(), nullptr));
        handles.append(it.key());
    }
    for (const QPointer<QObject> &handle : handles)
        delete handle.data();
    dropped.clear();
}
