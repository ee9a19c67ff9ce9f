/*
 * Checks that a reply counts only when its whole body was read, on both the HTTP client and the
 * URL connection. fetch runs one GET on either transport, waits for its end, calls
 * receiveWhatTheNetworkThreadSent so late callbacks are seen, and reduces the outcome to a
 * Fetched: how many endings were reported, the body when the request completed, and any failure
 * text. The tests serve gzip bodies that do not inflate, redirect statuses with and without
 * Location, and hand-built chunked replies through RawReplyServer, expecting exactly one ending
 * and no body for every broken case.
 */
#include "support/HttpTestSupport.h"
#include "support/RawReplyServer.h"

#include "platform/network/UrlConnection.h"
#include "platform/network/NetworkThreadDrain.h"
#include "support/ServiceFixture.h"
#include "support/WaitUntil.h"

namespace {

enum class Transport { HttpClient, UrlConnection };

// Names the transport in each SCOPED_TRACE so a failing row shows which one it ran on.
const char *nameOf(Transport transport)
{
    return transport == Transport::HttpClient ? "HTTP client" : "URL connection";
}

// What a screen's URL connection delegate keeps: the body of the last response.
struct Collector final : UrlConnectionDelegate
{
    // Each response clears the body, so only the last one's remains; responses counts them so
    // fetch can refuse a body when more than one response arrived.
    QByteArray body;
    QString failure;
    int responses = 0;
    bool finished = false;

    void didReceiveResponse(UrlConnection *) override
    {
        ++responses;
        body.clear();
    }
    void didReceiveData(UrlConnection *, const QByteArray &data) override { body += data; }
    void didFailWithError(UrlConnection *, const QString &description) override { failure = description; }
    void connectionDidFinishLoading(UrlConnection *) override { finished = true; }
    bool ended() const { return finished || !failure.isEmpty(); }
};

// How one request ended, on either transport.
struct Fetched
{
    std::optional<QByteArray> body; // none when the request failed
    QString failure;
    // Completion plus failure callbacks; a sound request reports exactly one.
    int endings = 0;
};

Fetched fetch(Transport transport, const QString &address)
{
    Fetched fetched;
    if (transport == Transport::HttpClient) {
        auto outcome = getRecording(address);
        // On timeout, or when queued callbacks cannot be received, the empty Fetched is returned
        // with endings at 0, which fails the callers' check for exactly one ending.
        if (!waitForEnd(outcome, 15000) || !receiveWhatTheNetworkThreadSent())
            return fetched;
        fetched.endings = outcome->completions + outcome->failures;
        // A body is kept only after a completion, so a request that failed has none even if bytes
        // arrived first.
        if (outcome->completions > 0)
            fetched.body = outcome->body;
        fetched.failure = outcome->failure;
        return fetched;
    }
    auto collector = std::make_shared<Collector>();
    UrlConnection::connectionWithRequest(UrlRequest::requestWithURL(QUrl(address)), collector);
    if (!waitUntil([&] { return collector->ended(); }, 15000) || !receiveWhatTheNetworkThreadSent())
        return fetched;
    fetched.endings = int(collector->finished) + int(!collector->failure.isEmpty());
    // A body counts only when loading finished after a single response, since a second response
    // would have cleared the first body.
    if (collector->finished && collector->responses == 1)
        fetched.body = collector->body;
    fetched.failure = collector->failure;
    return fetched;
}

// Each of the 300 entries ends in a comma, which the final "last" entry closes into a valid JSON
// array of 301 items.
QByteArray busGroups()
{
    QByteArray json = R"({"status":1,"xx":[)";
    for (int i = 0; i < 300; ++i)
        json += R"({"id":")" + QByteArray::number(i) + R"(","name":"机场大巴)" + QByteArray::number(i % 17) + R"(线"},)";
    json += R"({"id":"last","name":"末班"}]})";
    return json;
}

} // namespace

// A reply counts only when its body was read to its end; one that was cut or cannot be read is
// the connection failure, on both transports alike.
class WholeReplyTest : public ServiceFixture
{
};

TEST_F(WholeReplyTest, AGzipBodyThatDoesNotInflateToItsEndFails)
{
    const QByteArray json = busGroups();
    const QByteArray whole = gzipOf(json);
    QByteArray badCrc = whole;
    // A gzip stream ends with 8 bytes, the CRC-32 then the length; XOR with a nonzero mask changes
    // the first CRC byte, so the data inflates but fails its check.
    badCrc[badCrc.size() - 8] = char(badCrc.at(badCrc.size() - 8) ^ 0x5a);
    const struct { const char *name; QByteArray sent; bool intact; } bodies[] = {
        {"whole", whole, true},
        {"first half", whole.left(whole.size() / 2), false},
        {"missing its trailer", whole.left(whole.size() - 8), false},
        {"bad CRC", badCrc, false},
    };
    // index gives each case its own path, 16 in all (2 transports × 2 statuses × 4 bodies), so no
    // fetch is answered with an earlier case's reply.
    int index = 0;
    for (const Transport transport : {Transport::HttpClient, Transport::UrlConnection}) {
        for (const int status : {200, 500}) {
            for (const auto &body : bodies) {
                SCOPED_TRACE(testing::Message() << nameOf(transport) << ", " << status << ", " << body.name);
                StandinReply reply = StandinReply::json(body.sent, status);
                reply.encodedAs = "gzip";
                const QString path = QStringLiteral("/groups%1").arg(index++);
                service().reply(path, reply);
                const Fetched fetched = fetch(transport, url(path));
                // Exactly one ending: never a completion and a failure both, nor none.
                ASSERT_EQ(fetched.endings, 1);
                if (body.intact) {
                    EXPECT_EQ(fetched.body, json);
                } else {
                    // The size is streamed only when the expectation fails, that is when a body is
                    // present, so the dereference never reaches an empty optional.
                    EXPECT_FALSE(fetched.body.has_value()) << fetched.body->size() << " bytes delivered";
                    if (transport == Transport::HttpClient) {
                        // The HTTP client must report its generic failure text; for the URL
                        // connection the text is not checked here.
                        EXPECT_EQ(fetched.failure, QStringLiteral("A connection failure occurred"));
                    }
                }
            }
        }
    }
}

