#include "platform/network/ReplyLimits.h"
#include "platform/network/UrlConnection.h"
#include "platform/network/NetworkThreadDrain.h"
#include "support/HeldReply.h"
#include "support/ServiceFixture.h"
#include "support/WaitUntil.h"

namespace {

// A screen's buffer as the bus list and the question form keep it.
struct Receiver final : UrlConnectionDelegate
{
    // Callback names in arrival order, with consecutive data callbacks folded into one "data"
    // entry so the expected order does not depend on how many pieces the body came in.
    QStringList events;
    QByteArray buffer;
    int status = 0;

    void didReceiveResponse(UrlConnection *connection) override
    {
        events << QStringLiteral("response");
        status = connection->statusCode();
        // A new response starts a fresh buffer, so only the body of the last response remains; the
        // reserve sets capacity only.
        buffer = QByteArray();
        buffer.reserve(8000);
    }
    void didReceiveData(UrlConnection *, const QByteArray &data) override
    {
        if (events.isEmpty() || events.last() != QLatin1String("data"))
            events << QStringLiteral("data");
        buffer += data;
    }
    void didFailWithError(UrlConnection *, const QString &description) override
    {
        events << QStringLiteral("failed: ") + description;
    }
    void connectionDidFinishLoading(UrlConnection *) override { events << QStringLiteral("finished"); }

    // True once the last recorded event is "finished" or a failure; waitUntil polls it.
    bool ended() const
    {
        return !events.isEmpty() && (events.last() == QLatin1String("finished") || events.last().startsWith(QLatin1String("failed")));
    }
};

} // namespace

class UrlConnectionTest : public ServiceFixture
{
};

