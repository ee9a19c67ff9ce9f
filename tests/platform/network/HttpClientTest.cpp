/*
 * Tests HttpClient and HttpRequest against a local service run by ServiceFixture, whose replies
 * each test sets per path. getRecording() and startRecording() start a request and collect what
 * its callbacks report into an outcome, which waitForEnd() waits on.
 * receiveWhatTheNetworkThreadSent() delivers whatever the network thread has already queued, so a
 * second callback for an ended request would show in the counts afterwards. HeldReply keeps
 * requests waiting at the service until the test releases them, which is how the tests hold
 * requests running, fill the four slots and cancel mid-flight. FastClock speeds up the platform's
 * clock, so ten-second time-outs end in about one second.
 */
#include "support/HttpTestSupport.h"

#include "platform/core/Device.h"
#include "platform/network/HttpClient.h"
#include "platform/network/ReplyLimits.h"
#include "platform/network/NetworkThreadDrain.h"
#include "platform/network/NetworkThread.h"
#include "support/FastClock.h"
#include "support/HeldReply.h"
#include "support/ServiceFixture.h"

#include <QCoreApplication>
#include <QElapsedTimer>
#include <QGuiApplication>
#include <QRegularExpression>
#include <QThread>
#include <QTimer>
#include <algorithm>
#include <atomic>
#include <future>
#include <iostream>

// Adds nothing to ServiceFixture; it only names the tests.
class HttpClientTest : public ServiceFixture
{
};

TEST_F(HttpClientTest, TransportFailuresCarryTheirTexts)
{
    // Started on port 0 to take a free port, then stopped, so the address refuses connections.
    StandinService stopped;
    ASSERT_TRUE(stopped.start(0));
    const QString refused = stopped.baseUrl() + QStringLiteral("/x");
    stopped.stop();

    StandinReply loop;
    loop.redirectTo = "/loop";
    service().reply(QStringLiteral("/loop"), loop);
    StandinReply once;
    once.redirectTo = "/target";
    service().reply(QStringLiteral("/moved"), once);
    service().reply(QStringLiteral("/target"), 200, R"({"status":1})");
    service().reply(QStringLiteral("/private"), 401, "no",
                    {{"WWW-Authenticate", "Basic realm=\"tavrin\""}});
    StandinReply dropped = StandinReply::json(QByteArray(4000, 'x'));
    dropped.drop = true;
    service().reply(QStringLiteral("/dropped"), dropped);

    // An empty failure text marks a case that must complete: /moved redirects once and ends with
    // /target's body.
    const struct { QString url; QString failure; } cases[] = {
        {refused, QStringLiteral("A connection failure occurred")},
        {url(QStringLiteral("/dropped")), QStringLiteral("A connection failure occurred")},
        {QStringLiteral("http://"), QStringLiteral("Unable to create request (bad url?)")},
        {QStringLiteral("not an address"), QStringLiteral("Unable to create request (bad url?)")},
        {QString(), QStringLiteral("Unable to create request (bad url?)")},
        {QStringLiteral("ftp://127.0.0.1/file"), QStringLiteral("Unable to create request (bad url?)")},
        {url(QStringLiteral("/loop")), QStringLiteral("The request failed because it redirected too many times")},
        {url(QStringLiteral("/private")), QStringLiteral("Authentication needed")},
        {url(QStringLiteral("/moved")), QString()},
    };
    for (const auto &c : cases) {
        auto outcome = getRecording(c.url);
        // Waits up to 8 seconds, since failures such as the redirect loop take several round
        // trips.
        ASSERT_TRUE(waitForEnd(outcome, 8000)) << c.url.toStdString();
        ASSERT_TRUE(receiveWhatTheNetworkThreadSent()); // a second callback would show here
        if (c.failure.isEmpty()) {
            EXPECT_EQ(outcome->completions, 1) << c.url.toStdString();
            EXPECT_EQ(outcome->body, QByteArray(R"({"status":1})"));
        } else {
            EXPECT_EQ(outcome->failures, 1) << c.url.toStdString();
            EXPECT_EQ(outcome->failure, c.failure) << c.url.toStdString();
        }
        // Whichever way it ends, a request reports exactly one completion or one failure.
        EXPECT_EQ(outcome->completions + outcome->failures, 1) << c.url.toStdString();
    }
}

