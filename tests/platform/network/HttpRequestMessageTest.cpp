// What goes out on the connection, byte for byte: the length is the body's own whatever the caller
// says, and no header given by a caller can add a line of its own to the message.
#include "platform/network/private/HttpRequestMessage.h"

#include <gtest/gtest.h>

namespace {

// The cookies are handed to encode beside the spec, and message is the exact bytes expected on the
// wire.
struct RequestCase
{
    const char *name;
    TransferSpec spec;
    QByteArray cookies;
    QByteArray message;
};

// By default a GET with no headers and no body.
TransferSpec specOf(const char *url, QByteArray method = "GET", RawHeaders headers = {}, QByteArray body = {})
{
    TransferSpec spec;
    spec.url = QUrl(QString::fromUtf8(url));
    spec.method = std::move(method);
    spec.headers = std::move(headers);
    spec.body = std::move(body);
    return spec;
}

TEST(HttpRequestMessageTest, EncodesTheRequestAsItMustGoOut)
{
    // The expected messages show the order: Host first, then the caller's kept headers in their
    // order, with gzip added unless the caller gave an Accept-Encoding. The cookie and the body's
    // own length come last. In the last case the caller's identity takes gzip's place.
    const RequestCase cases[] = {
        {"an empty path asks for the root",
         specOf("http://example.com"), {},
         "GET / HTTP/1.1\r\nHost: example.com\r\nAccept-Encoding: gzip\r\n\r\n"},
        {"the host keeps a port other than the scheme's; the length, host, coding and cookie are never as given",
         specOf("http://example.com:8001/form?a=%E4%BA%AC", "POST",
                {{"Content-Type", "application/x-www-form-urlencoded"}, {"Content-Length", "99"},
                 {"Transfer-Encoding", "chunked"}, {"host", "elsewhere.example"}, {"Cookie", "given=1"}},
                "a=1&b=2"),
         "sid=1",
         "POST /form?a=%E4%BA%AC HTTP/1.1\r\nHost: example.com:8001\r\n"
         "Content-Type: application/x-www-form-urlencoded\r\nAccept-Encoding: gzip\r\nCookie: sid=1\r\n"
         "Content-Length: 7\r\n\r\na=1&b=2"},
        {"the scheme's own port is left out of the host; a POST without a body says so",
         specOf("http://example.com:80/form", "POST"), {},
         "POST /form HTTP/1.1\r\nHost: example.com\r\nAccept-Encoding: gzip\r\nContent-Length: 0\r\n\r\n"},
        {"an IPv6 host in brackets; headers that would break a line or have no good name left out",
         specOf("http://[::1]:8080/x",  "GET",
                {{"X-Note", "a\r\nX-Injected: 1"}, {"X-Line", "a\nb"}, {"X-Return", "a\rb"},
                 {"X-Nul", QByteArray("a\0b", 3)}, {"Bad Name", "v"}, {"X-Bad:Name", "v"}, {"", "v"},
                 {"Accept-Encoding", "identity"}, {"X-Kept", "yes"}}),
         {},
         "GET /x HTTP/1.1\r\nHost: [::1]:8080\r\nAccept-Encoding: identity\r\nX-Kept: yes\r\n\r\n"},
    };
    for (const RequestCase &request : cases) {
        const std::optional<QByteArray> message = HttpRequestMessage::encode(request.spec, request.cookies);
        // Stops the test on a refused encoding, so the value is only dereferenced when there is
        // one.
        ASSERT_TRUE(message) << request.name;
        EXPECT_EQ(*message, request.message) << request.name;
    }
}

TEST(HttpRequestMessageTest, AMethodThatIsNoTokenIsNotSent)
{
    // An empty method, one with a space, and one carrying a whole request line with a line break
    // must each be refused with nullopt rather than encoded.
    for (const QByteArray &method : {QByteArray(), QByteArray("GE T"), QByteArray("GET / HTTP/1.1\r\nX-Injected:")})
        EXPECT_EQ(HttpRequestMessage::encode(specOf("http://example.com/", method), {}), std::nullopt) << method.toStdString();
}

} // namespace
