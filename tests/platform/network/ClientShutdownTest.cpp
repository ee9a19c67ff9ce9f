#include "platform/network/HttpClient.h"
#include "platform/network/NetworkThread.h"
#include "support/HttpTestSupport.h"
#include "support/ServiceFixture.h"

#include <QCoreApplication>
#include <gtest/gtest.h>

namespace {

class ClientShutdownTest : public ServiceFixture
{
};

// The network thread hands each result to the client while the application may be shutting the
// client down: no result may then reach a client that is gone (the sanitizer reports it, or the
// event loop crashes on it). Requests end all through each shut-down to give every interleaving a
// chance.
TEST_F(ClientShutdownTest, ResultsEndingAsTheClientGoesReachNothing)
{
    service().reply(QStringLiteral("/quick"), 200, R"({"status":1})");
    for (int round = 0; round < 60; ++round) {
        SCOPED_TRACE(round);
        service().clearRequests();
        std::vector<std::shared_ptr<HttpOutcome>> outcomes;
        for (int i = 0; i < 4; ++i)
            outcomes.push_back(getRecording(url(QStringLiteral("/quick?n=%1").arg(i))));
        ASSERT_TRUE(waitUntil([&] { return service().requests().size() >= 1 + round % 4; }));
        HttpClient::shutDown();
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        // The aborted requests' connections go too, so that the service has room for the next round.
        NetworkThread::instance().closeIdleConnections();
        for (const auto &outcome : outcomes)
            EXPECT_LE(outcome->completions + outcome->failures, 1);
    }
    // A new client takes the next request and ends it once (a connection the service is still
    // closing after the aborted ones may fail it).
    auto outcome = getRecording(url(QStringLiteral("/quick")));
    ASSERT_TRUE(waitForEnd(outcome));
    ASSERT_TRUE(waitUntilSettled());
    EXPECT_EQ(outcome->completions + outcome->failures, 1);
}

} // namespace