TEST_F(HttpClientTest, AReplySlowerThanTenSecondsTimesOut)
{
    // Ten seconds of the platform's clock pass in one.
    FastClock fast(0.1);
    // The reply comes only when the test is over.
    HeldReply held;
    // The handler holds the reply and never releases it, so only the time-out can end the request.
    service().handle(QStringLiteral("/slow"), held.handler(StandinReply::json(R"({"status":1})")));
    QElapsedTimer clock;
    clock.start();
    auto outcome = getRecording(url(QStringLiteral("/slow")));
    ASSERT_TRUE(waitForEnd(outcome, 5000));
    EXPECT_EQ(outcome->failures, 1);
    EXPECT_EQ(outcome->failure, QStringLiteral("The request timed out"));
    // Ten platform seconds at a factor of 0.1 is 1000 ms of real time, less 50 ms of slack.
    EXPECT_GE(clock.elapsed(), 950);
    EXPECT_LT(clock.elapsed(), 2900);
}

TEST_F(HttpClientTest, AFifthRequestWaitsUntilOneOfFourEnds)
{
    HeldReply held;
    service().handle(QStringLiteral("/slow"), held.handler(StandinReply::json(R"({"status":1})")));
    std::vector<std::shared_ptr<HttpOutcome>> outcomes;
    // Five requests to distinct addresses, one more than can run at once.
    for (int i = 0; i < 5; ++i)
        outcomes.push_back(getRecording(url(QStringLiteral("/slow?n=%1").arg(i))));

    // Only four reach the service while the fifth waits for a free slot.
    ASSERT_TRUE(held.waitForArrivals(4));
    // Every transfer the client began has reached the network thread: a fifth would be running.
    ASSERT_TRUE(receiveWhatTheNetworkThreadSent());
    EXPECT_EQ(service().requests().size(), 4);
    EXPECT_EQ(HttpClient::instance().runningCount(), 4);
    EXPECT_EQ(HttpClient::instance().waitingCount(), 1);

    // Releasing two replies frees slots, so the fifth request can reach the service.
    held.release(2);
    ASSERT_TRUE(held.waitForArrivals(5));
    held.releaseAll();
    ASSERT_TRUE(waitUntil([&] { return std::all_of(outcomes.begin(), outcomes.end(),
                                                   [](const auto &outcome) { return outcome->ended(); }); }));
    const auto received = service().requests();
    ASSERT_EQ(received.size(), 5);
    // The fifth request received is the one made last, n=4.
    EXPECT_EQ(received[4].target, QByteArray("/slow?n=4")); // waiting requests start in order
    for (const auto &outcome : outcomes)
        EXPECT_EQ(outcome->completions, 1);
}

TEST_F(HttpClientTest, SendsTheUserAgentAndAsksForGzip)
{
    auto outcome = getRecording(url(QStringLiteral("/headers")));
    ASSERT_TRUE(waitForEnd(outcome));
    const StandinRequest request = service().requests().value(0);
    EXPECT_EQ(request.header("Accept-Encoding"), QByteArray("gzip"));
    EXPECT_EQ(QString::fromUtf8(request.header("User-Agent")), HttpClient::userAgent());
    // The pattern wants a name, a version part, then the device part in brackets: model; system
    // name and version; locale.
    EXPECT_TRUE(QRegularExpression(QStringLiteral(R"(^.+ .* \(.+; .+ .+; .+\)$)"))
                    .match(QString::fromUtf8(request.header("User-Agent")))
                    .hasMatch())
        << request.header("User-Agent").toStdString();
}

