#include "support/HttpTestSupport.h"
#include "support/RawReplyServer.h"

#include "platform/network/HttpClient.h"
#include "platform/network/UrlConnection.h"
#include "support/ServiceFixture.h"
#include "support/WaitUntil.h"

namespace {

// What a delegate of the URL connection saw, in order.
struct ConnectionRecord final : UrlConnectionDelegate
{
    QByteArray body;
    QString failure;
    bool finished = false;

    void didReceiveResponse(UrlConnection *) override { body.clear(); }
    void didReceiveData(UrlConnection *, const QByteArray &data) override { body += data; }
    void didFailWithError(UrlConnection *, const QString &description) override { failure = description; }
    void connectionDidFinishLoading(UrlConnection *) override { finished = true; }
    bool ended() const { return finished || !failure.isEmpty(); }
};

} // namespace

// A connection that ends without a reply ends the request: the client never sends it again.
class NoResendTest : public ServiceFixture
{
protected:
    void SetUp() override
    {
        ServiceFixture::SetUp();
        service().reply(QStringLiteral("/warm"), 200, R"({"status":1})");
        StandinReply closing = StandinReply::json(R"({"status":"1"})");
        closing.closeReused = true;
        service().reply(QStringLiteral("/closing"), closing);
    }

    // Leaves a kept-alive connection to the service behind.
    void warmUp()
    {
        auto outcome = getRecording(url(QStringLiteral("/warm")));
        ASSERT_TRUE(waitForEnd(outcome));
        ASSERT_EQ(outcome->completions, 1);
    }

    std::shared_ptr<ConnectionRecord> connect(const QString &method, const QByteArray &body = {})
    {
        UrlRequest request = UrlRequest::requestWithURL(QUrl(url(QStringLiteral("/closing"))));
        request.httpMethod = method;
        request.httpBody = body;
        auto record = std::make_shared<ConnectionRecord>();
        UrlConnection::connectionWithRequest(request, record);
        return record;
    }
};

TEST_F(NoResendTest, TheHttpClientSendsARequestOnceWhenItsKeptAliveConnectionCloses)
{
    for (const QByteArray method : {"GET", "POST"}) {
        warmUp();
        auto request = HttpRequest::create(QUrl(url(QStringLiteral("/closing"))));
        request->setRequestMethod(QString::fromLatin1(method));
        if (method == "POST")
            request->addPostValue(QStringLiteral("phone"), QStringLiteral("13800000000"));
        auto outcome = startRecording(request);
        ASSERT_TRUE(waitForEnd(outcome, 15000)) << method.constData();
        EXPECT_EQ(outcome->failures, 1) << method.constData();
        EXPECT_EQ(outcome->failure, QStringLiteral("A connection failure occurred"));
        EXPECT_EQ(service().requestsTo(QStringLiteral("/closing")).size(), 1) << method.constData();
        service().clearRequests();
    }
}

TEST_F(NoResendTest, TheUrlConnectionSendsARequestOnceWhenItsKeptAliveConnectionCloses)
{
    for (const QString &method : {QStringLiteral("GET"), QStringLiteral("POST")}) {
        warmUp();
        auto record = connect(method, "phone=13800000000&ask=x");
        ASSERT_TRUE(waitUntil([&] { return record->ended(); }, 15000)) << method.toStdString();
        EXPECT_FALSE(record->finished) << method.toStdString();
        EXPECT_EQ(record->failure, QStringLiteral("Connection closed"));
        EXPECT_EQ(service().requestsTo(QStringLiteral("/closing")).size(), 1) << method.toStdString();
        service().clearRequests();
    }
}

TEST_F(NoResendTest, ARequestWhoseNewConnectionClosesUnansweredIsSentOnce)
{
    StandinReply closing = StandinReply::json(R"({"status":"1"})");
    closing.closeUnanswered = true;
    service().reply(QStringLiteral("/unanswered"), closing);
    auto outcome = getRecording(url(QStringLiteral("/unanswered")));
    ASSERT_TRUE(waitForEnd(outcome, 15000));
    EXPECT_EQ(outcome->failures, 1);
    EXPECT_EQ(service().requestsTo(QStringLiteral("/unanswered")).size(), 1);
}

// A body labelled gzip that does not inflate is no reply, though its status is a good one.
TEST_F(NoResendTest, ABodyThatDoesNotInflateFailsOnTheUrlConnection)
{
    StandinReply broken = StandinReply::json("not gzip at all, though labelled so");
    broken.encodedAs = "gzip";
    service().reply(QStringLiteral("/broken"), broken);
    auto record = std::make_shared<ConnectionRecord>();
    UrlConnection::connectionWithRequest(UrlRequest::requestWithURL(QUrl(url(QStringLiteral("/broken")))), record);
    ASSERT_TRUE(waitUntil([&] { return record->ended(); }, 15000));
    EXPECT_FALSE(record->finished);
    EXPECT_FALSE(record->failure.isEmpty());
}

// A redirection that keeps the method would need the body a second time: the request fails, and
// neither address gets it twice.
TEST_F(NoResendTest, APostRedirectedWithItsBodyFailsAndIsSentOnce)
{
    service().reply(QStringLiteral("/target"), 200, R"({"status":1})");
    for (const int status : {307, 308}) {
        const QString moved = QStringLiteral("/moved%1").arg(status);
        service().reply(moved, status, "", {{"Location", "/target"}});
        auto request = HttpRequest::create(QUrl(url(moved)));
        request->addPostValue(QStringLiteral("phone"), QStringLiteral("13800000000"));
        auto outcome = startRecording(request);
        ASSERT_TRUE(waitForEnd(outcome, 15000)) << status;
        EXPECT_EQ(outcome->completions, 0) << status;
        EXPECT_EQ(outcome->failure, QStringLiteral("A connection failure occurred")) << status;
        ASSERT_TRUE(waitUntilSettled());
        EXPECT_EQ(service().requestsTo(moved).size(), 1) << status;
        EXPECT_TRUE(service().requestsTo(QStringLiteral("/target")).isEmpty()) << status;
        service().clearRequests();
    }
}

// A kept-alive connection that the service closed while it was idle is let go of, not used
// again: the next request goes out on a new connection and succeeds.
TEST_F(NoResendTest, AConnectionTheServiceClosedWhileIdleIsNotUsedAgain)
{
    // Framed by its length, so the client would keep the connection; the server closes it.
    RawReplyServer server("HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nContent-Length: 12\r\n\r\n{\"status\":1}");
    ASSERT_TRUE(server.start());
    for (int request = 1; request <= 2; ++request) {
        auto outcome = getRecording(server.url(QStringLiteral("/list")));
        ASSERT_TRUE(waitForEnd(outcome));
        EXPECT_EQ(outcome->completions, 1) << request << ": " << outcome->failure.toStdString();
        ASSERT_TRUE(waitUntil([&] { return server.closedByClient() == request; })) << request;
    }
    EXPECT_EQ(server.requests(), 2);
}
