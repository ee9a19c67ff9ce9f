#include "WaitUntil.h"

#include "platform/HttpClient.h"
#include "platform/RunLoop.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QEvent>
#include <QThread>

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
        if (milliseconds > 0)
            QThread::msleep(1);
    } while (!deadline.hasExpired());
}

bool waitUntilNothingPending(int timeoutMs)
{
    return waitUntil([] {
        return RunLoop::pendingCount() == 0 && HttpClient::instance().runningCount() == 0
            && HttpClient::instance().waitingCount() == 0;
    }, timeoutMs);
}