TEST(HttpUserAgentTest, NamesTheApplicationAndTheDevice)
{
    // The application name, version and buildNumber property are process-wide, so they are saved
    // here and restored at the end.
    const QString savedName = QGuiApplication::applicationDisplayName();
    const QString savedVersion = QCoreApplication::applicationVersion();
    const QVariant savedBuild = qApp->property("buildNumber");
    QGuiApplication::setApplicationDisplayName(QStringLiteral("河北交警"));
    QCoreApplication::setApplicationVersion(QStringLiteral("1.2"));
    const QString device = QStringLiteral("(%1; %2 %3; %4)")
                               .arg(Device::model(), Device::systemName(), Device::systemVersion(),
                                    Device::locale());

    // A build number equal to the version adds nothing; one that differs is added as "rv:" before
    // the device part, as the next check shows.
    qApp->setProperty("buildNumber", QStringLiteral("1.2"));
    EXPECT_EQ(HttpClient::userAgent(), QStringLiteral("河北交警 1.2 ") + device);
    qApp->setProperty("buildNumber", QStringLiteral("37"));
    EXPECT_EQ(HttpClient::userAgent(), QStringLiteral("河北交警 1.2 rv:37 ") + device);

    qApp->setProperty("buildNumber", savedBuild);
    QCoreApplication::setApplicationVersion(savedVersion);
    QGuiApplication::setApplicationDisplayName(savedName);
}

TEST_F(HttpClientTest, GzipRepliesArriveInflated)
{
    // The 20000 spaces compress well, so a reply sent gzipped must be inflated back to exactly
    // these bytes.
    const QByteArray json = QByteArray(R"({"status":1,"news":[)") + QByteArray(20000, ' ') + "]}";
    StandinReply compressed = StandinReply::json(json);
    compressed.gzip = true;
    service().reply(QStringLiteral("/gz"), compressed);
    auto outcome = getRecording(url(QStringLiteral("/gz")));
    ASSERT_TRUE(waitForEnd(outcome));
    EXPECT_EQ(outcome->body, json);
}

TEST_F(HttpClientTest, FormPostSendsFieldsInOrderWithItsContentType)
{
    auto request = HttpRequest::create(QUrl(url(QStringLiteral("/form"))));
    request->setRequestMethod(QStringLiteral("POST"));
    // The value holds "&" and "=", which must be escaped so they are not read as separators.
    request->addPostValue(QStringLiteral("hphminfo"), QStringLiteral("冀A12345&x=1"));
    request->addPostValue(QStringLiteral("sign"), QStringLiteral("ABC def"));
    auto outcome = startRecording(request);
    ASSERT_TRUE(waitForEnd(outcome));
    const StandinRequest received = service().requests().value(0);
    EXPECT_EQ(received.method, QByteArray("POST"));
    EXPECT_EQ(received.header("Content-Type"), QByteArray("application/x-www-form-urlencoded; charset=utf-8"));
    // Fields keep the order they were added; "&" goes out as %26, "=" as %3D, a space as %20, and
    // the non-ASCII character as its UTF-8 bytes percent-encoded.
    EXPECT_EQ(received.body, QByteArray("hphminfo=%E5%86%80A12345%26x%3D1&sign=ABC%20def"));
}

TEST_F(HttpClientTest, CookiesSetByTheServiceAreSentBack)
{
    // Path=/ makes the cookie apply to every path of the service, /after included.
    service().reply(QStringLiteral("/login"), 200, "{}", {{"Set-Cookie", "session=abc; Path=/"}});
    auto first = getRecording(url(QStringLiteral("/login")));
    ASSERT_TRUE(waitForEnd(first));
    auto second = getRecording(url(QStringLiteral("/after")));
    ASSERT_TRUE(waitForEnd(second));
    EXPECT_TRUE(service().requestsTo(QStringLiteral("/after")).value(0).header("Cookie").contains("session=abc"));
}