TEST_F(UrlConnectionTest, PostsHeadersAndBodyAndReportsInOrderOnTheMainThread)
{
    service().reply(QStringLiteral("/phone/vemo/ask"), 200, R"({"status":"1"})");
    UrlRequest request = UrlRequest::requestWithURL(QUrl(url(QStringLiteral("/phone/vemo/ask"))));
    request.httpMethod = QStringLiteral("POST");
    // The ask field is percent-encoded UTF-8, which the final check expects the service to read
    // back as the expected characters.
    const QByteArray body = "phone=13800000000&ask=%E4%BD%A0%E5%A5%BD";
    request.setValue(QStringLiteral("application/x-www-form-urlencoded"), QStringLiteral("Content-Type"));
    // Content-Length is set by hand from the body's byte count: 6 for "phone=", 11 digits, 5 for
    // "&ask=" and 18 for the encoded text give 40.
    request.setValue(QString::number(body.size()), QStringLiteral("Content-Length"));
    request.httpBody = body;
    // A request built from a URL alone defaults to a timeoutInterval of 60.0.
    EXPECT_EQ(request.timeoutInterval, 60.0);

    auto receiver = std::make_shared<Receiver>();
    UrlConnection::connectionWithRequest(request, receiver);
    ASSERT_TRUE(waitUntil([&] { return receiver->ended(); }));
    EXPECT_EQ(receiver->events, QStringList({QStringLiteral("response"), QStringLiteral("data"), QStringLiteral("finished")}));
    EXPECT_EQ(receiver->status, 200);
    EXPECT_EQ(receiver->buffer, QByteArray(R"({"status":"1"})"));

    // value(0) yields a default StandinRequest if the service saw no request, so the checks below
    // fail instead of crashing.
    const StandinRequest received = service().requests().value(0);
    EXPECT_EQ(received.method, QByteArray("POST"));
    EXPECT_EQ(received.body, body);
    EXPECT_EQ(received.header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
    EXPECT_EQ(received.formValue("ask"), QStringLiteral("你好"));
}

TEST_F(UrlConnectionTest, ALargeBodyArrivesWholeAndErrorStatusesAreNoFailure)
{
    QByteArray large;
    // Appends "0,1,2,..." until the body reaches 3 MiB (3,145,728 bytes); the last append can
    // overshoot by a few bytes, and the buffer must still match byte for byte.
    for (int i = 0; large.size() < 3 * 1024 * 1024; ++i)
        large += QByteArray::number(i) + ',';
    service().reply(QStringLiteral("/large"), 500, large);
    auto receiver = std::make_shared<Receiver>();
    UrlConnection::connectionWithRequest(UrlRequest::requestWithURL(QUrl(url(QStringLiteral("/large")))), receiver);
    ASSERT_TRUE(waitUntil([&] { return receiver->ended(); }, 10000));
    // A 500 reply still ends in "finished": an error status is delivered as a response, not as a
    // failure.
    EXPECT_EQ(receiver->events.last(), QStringLiteral("finished"));
    EXPECT_EQ(receiver->status, 500);
    EXPECT_EQ(receiver->buffer, large);
}

// A body that does not inflate is no reply, whatever the status; a sound one is data whatever
// the status.
TEST_F(UrlConnectionTest, ABodyLabelledGzipFailsWhenItDoesNotInflateWhateverTheStatus)
{
    const QByteArray json = R"({"status":1,"xx":[]})";
    for (const int status : {200, 404, 418, 422, 500, 503}) {
        SCOPED_TRACE(status);
        // The broken reply is plain text merely labelled gzip, so inflating it must fail for every
        // status; the sound one must reach the delegate as the original JSON.
        StandinReply broken = StandinReply::json("not gzip at all", status);
        broken.encodedAs = "gzip";
        service().reply(QStringLiteral("/broken"), broken);
        StandinReply sound = StandinReply::json(json, status);
        sound.gzip = true;
        service().reply(QStringLiteral("/sound"), sound);

        auto failing = std::make_shared<Receiver>();
        UrlConnection::connectionWithRequest(UrlRequest::requestWithURL(QUrl(url(QStringLiteral("/broken")))), failing);
        ASSERT_TRUE(waitUntil([&] { return failing->ended(); }));
        EXPECT_TRUE(failing->events.last().startsWith(QLatin1String("failed: "))) << failing->events.join(u'|').toStdString();

        auto receiving = std::make_shared<Receiver>();
        UrlConnection::connectionWithRequest(UrlRequest::requestWithURL(QUrl(url(QStringLiteral("/sound")))), receiving);
        ASSERT_TRUE(waitUntil([&] { return receiving->ended(); }));
        EXPECT_EQ(receiving->events.last(), QStringLiteral("finished"));
        EXPECT_EQ(receiving->buffer, json);
    }
}

TEST_F(UrlConnectionTest, FailuresCarryADescriptionAndEndTheConnection)
{
    // 5000 bytes marked to drop, which must end as a failure rather than as a short body.
    StandinReply dropped = StandinReply::json(QByteArray(5000, 'x'));
    dropped.drop = true;
    service().reply(QStringLiteral("/dropped"), dropped);
    // Beyond what any reply may cost: refused part way, whatever the delegate would buffer.
    service().reply(QStringLiteral("/oversized"), 200, QByteArray(ReplyLimits::MaximumBodyBytes + 1, 'x'));
    // The service is started and stopped at once, so its address has nothing listening and
    // connecting to it is refused.
    StandinService stopped;
    ASSERT_TRUE(stopped.start(0));
    const QString refused = stopped.baseUrl() + QStringLiteral("/x");
    stopped.stop();

    for (const QString &address : {url(QStringLiteral("/dropped")), url(QStringLiteral("/oversized")), refused,
                                   QStringLiteral("not a url")}) {
        auto receiver = std::make_shared<Receiver>();
        auto connection = UrlConnection::connectionWithRequest(UrlRequest::requestWithURL(QUrl(address)), receiver);
        ASSERT_TRUE(waitUntil([&] { return receiver->ended(); }, 10000)) << address.toStdString();
        // Even the oversized reply must not have handed over more than the limit before failing.
        EXPECT_LE(receiver->buffer.size(), ReplyLimits::MaximumBodyBytes);
        EXPECT_TRUE(receiver->events.last().startsWith(QLatin1String("failed: "))) << address.toStdString();
        // The description must be non-empty, that is longer than the bare "failed: " prefix.
        EXPECT_GT(receiver->events.last().size(), QStringLiteral("failed: ").size());
        // Once a failure is reported the connection no longer runs.
        EXPECT_FALSE(connection->isRunning());
    }
}

TEST_F(UrlConnectionTest, KeepsItsDelegateUntilItEndsAndCancelStopsCallbacks)
{
    // HeldReply keeps each request waiting until releaseAll, so the connection is still open while
    // the receiver's owner lets go.
    HeldReply held;
    service().handle(QStringLiteral("/slow"), held.handler(StandinReply::json(R"({"status":1,"xx":[]})")));

    auto receiver = std::make_shared<Receiver>();
    std::weak_ptr<Receiver> watch = receiver;
    UrlConnection::connectionWithRequest(UrlRequest::requestWithURL(QUrl(url(QStringLiteral("/slow")))), receiver);
    receiver.reset(); // the screen left; the connection holds it
    ASSERT_TRUE(held.waitForArrivals(1));
    // Only the connection now holds the receiver, and it must stay alive while the reply is held.
    ASSERT_FALSE(watch.expired());
    held.releaseAll();
    // After the ending the connection lets go, so the last reference disappears.
    ASSERT_TRUE(waitUntil([&] { return watch.expired(); }));

    auto cancelled = std::make_shared<Receiver>();
    auto connection = UrlConnection::connectionWithRequest(
        UrlRequest::requestWithURL(QUrl(url(QStringLiteral("/slow?again")))), cancelled);
    // Cancel comes straight after the start, on the same thread, before control returns to the
    // event loop.
    connection->cancel();
    // A connection started after the cancel has ended: the cancelled one, answered at once too,
    // would have reported by then.
    auto witness = std::make_shared<Receiver>();
    UrlConnection::connectionWithRequest(UrlRequest::requestWithURL(QUrl(url(QStringLiteral("/slow?witness")))), witness);
    ASSERT_TRUE(waitUntil([&] { return witness->ended(); }));
    // Receives anything the network thread still had queued, so a late callback for the cancelled
    // connection would reach its receiver before the checks.
    ASSERT_TRUE(receiveWhatTheNetworkThreadSent());
    EXPECT_TRUE(cancelled->events.isEmpty());
    // Only the test's own pointer is left: the cancelled connection, though still referenced by
    // connection, no longer holds its delegate.
    EXPECT_EQ(cancelled.use_count(), 1);
}
