#include "RunLoop.h"

#include <QTimer>
#include <cmath>

namespace {
int milliseconds(double seconds)
{
    return seconds <= 0 ? 0 : int(std::lround(seconds * 1000));
}
}

void RunLoop::performAfterDelay(double seconds, QObject *context, std::function<void()> fn)
{
    // A timer owned by the context: it goes, with the function and all it holds, when the call
    // ran or when the context is destroyed first.
    auto *timer = new QTimer(context);
    timer->setSingleShot(true);
    QObject::connect(timer, &QTimer::timeout, timer, [timer, fn = std::move(fn)]() mutable {
        auto call = std::move(fn);
        timer->deleteLater();
        if (call)
            call();
    });
    timer->start(milliseconds(seconds));
}

QTimer *RunLoop::scheduledTimer(double seconds, QObject *context, std::function<void()> fn)
{
    auto *timer = new QTimer(context);
    QObject::connect(timer, &QTimer::timeout, context, std::move(fn));
    timer->start(milliseconds(seconds));
    return timer;
}