TEST_F(HttpClientTest, BadBodiesNeverCrashAndEndOnce)
{
    // The bytes 0xFF, 0xFE and 0xFD are not valid UTF-8 anywhere in a sequence.
    QByteArray notUtf8("{\"status\":1,\"c\":[\"\xff\xfe\xfd\"]}");
    QByteArray huge = QByteArray(R"({"status":1,"c":[)");
    // Repeats the object until the body passes 6 MiB.
    while (huge.size() < 6 * 1024 * 1024)
        huge += R"({"title":"很长的标题","id":12345},)";
    huge += "{}]}";
    StandinReply drop = StandinReply::json(huge);
    drop.drop = true;
    const StandinReply late = StandinReply::json(R"({"status":1})");

    // Only the dropped connection fails; empty, malformed, non-JSON and very large bodies all
    // complete with their bytes unchanged.
    const struct { StandinReply reply; bool fails; bool held = false; } cases[] = {
        {StandinReply::json(""), false},
        {StandinReply::json("not json at all"), false},
        {StandinReply::json("\"just a string\""), false},
        {StandinReply::json(R"({"status":1,"c":[{"id":1},)"), false},
        {StandinReply::json(notUtf8), false},
        {StandinReply::json(huge), false},
        {late, false, true},
        {drop, true},
    };
    int index = 0;
    for (const auto &c : cases) {
        const QString path = QStringLiteral("/bad%1").arg(index++);
        HeldReply held;
        // Only the late case is held, so the request is seen waiting at the service before any
        // reply.
        if (c.held)
            service().handle(path, held.handler(c.reply));
        else
            service().reply(path, c.reply);
        auto outcome = getRecording(url(path));
        if (c.held) {
            // The reply comes only after the request has been waiting at the service.
            ASSERT_TRUE(held.waitForArrivals(1));
            // Arrival at the service alone must not end the request.
            EXPECT_FALSE(outcome->ended());
            held.release();
        }
        ASSERT_TRUE(waitForEnd(outcome, 8000)) << path.toStdString();
        ASSERT_TRUE(receiveWhatTheNetworkThreadSent()); // a second callback would show here
        EXPECT_EQ(outcome->completions + outcome->failures, 1);
        // On a mismatch, shows how much of the body arrived against how much was sent.
        EXPECT_EQ(outcome->failures == 1, c.fails) << path.toStdString() << " body " << outcome->body.size() << " of " << c.reply.body.size();
        if (!c.fails)
            EXPECT_EQ(outcome->body, c.reply.body);
        else
            EXPECT_EQ(outcome->failure, QStringLiteral("A connection failure occurred"));
    }
}

TEST_F(HttpClientTest, CancelFailsOnceWithItsTextAndClearingCallsNothing)
{
    HeldReply held;
    service().handle(QStringLiteral("/slow"), held.handler(StandinReply::json(R"({"status":1})")));

    auto running = HttpRequest::create(QUrl(url(QStringLiteral("/slow?n=1"))));
    auto cancelled = startRecording(running);
    auto cleared = HttpRequest::create(QUrl(url(QStringLiteral("/slow?n=2"))));
    auto silent = startRecording(cleared);
    ASSERT_TRUE(held.waitForArrivals(2));
    running->cancel();
    // Cancels without calling anything, where cancel() reports a failure.
    cleared->clearDelegatesAndCancel();
    ASSERT_TRUE(waitForEnd(cancelled));
    // The replies come now, to transfers that are no longer there.
    held.releaseAll();
    ASSERT_TRUE(waitUntilNothingPending());
    ASSERT_TRUE(receiveWhatTheNetworkThreadSent());
    EXPECT_EQ(cancelled->failures, 1);
    EXPECT_EQ(cancelled->completions, 0);
    // The cancelled request fails once, with the cancel text, and later replies do not change
    // that.
    EXPECT_EQ(cancelled->failure, QStringLiteral("The request was cancelled"));
    // The request cleared of its callbacks never reports an end at all.
    EXPECT_FALSE(silent->ended());
    // Both cancelled requests have left the running count even though their replies were released
    // afterwards.
    EXPECT_EQ(HttpClient::instance().runningCount(), 0);
}

namespace {

// A delegate that counts each kind of callback and keeps the body it was given on success.
struct Screen final : HttpRequestDelegate
{
    int finished = 0;
    int failed = 0;
    QByteArray body;
    void requestFinished(HttpRequest *request) override
    {
        ++finished;
        body = request->responseData();
    }
    void requestFailed(HttpRequest *) override { ++failed; }
};

} // namespace

