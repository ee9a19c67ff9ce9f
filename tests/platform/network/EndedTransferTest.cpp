// A transfer that has ended (finished or aborted) is deleted later; until then nothing of it may
// run, its inactivity timer included. A busy thread lets a short time-out fire before the deferred
// deletion: the nested event loop below turns timers but, like a busy thread, deletes nothing.
#include "platform/network/private/HttpConnectionPool.h"
#include "platform/network/private/NetworkTransfer.h"
#include "support/ServiceFixture.h"
#include "support/WaitUntil.h"

#include <QCoreApplication>
#include <QNetworkCookieJar>
#include <QPointer>
#include <QThread>
#include <gtest/gtest.h>

namespace {

constexpr int kTimeoutMs = 1;

class EndedTransferTest : public ServiceFixture
{
protected:
    void SetUp() override
    {
        ServiceFixture::SetUp();
        service().reply(QStringLiteral("/ok"), 200, R"({"status":1})");
    }

    NetworkTransfer *start(NetworkTransfer::Handlers handlers)
    {
        TransferSpec spec;
        spec.url = QUrl(url(QStringLiteral("/ok")));
        spec.inactivityTimeoutMs = kTimeoutMs;
        return new NetworkTransfer({&connections, &cookies}, spec, std::move(handlers), nullptr);
    }

    // Lets every due timer fire while deferred deletions wait.
    static void fireDueTimers()
    {
        QThread::msleep(5 * kTimeoutMs + 5);
        QCoreApplication::processEvents();
    }

    HttpConnectionPool connections;
    QNetworkCookieJar cookies;
};

} // namespace

TEST_F(EndedTransferTest, AFinishedTransferRunsNothingBeforeItIsDeleted)
{
    // A time-out of 1 ms may well end the transfer before the reply; either way it has ended.
    bool finished = false;
    NetworkTransfer::Handlers handlers;
    handlers.finished = [&](const TransferOutcome &) {
        finished = true;
        fireDueTimers();
    };
    QPointer<NetworkTransfer> transfer = start(std::move(handlers));
    ASSERT_TRUE(waitUntil([&] { return finished; }));
    fireDueTimers();
    ASSERT_TRUE(waitUntil([&] { return transfer.isNull(); }));
}

TEST_F(EndedTransferTest, AnAbortedTransferRunsNothingBeforeItIsDeleted)
{
    int handlerCalls = 0;
    NetworkTransfer::Handlers handlers;
    handlers.response = [&](const TransferOutcome &) { ++handlerCalls; };
    handlers.finished = [&](const TransferOutcome &) { ++handlerCalls; };
    QPointer<NetworkTransfer> transfer = start(std::move(handlers));
    transfer->abort();
    fireDueTimers();
    ASSERT_TRUE(waitUntil([&] { return transfer.isNull(); }));
    EXPECT_EQ(handlerCalls, 0);
}
