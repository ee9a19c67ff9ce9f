#pragma once

#include "platform/network/NetworkThread.h"
#include "support/WaitUntil.h"

#include <QCoreApplication>
#include <atomic>
#include <memory>

// Returns once everything the network thread sent to the main thread before the call has been
// handled there: a second callback of an ended request, or one of a cancelled request, would have
// run by then. False only when the network thread does not answer at all.
inline bool receiveWhatTheNetworkThreadSent(int timeoutMs = 10000)
{
    const auto back = std::make_shared<std::atomic<bool>>(false);
    NetworkThread::instance().post([back] {
        // Queued behind whatever the network thread posted to the main thread before.
        QMetaObject::invokeMethod(QCoreApplication::instance(), [back] { *back = true; }, Qt::QueuedConnection);
    });
    return waitUntil([back] { return back->load(); }, timeoutMs);
}