TEST_F(HttpClientTest, ACallbackKeepsWhatItCapturesAliveUntilItRan)
{
    HeldReply held;
    service().handle(QStringLiteral("/slow"), held.handler(StandinReply::json(R"({"status":1})")));

    auto screen = std::make_shared<Screen>();
    std::weak_ptr<Screen> watch = screen;
    bool ranWhileAlive = false;
    {
        auto request = HttpRequest::create(QUrl(url(QStringLiteral("/slow"))));
        // The block holds its own copy of screen, which is what keeps the Screen alive below.
        request->setCompletionBlock([screen, &ranWhileAlive](const QByteArray &body) {
            screen->body = body;
            ranWhileAlive = true;
        });
        // The request's handle goes out of scope at the end of the block, yet the request still
        // runs and calls back.
        request->startAsynchronous();
    }
    // The block's copy is now the only owner of the Screen.
    screen.reset(); // the screen left the navigation stack
    ASSERT_TRUE(held.waitForArrivals(1));
    // Still alive while the request waits at the service, held by the block.
    EXPECT_FALSE(watch.expired());
    held.release();
    ASSERT_TRUE(waitUntil([&] { return ranWhileAlive; }));
    EXPECT_TRUE(waitUntil([&] { return watch.expired(); }, 1000)); // released after the callback
}

TEST_F(HttpClientTest, ADelegateIsCalledOnceAndNeverAfterItIsGone)
{
    HeldReply held;
    service().handle(QStringLiteral("/slow"), held.handler(StandinReply::json(R"({"status":1})")));

    auto live = std::make_shared<Screen>();
    auto liveRequest = HttpRequest::create(QUrl(url(QStringLiteral("/slow?live"))));
    // setDelegate takes a shared_ptr, but the next request shows the request does not keep it
    // alive.
    liveRequest->setDelegate(live);
    liveRequest->startAsynchronous();

    auto gone = std::make_shared<Screen>();
    std::weak_ptr<Screen> goneWatch = gone;
    auto goneRequest = HttpRequest::create(QUrl(url(QStringLiteral("/slow?gone"))));
    goneRequest->setDelegate(gone);
    goneRequest->startAsynchronous();
    gone.reset(); // destroyed mid-request: the request must not keep it nor call it
    // Expired at once, so the request held no owning reference to the delegate.
    EXPECT_TRUE(goneWatch.expired());

    ASSERT_TRUE(held.waitForArrivals(2));
    held.releaseAll();
    ASSERT_TRUE(waitUntil([&] { return liveRequest->isFinished() && goneRequest->isFinished(); }));
    ASSERT_TRUE(receiveWhatTheNetworkThreadSent());
    // The live delegate is called once; the destroyed one is not called, or using it would fail.
    EXPECT_EQ(live->finished, 1);
    EXPECT_EQ(live->failed, 0);
    EXPECT_EQ(live->body, QByteArray(R"({"status":1})"));
}

TEST_F(HttpClientTest, SynchronousGetBlocksWithoutRunningTheEventLoop)
{
    StandinReply slow = StandinReply::json(R"({"xx":[]})");
    slow.delayMs = 200;
    service().reply(QStringLiteral("/sync"), slow);
    bool timerRan = false;
    // A zero-delay timer runs on the next turn of the event loop, so it would run if the
    // synchronous call turned it.
    QTimer::singleShot(0, qApp, [&] { timerRan = true; });

    auto request = HttpRequest::create(QUrl(url(QStringLiteral("/sync"))));
    // The reply is delayed 200 ms, long enough for an event loop turning meanwhile to run the
    // timer.
    request->startSynchronous();
    EXPECT_FALSE(timerRan); // no nested event loop ran meanwhile
    EXPECT_TRUE(request->isFinished());
    EXPECT_FALSE(request->error().has_value());
    EXPECT_EQ(request->responseData(), QByteArray(R"({"xx":[]})"));

    // The service waits out a kept-alive connection when it stops.
    NetworkThread::instance().closeIdleConnections();
    // With the service stopped, the synchronous call must fail rather than block.
    service().stop();
    auto failing = HttpRequest::create(QUrl(url(QStringLiteral("/sync"))));
    failing->startSynchronous();
    ASSERT_TRUE(failing->error().has_value());
    EXPECT_EQ(failing->error()->localizedDescription, QStringLiteral("A connection failure occurred"));
    EXPECT_TRUE(failing->responseData().isEmpty());
    // Lets the pending timer, which captures timerRan by reference, run before that local goes out
    // of scope.
    spinEventLoop(0);
}

