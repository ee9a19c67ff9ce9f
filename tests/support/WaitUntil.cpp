/*
 * Polls by running the main event loop in short turns. Each turn processes events for up to 10 ms,
 * delivers deferred deletions, and then sleeps 1 ms. waitUntilSettled alternates the pending check
 * with waitForPostedEvents and repeats, because running posted events can start new work.
 */
#include "support/WaitUntil.h"

#include "platform/network/HttpClient.h"
#include "platform/core/RunLoop.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QThread>
#include <memory>

namespace {
void processOnce()
{
    QCoreApplication::processEvents(QEventLoop::AllEvents, 10);
    // Outside a running loop, objects deleted later wait for an explicit turn.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}
}

bool waitUntil(std::function<bool()> condition, int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    while (!condition()) {
        // The condition is checked once more at expiry, so one that became true during the last
        // turn still counts.
        if (deadline.hasExpired())
            return condition();
        processOnce();
        QThread::msleep(1);
    }
    return true;
}

void spinEventLoop(int milliseconds)
{
    QDeadlineTimer deadline(milliseconds);
    do {
        processOnce();
        // With zero milliseconds the deadline has already expired, so exactly one turn runs
        // without sleeping.
        if (milliseconds > 0)
            QThread::msleep(1);
    } while (!deadline.hasExpired());
}

bool nothingPending()
{
    return RunLoop::pendingCount() == 0 && HttpClient::instance().runningCount() == 0
        && HttpClient::instance().waitingCount() == 0;
}

bool waitUntilNothingPending(int timeoutMs)
{
    return waitUntil(nothingPending, timeoutMs);
}

bool waitForPostedEvents(int timeoutMs)
{
    // Posted events run in order: once a call posted now has run, so has all that came before.
    auto ran = std::make_shared<bool>(false);
    QMetaObject::invokeMethod(QCoreApplication::instance(), [ran] { *ran = true; }, Qt::QueuedConnection);
    if (!waitUntil([ran] { return *ran; }, timeoutMs))
        return false;
    // Deletions posted by the callbacks that just ran are delivered as well.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    return true;
}

bool waitUntilSettled(int timeoutMs)
{
    QDeadlineTimer deadline(timeoutMs);
    do {
        // All rounds share one deadline. The remaining time is clamped at zero, so once the
        // deadline has passed, each wait makes a single check and fails unless it already holds.
        const int left = int(qMax<qint64>(0, deadline.remainingTime()));
        if (!waitUntil(nothingPending, left) || !waitForPostedEvents(left))
            return false;
    } while (!nothingPending());
    return true;
}
