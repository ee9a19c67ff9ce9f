#pragma once

#include <QByteArray>
#include <QList>
#include <QPair>
#include <QString>
#include <functional>
#include <memory>

using StandinHeaders = QList<QPair<QByteArray, QByteArray>>;

// A request as the service received it.
struct StandinRequest
{
    QByteArray method;
    QByteArray target; // raw path and query, as sent
    QByteArray path;   // without the query
    StandinHeaders headers;
    QByteArray body;

    QByteArray header(const QByteArray &name) const;
    // The raw (still encoded) value of a query key; empty when absent.
    QByteArray rawQueryValue(const QByteArray &key) const;
    // The decoded value of a query key.
    QString queryValue(const QByteArray &key) const;
    // The decoded value of a field of a URL-encoded form body.
    QString formValue(const QByteArray &key) const;
};

// What the service answers.
struct StandinReply
{
    int status = 200;
    QByteArray body;
    QByteArray contentType = "application/json; charset=utf-8";
    StandinHeaders headers;
    int delayMs = 0;           // wait this long before answering
    bool gzip = false;         // send the body gzip-compressed, with "Content-Encoding: gzip"
    QByteArray encodedAs;      // send the body as it is, labelled with this "Content-Encoding"
    bool drop = false;         // close the connection after the headers and part of the body
    bool chunked = false;      // send the body in chunks; with drop, reset the connection after half of it
    // On a kept-alive connection that already served a request: read the request, then close the
    // connection without answering (the way a service drops an idle connection as a request arrives).
    bool closeReused = false;
    // The same on any connection, new or reused.
    bool closeUnanswered = false;
    int trickleMs = 0;         // send the body a byte at a time, this long apart
    QByteArray redirectTo;     // answer 302 with this location
    QByteArray etag;           // answer 304 to a matching If-None-Match
    QByteArray lastModified;   // answer 304 to a matching If-Modified-Since

    static StandinReply json(const QByteArray &body, int status = 200);
    static StandinReply html(const QByteArray &body, int status = 200);
};

// A stand-in of the authority's web service on 127.0.0.1 (or another loopback address), for tests (in-process) and for the
// local demonstration. Replies are scripted per target ("path?query", matched first) or per path;
// everything else goes to the fallback handler, or is answered 404.
class StandinService
{
public:
    using Handler = std::function<StandinReply(const StandinRequest &)>;

    StandinService();
    ~StandinService();
    StandinService(const StandinService &) = delete;
    StandinService &operator=(const StandinService &) = delete;

    // 0 takes any free port. False when the port cannot be had.
    bool start(int port = 0);
    // On another loopback address (127.0.0.2 and up), so that a fixed port can be had once per
    // address by tests running side by side.
    bool start(const QString &host, int port);
    void stop();
    int port() const;
    // "http://<host>:<port>"
    QString baseUrl() const;

    void reply(const QString &pathOrTarget, int status, const QByteArray &body,
               const StandinHeaders &headers = {});
    void reply(const QString &pathOrTarget, const StandinReply &reply);
    void handle(const QString &pathOrTarget, Handler handler);
    void setFallback(Handler handler);
    void clearReplies();

    // Every request received so far, in order of arrival.
    QList<StandinRequest> requests() const;
    QList<StandinRequest> requestsTo(const QString &path) const;
    void clearRequests();
    // Waits (blocking, not spinning any event loop) until at least count requests arrived.
    bool waitForRequests(int count, int timeoutMs = 5000) const;

    // Writes a line per served request to stdout.
    void setLogging(bool on);

private:
    struct Private;
    std::unique_ptr<Private> d;
};