TEST_F(HttpClientTest, ASynchronousGetFreesTheMainThreadWithinTheTimeOutWhateverTheReplyDoes)
{
    // Ten seconds of the platform's clock pass in one; a byte every 60 ms keeps the connection
    // busy for four.
    FastClock fast(0.1);
    // 69 bytes at one byte every 60 ms take about 4.1 s to send, four times the time-out at this
    // clock.
    StandinReply trickle = StandinReply::json(QByteArray(60, ' ') + R"({"xx":[]})");
    // Bytes keep arriving the whole time, yet the call must still return near the time-out.
    trickle.trickleMs = 60;
    service().reply(QStringLiteral("/trickle"), trickle);

    QElapsedTimer clock;
    clock.start();
    auto request = HttpRequest::create(url(QStringLiteral("/trickle")));
    request->startSynchronous();
    const qint64 held = clock.elapsed();
    EXPECT_GE(held, 950);
    // 10 platform seconds at a factor of 0.1 is about 1000 ms; returning at 3000 ms or later
    // fails.
    EXPECT_LT(held, 3000) << "the main thread was held " << held << " ms";
    ASSERT_TRUE(request->error().has_value());
    EXPECT_EQ(request->error()->localizedDescription, QStringLiteral("The request timed out"));
}

TEST_F(HttpClientTest, AnAddressGoesOutAsTheBytesItWasBuiltFrom)
{
    // The triples of the characters a form value encodes, and a fixed part with commas.
    const QByteArray query = "key=%20%21%22%23%24%25%26%27%28%29%2A%2B%2C%2F%3A%3B%3C%3D%3E%3F%40%5B%5C%5D%5E%60%7B%7C%7D"
                             "%E8%BF%9D%E7%AB%A0&ids=0,0,0";
    const QByteArray address = url(QStringLiteral("/bytes?")).toUtf8() + query;
    // Built once from the bytes and once from a QString; the address is pure ASCII, so the Latin-1
    // conversion keeps every byte.
    for (const auto &request : {HttpRequest::create(address), HttpRequest::create(QString::fromLatin1(address))}) {
        // The encoded URL is the given bytes unchanged, none of the escapes decoded or re-escaped.
        EXPECT_EQ(request->encodedUrl(), address);
        auto outcome = startRecording(request);
        ASSERT_TRUE(waitForEnd(outcome));
    }
    const auto received = service().requestsTo(QStringLiteral("/bytes"));
    ASSERT_EQ(received.size(), 2);
    // The service sees the same bytes as the target, unescaped commas included.
    for (const StandinRequest &request : received)
        EXPECT_EQ(request.target, "/bytes?" + query);
}

TEST_F(HttpClientTest, ARepliedBodyIsBoundedAndOneThatDoesNotInflateFails)
{
    const QByteArray json = R"({"status":1,"news":[{"id":1,"title":"标题"}]})";
    StandinReply plain = StandinReply::json(json);
    StandinReply compressed = StandinReply::json(json);
    compressed.gzip = true;
    const QByteArray bomb = gzipOfZeros(qsizetype(64) * 1024 * 1024); // 64 kB inflating to 64 MB
    StandinReply bombReply = StandinReply::json(bomb);
    bombReply.encodedAs = "gzip";
    StandinReply notGzip = StandinReply::json(json);
    notGzip.encodedAs = "gzip";
    const QByteArray realGzip = gzipOfZeros(300 * 1024);
    // Dropping the last 12 bytes removes gzip's 8-byte trailer and the end of the compressed data.
    StandinReply cutGzip = StandinReply::json(realGzip.left(realGzip.size() - 12));
    cutGzip.encodedAs = "gzip";
    StandinReply emptyGzip = StandinReply::json(QByteArray());
    // Only the Content-Encoding header is set: an empty body labelled gzip must complete with an
    // empty body.
    emptyGzip.headers = {{"Content-Encoding", "gzip"}};
    const QByteArray tooLarge(ReplyLimits::MaximumBodyBytes + 1, 'x');
    // A body of exactly MaximumBodyBytes completes, plain or inflated, and one byte more fails, so
    // the bound is inclusive.
    const QByteArray largest(ReplyLimits::MaximumBodyBytes, 'x');
    StandinReply largestGzip = StandinReply::json(largest);
    largestGzip.gzip = true;

    const struct { const char *name; StandinReply reply; std::optional<QByteArray> body; } cases[] = {
        {"plain", plain, json},
        {"gzip", compressed, json},
        {"empty body labelled gzip", emptyGzip, QByteArray()},
        {"largest plain body", StandinReply::json(largest), largest},
        {"largest inflated body", largestGzip, largest},
        {"gzip bomb", bombReply, std::nullopt},
        {"plain body labelled gzip", notGzip, std::nullopt},
        {"gzip cut short", cutGzip, std::nullopt},
        {"plain body over the bound", StandinReply::json(tooLarge), std::nullopt},
        {"error status with a body over the bound", StandinReply::html(tooLarge, 500), std::nullopt},
    };
    int index = 0;
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        const QString path = QStringLiteral("/bounded%1").arg(index++);
        service().reply(path, c.reply);
        auto outcome = getRecording(url(path));
        // Longer wait, as the largest bodies and the bomb take time to send and inflate.
        ASSERT_TRUE(waitForEnd(outcome, 15000));
        ASSERT_TRUE(receiveWhatTheNetworkThreadSent()); // a second callback would show here
        EXPECT_EQ(outcome->completions + outcome->failures, 1);
        if (c.body) {
            EXPECT_EQ(outcome->completions, 1) << outcome->failure.toStdString();
            EXPECT_TRUE(outcome->body == *c.body) << outcome->body.size();
        } else {
            EXPECT_EQ(outcome->failures, 1) << outcome->body.size();
            EXPECT_EQ(outcome->failure, QStringLiteral("A connection failure occurred"));
        }
    }
}