// With no Location there is nothing to follow: the redirect status is a status like any other,
// and its body is the reply. With one, the redirection is followed, also one that keeps the method
// of a request without a body.
TEST_F(WholeReplyTest, ARedirectStatusWithNoLocationIsTheReply)
{
    const QByteArray json = R"({"status":1,"xx":[{"id":"1","name":"一号线"}]})";
    service().reply(QStringLiteral("/target"), 200, json);
    for (const Transport transport : {Transport::HttpClient, Transport::UrlConnection}) {
        for (const int status : {301, 302, 303, 307, 308}) {
            SCOPED_TRACE(testing::Message() << nameOf(transport) << ", " << status);
            // Each status gets a body carrying its own number, so a reply that stays can be told
            // apart from the target's.
            const QByteArray own = R"({"status":1,"xx":[{"id":")" + QByteArray::number(status) + R"("}]})";
            service().reply(QStringLiteral("/stays"), StandinReply::json(own, status));
            const Fetched stays = fetch(transport, url(QStringLiteral("/stays")));
            EXPECT_EQ(stays.endings, 1);
            EXPECT_EQ(stays.body, own) << stays.failure.toStdString();

            // The same status with a Location must be followed to /target, 307 and 308 included,
            // whose GET has no body to resend.
            service().reply(QStringLiteral("/moved"), status, own, {{"Location", "/target"}});
            const Fetched moved = fetch(transport, url(QStringLiteral("/moved")));
            EXPECT_EQ(moved.endings, 1);
            EXPECT_EQ(moved.body, json) << moved.failure.toStdString();
        }
    }
}

// A chunked body is whole only when every line of its framing reads: a size line that is no size,
// or a chunk that runs past its size, is no reply at all, not a short one.
TEST_F(WholeReplyTest, AChunkedBodyWhoseFramingDoesNotReadFails)
{
    const QByteArray json = busGroups();
    const qsizetype half = json.size() / 2;
    const QByteArray head = "HTTP/1.1 200 OK\r\nContent-Type: application/json\r\nTransfer-Encoding: chunked\r\n\r\n";
    // Builds one chunk: the size line (the data's byte count in hex unless one is given), CRLF,
    // the data, CRLF; 255 bytes, for example, get the size line "ff".
    const auto chunk = [](const QByteArray &data, const QByteArray &sizeLine = {}) -> QByteArray {
        return (sizeLine.isEmpty() ? QByteArray::number(data.size(), 16) : sizeLine) + "\r\n" + data + "\r\n";
    };
    const QByteArray first = chunk(json.left(half));
    const QByteArray second = chunk(json.mid(half));
    // The zero-size chunk and the empty line that close a sound chunked body.
    const QByteArray last = "0\r\n\r\n";
    // Each broken case differs from the sound one in one place: "zz" is no hex size; a chunk of
    // half + 1 bytes under a size line of half leaves "x" where the closing CRLF should be; and
    // without the last chunk the body never ends.
    const struct { const char *name; QByteArray reply; bool intact; } replies[] = {
        {"sound", head + first + second + last, true},
        {"sound, with an extension and a trailer",
         head + first + chunk(json.mid(half), QByteArray::number(json.size() - half, 16) + ";part=2") + "0\r\nX-Sum: 1\r\n\r\n", true},
        {"a size line that is no size", head + chunk(json, "zz") + last, false},
        {"junk after a good first chunk", head + first + chunk(json.mid(half), "zz") + last, false},
        {"a chunk longer than its size", head + chunk(json.left(half) + "x", QByteArray::number(half, 16)) + second + last, false},
        {"closed before the last chunk", head + first + second, false},
    };
    for (const Transport transport : {Transport::HttpClient, Transport::UrlConnection}) {
        for (const auto &reply : replies) {
            SCOPED_TRACE(testing::Message() << nameOf(transport) << ", " << reply.name);
            // One server per case serves the hand-built bytes; requests() then tells how many
            // requests reached it.
            RawReplyServer server(reply.reply);
            ASSERT_TRUE(server.start());
            const Fetched fetched = fetch(transport, server.url(QStringLiteral("/groups")));
            ASSERT_EQ(fetched.endings, 1);
            // A single request: a broken reply must not be tried again.
            EXPECT_EQ(server.requests(), 1);
            if (reply.intact) {
                EXPECT_EQ(fetched.body, json) << fetched.failure.toStdString();
                continue;
            }
            EXPECT_FALSE(fetched.body.has_value()) << fetched.body->size() << " bytes delivered";
            if (transport == Transport::HttpClient)
                EXPECT_EQ(fetched.failure, QStringLiteral("A connection failure occurred"));
            else
                EXPECT_FALSE(fetched.failure.isEmpty());
        }
    }
}
