#include "platform/core/RunLoop.h"

#include "platform/core/TimeScale.h"

#include <QPointer>
#include <QHash>
#include <QList>
#include <QTimer>
#include <memory>

namespace {
using Call = std::shared_ptr<std::function<void()>>;

// The pending delayed calls by their timers. Main thread only.
QHash<QTimer *, Call> &pendingCalls()
{
    static QHash<QTimer *, Call> calls;
    return calls;
}
}

void RunLoop::performAfterDelay(double seconds, QObject *context, std::function<void()> fn)
{
    // A timer owned by the context: it goes, with the function and all it holds, when the call
    // ran or when the context is destroyed first.
    auto *timer = new QTimer(context);
    timer->setSingleShot(true);
    const Call call = std::make_shared<std::function<void()>>(std::move(fn));
    pendingCalls().insert(timer, call);
    QObject::connect(timer, &QObject::destroyed, [timer] { pendingCalls().remove(timer); });
    QObject::connect(timer, &QTimer::timeout, timer, [timer, call] {
        auto pending = std::exchange(*call, nullptr);
        pendingCalls().remove(timer);
        timer->deleteLater();
        if (pending)
            pending();
    });
    timer->start(TimeScale::milliseconds(seconds));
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
    const QHash<QTimer *, Call> calls = std::exchange(pendingCalls(), {});
    QList<QPointer<QTimer>> timers;
    for (auto it = calls.cbegin(); it != calls.cend(); ++it) {
        dropped.append(std::exchange(*it.value(), nullptr));
        timers.append(it.key());
    }
    for (const QPointer<QTimer> &timer : timers)
        delete timer.data();
    dropped.clear();
}