TEST_F(HttpClientTest, CancellingManyRequestsAtOnceStartsNoneOfTheWaitingOnes)
{
    // Held until the test ends: no reply can end a running request before the cancelling does.
    HeldReply held;
    service().handle(QStringLiteral("/slow"), held.handler(StandinReply::json(R"({"status":1})")));
    // Far more requests than can run, so all but MaxConcurrentRequests wait.
    constexpr int count = 30000;
    std::vector<std::shared_ptr<HttpRequest>> requests;
    requests.reserve(count);
    for (int i = 0; i < count; ++i) {
        requests.push_back(HttpRequest::create(QUrl(url(QStringLiteral("/slow")))));
        // Each request has a completion block, whose call cancelling must prevent.
        requests.back()->setCompletionBlock([](const QByteArray &) {});
        requests.back()->startAsynchronous();
    }
    // Waits until the running requests have reached the service, where the held handler keeps
    // them.
    ASSERT_TRUE(service().waitForRequests(HttpClient::MaxConcurrentRequests));

    // The way a screen drops its requests when it closes, in the order they were made: each
    // running one cancelled must not start the next waiting one only to have it cancelled next.
    QElapsedTimer clock;
    clock.start();
    // Cancelled in creation order, running ones first, so each cancel frees a slot while requests
    // still wait.
    for (const auto &request : requests)
        request->clearDelegatesAndCancel();
    const qint64 cancelling = clock.elapsed();
    // Both counts are zero right after the loop, without waiting for the network thread.
    EXPECT_EQ(HttpClient::instance().waitingCount(), 0);
    EXPECT_EQ(HttpClient::instance().runningCount(), 0);
    ASSERT_TRUE(waitUntil([&] { return std::all_of(requests.begin(), requests.end(),
                                                   [](const auto &r) { return r->isFinished(); }); },
                          30000));
    // Had a cancelling started a waiting request, it would be running or at the service by now.
    ASSERT_TRUE(receiveWhatTheNetworkThreadSent());
    EXPECT_EQ(HttpClient::instance().runningCount(), 0);
    // Only the first MaxConcurrentRequests requests ever reached the service.
    EXPECT_EQ(service().requests().size(), HttpClient::MaxConcurrentRequests); // nothing more started
    // Prints how long the loop of 30000 cancellations took.
    std::cout << "cancelled " << count << " waiting requests in " << cancelling << " ms\n";
}

TEST_F(HttpClientTest, AReaderReadsTheBodyOffTheMainThreadAndOnlyADeliveredOne)
{
    service().reply(QStringLiteral("/list"), 200, R"({"n":3})");
    StandinReply dropped = StandinReply::json(QByteArray(4000, 'x'));
    dropped.drop = true;
    service().reply(QStringLiteral("/dropped"), dropped);

    struct Seen
    {
        // The read block runs off the main thread, so what it touches is atomic.
        std::atomic<int> reads = 0;
        std::atomic<bool> readOnMain = false;
        QList<int> completions;
        int failures = 0;
    };
    const auto seen = std::make_shared<Seen>();
    const auto start = [seen](const QString &address) {
        auto request = HttpRequest::create(address);
        request->setReadCompletionBlock<int>(
            [seen](const QByteArray &body) {
                ++seen->reads;
                if (QThread::currentThread() == QCoreApplication::instance()->thread())
                    seen->readOnMain = true;
                // The read result is the body's size; {"n":3} is 7 bytes.
                return int(body.size());
            },
            [seen](const int &read) { seen->completions.append(read); });
        request->setFailedBlock([seen](const HttpError &) { ++seen->failures; });
        request->startAsynchronous();
    };
    start(url(QStringLiteral("/list")));
    start(url(QStringLiteral("/dropped")));
    ASSERT_TRUE(waitUntil([&] { return seen->completions.size() + seen->failures == 2; }));
    // Only /list completes, delivering 7; the dropped reply goes to the failed block.
    EXPECT_EQ(seen->completions, QList<int>{7});
    EXPECT_EQ(seen->failures, 1);
    EXPECT_EQ(seen->reads, 1) << "a failed body is never read";
    // No read ran on the main thread.
    EXPECT_FALSE(seen->readOnMain);

    // A delegate of a read request hears of its end once the read reply was delivered.
    const auto delegate = std::make_shared<Screen>();
    QList<int> delivered;
    auto request = HttpRequest::create(url(QStringLiteral("/list")));
    // The read doubles the size: 7 bytes give 14.
    request->setReadCompletionBlock<int>([](const QByteArray &body) { return int(body.size()) * 2; },
                                         [&delivered](const int &read) { delivered.append(read); });
    request->setDelegate(delegate);
    request->startAsynchronous();
    ASSERT_TRUE(waitUntil([&] { return request->isFinished(); }));
    // The delegate hears of the finish once the read result has been delivered.
    EXPECT_EQ(delegate->finished, 1);
    EXPECT_EQ(delivered, QList<int>{14});
}

TEST_F(HttpClientTest, AReplyReadForAReceiverThatWentMeanwhileReachesNobody)
{
    service().reply(QStringLiteral("/list"), 200, R"({"n":3})");
    struct Receiver
    {
        // Points at the test's flag so the destructor can record the thread it ran on.
        std::atomic<bool> *destroyedOffMain;
        ~Receiver()
        {
            if (QThread::currentThread() != QCoreApplication::instance()->thread())
                *destroyedOffMain = true;
        }
    };
    std::atomic<bool> destroyedOffMain = false;
    std::atomic<bool> reading = false;
    std::promise<void> goOn;
    // Shared so the read block can hold a copy, which a std::future could not give.
    std::shared_future<void> mayFinish = goOn.get_future().share();
    int completions = 0;

    // The only other owner after the reset below is the completion block's capture.
    auto receiver = std::make_shared<Receiver>(Receiver{&destroyedOffMain});
    const std::weak_ptr<Receiver> watch = receiver;
    auto request = HttpRequest::create(url(QStringLiteral("/list")));
    request->setReadCompletionBlock<int>(
        [&reading, mayFinish](const QByteArray &body) {
            // Tells the test the body is now being read.
            reading = true;
            mayFinish.wait(); // the test lets the reader finish once the receiver is gone
            return int(body.size());
        },
        [receiver, &completions](const int &) { ++completions; });
    receiver.reset();
    request->startAsynchronous();
    ASSERT_TRUE(waitUntil([&] { return reading.load(); }));
    // Clears the callbacks while the read block is still blocked on its worker thread.
    request->clearDelegatesAndCancel(); // the receiver goes while its reply is being read
    // The completion block, the Receiver's last owner, was released here on the main thread.
    EXPECT_TRUE(watch.expired());
    // Lets the reader finish; its result must reach nobody.
    goOn.set_value();
    ASSERT_TRUE(waitUntilNothingPending());
    ASSERT_TRUE(receiveWhatTheNetworkThreadSent());
    // The completion block never ran.
    EXPECT_EQ(completions, 0);
    // The Receiver was not destroyed off the main thread.
    EXPECT_FALSE(destroyedOffMain);
}
