/*
 * Runs an HTTP server from cpp-httplib on a background thread for tests to script. Every request
 * goes to Private::serve, which records it, picks a handler, and writes the handler's
 * StandinReply. The handler is chosen by exact target first, then by path, then the fallback. A
 * reply can also misbehave on purpose: close without answering, delay, redirect, answer 304,
 * chunk, cut off half-way, trickle a byte at a time or send compressed. Handlers, recorded
 * requests and the stopping flag share one mutex, whose condition variable wakes waitForRequests
 * on each new request and ends delays on stop. stop raises that flag before stopping the server
 * and ending open connections, so nothing waits out a delay or keep-alive timeout.
 */
#include "StandinService.h"

#include <httplib.h>
#include <zlib.h>

#include <QHash>
#include <QSet>
#include <QUrl>
#include <QUrlQuery>
#include <chrono>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <dirent.h>
#include <mutex>
#include <sys/socket.h>
#include <netinet/in.h>
#include <arpa/inet.h>
#include <thread>
#include <unistd.h>

namespace {

QByteArray gzipCompress(const QByteArray &plain)
{
    z_stream stream {};
    // 16 + MAX_WBITS makes deflate write a gzip header and trailer rather than a zlib one. An init
    // failure gives an empty body.
    if (deflateInit2(&stream, Z_BEST_COMPRESSION, Z_DEFLATED, 16 + MAX_WBITS, 8, Z_DEFAULT_STRATEGY) != Z_OK)
        return {};
    QByteArray out;
    // Sized to deflateBound plus slack, so the single Z_FINISH call can compress the whole input
    // in one pass.
    out.resize(static_cast<qsizetype>(deflateBound(&stream, static_cast<uLong>(plain.size())) + 32));
    stream.next_in = reinterpret_cast<Bytef *>(const_cast<char *>(plain.constData()));
    stream.avail_in = static_cast<uInt>(plain.size());
    stream.next_out = reinterpret_cast<Bytef *>(out.data());
    stream.avail_out = static_cast<uInt>(out.size());
    deflate(&stream, Z_FINISH);
    out.resize(static_cast<qsizetype>(stream.total_out));
    deflateEnd(&stream);
    return out;
}

QString decodeFormValue(QByteArray raw)
{
    // '+' becomes a space before percent-decoding, so an encoded %2B still decodes to a plus.
    raw.replace('+', ' ');
    return QUrl::fromPercentEncoding(raw);
}

QByteArray rawValueIn(const QByteArray &pairs, const QByteArray &key)
{
    for (const QByteArray &pair : pairs.split('&')) {
        const qsizetype equals = pair.indexOf('=');
        // The key is compared raw, before decoding, and the first matching pair wins. A key
        // without '=' gives an empty value, as does an absent key.
        if (pair.left(equals < 0 ? pair.size() : equals) == key)
            return equals < 0 ? QByteArray() : pair.mid(equals + 1);
    }
    return {};
}

// Calls visit(fd, local, peer) for each connected IPv4 socket of the process.
template <typename Visit>
void forEachConnectedSocket(Visit visit)
{
    // /proc/self/fd lists the process's open descriptors on Linux.
    DIR *descriptors = opendir("/proc/self/fd");
    if (!descriptors)
        return;
    while (const dirent *entry = readdir(descriptors)) {
        char *end = nullptr;
        const long fd = std::strtol(entry->d_name, &end, 10);
        // Skips the . and .. entries and the directory's own descriptor.
        if (end == entry->d_name || *end != '\0' || fd == dirfd(descriptors))
            continue;
        sockaddr_in local {}, peer {};
        socklen_t localSize = sizeof local, peerSize = sizeof peer;
        // Both calls fail for non-sockets and for unconnected sockets such as the listening one,
        // so only connected IPv4 sockets reach visit.
        if (getsockname(int(fd), reinterpret_cast<sockaddr *>(&local), &localSize) != 0
            || getpeername(int(fd), reinterpret_cast<sockaddr *>(&peer), &peerSize) != 0
            || local.sin_family != AF_INET)
            continue;
        visit(int(fd), local, peer);
    }
    closedir(descriptors);
}

// The server's socket of the connection a request came on: the handler is given no socket, only the
// two ports, so it is looked up among the process's descriptors.
int socketOf(const httplib::Request &request)
{
    int found = -1;
    forEachConnectedSocket([&](int fd, const sockaddr_in &local, const sockaddr_in &peer) {
        // A connection is matched by its two ports only. The result is -1 when none matches.
        if (ntohs(local.sin_port) == request.local_port && ntohs(peer.sin_port) == request.remote_port)
            found = fd;
    });
    return found;
}

// Ends the server's side of every connection to the address and port, so that a connection kept
// alive by a client does not hold the service's stop until it times out.
void endConnectionsTo(const QString &host, int port)
{
    in_addr address {};
    // Only a numeric IPv4 address works here; a host name leaves every connection open.
    if (inet_pton(AF_INET, host.toLatin1().constData(), &address) != 1)
        return;
    forEachConnectedSocket([&](int fd, const sockaddr_in &local, const sockaddr_in &peer) {
        const bool served = local.sin_addr.s_addr == address.s_addr && ntohs(local.sin_port) == port;
        const bool ownClient = peer.sin_addr.s_addr == address.s_addr && ntohs(peer.sin_port) == port;
        if (served && !ownClient)
            shutdown(fd, SHUT_RDWR);
    });
}

// Closing the socket then sends a reset, not an orderly end.
void resetOnClose(int fd)
{
    // Linger on with a zero timeout makes close discard unsent data and send a reset.
    const linger abrupt {1, 0};
    setsockopt(fd, SOL_SOCKET, SO_LINGER, &abrupt, sizeof abrupt);
}

std::string text(const QByteArray &bytes)
{
    return std::string(bytes.constData(), static_cast<size_t>(bytes.size()));
}

} // namespace

QByteArray StandinRequest::header(const QByteArray &name) const
{
    // Names compare case-insensitively. The first match wins, and a missing header gives an empty
    // value.
    for (const auto &[key, value] : headers) {
        if (key.compare(name, Qt::CaseInsensitive) == 0)
            return value;
    }
    return {};
}

QByteArray StandinRequest::rawQueryValue(const QByteArray &key) const
{
    const qsizetype question = target.indexOf('?');
    return question < 0 ? QByteArray() : rawValueIn(target.mid(question + 1), key);
}

QString StandinRequest::queryValue(const QByteArray &key) const
{
    return decodeFormValue(rawQueryValue(key));
}

QString StandinRequest::formValue(const QByteArray &key) const
{
    return decodeFormValue(rawValueIn(body, key));
}

StandinReply StandinReply::json(const QByteArray &body, int status)
{
    StandinReply reply;
    reply.status = status;
    reply.body = body;
    return reply;
}

StandinReply StandinReply::html(const QByteArray &body, int status)
{
    // Same as json except for the content type.
    StandinReply reply = json(body, status);
    reply.contentType = "text/html; charset=utf-8";
    return reply;
}

struct StandinService::Private
{
    httplib::Server server;
    std::thread thread;
    QString host = QStringLiteral("127.0.0.1");
    int port = 0;
    bool logging = false;

    mutable std::mutex mutex;
    mutable std::condition_variable changed;
    bool stopping = false;
    QHash<QString, Handler> handlers;
    Handler fallback;
    QList<StandinRequest> requests;
    QSet<int> servedPorts; // the client ports of the connections that carried a request

    StandinRequest record(const httplib::Request &in)
    {
        StandinRequest request;
        request.method = QByteArray::fromStdString(in.method);
        request.target = QByteArray::fromStdString(in.target);
        const qsizetype question = request.target.indexOf('?');
        // path is the target without its query, so handlers and requestsTo can match either one.
        request.path = question < 0 ? request.target : request.target.left(question);
        for (const auto &[name, value] : in.headers)
            request.headers.append({QByteArray::fromStdString(name), QByteArray::fromStdString(value)});
        request.body = QByteArray::fromStdString(in.body);
        std::lock_guard lock(mutex);
        // Appended under the lock and announced, which wakes waitForRequests.
        requests.append(request);
        changed.notify_all();
        return request;
    }

    Handler handlerFor(const StandinRequest &request) const
    {
        std::lock_guard lock(mutex);
        // An exact target, query included, beats its path, and the path beats the fallback. The
        // handler is returned by copy, so it runs outside the lock.
        if (auto it = handlers.constFind(QString::fromUtf8(request.target)); it != handlers.constEnd())
            return *it;
        if (auto it = handlers.constFind(QString::fromUtf8(request.path)); it != handlers.constEnd())
            return *it;
        return fallback;
    }

    // False when the service is stopping meanwhile.
    bool sleep(int ms)
    {
        std::unique_lock lock(mutex);
        // wait_for returns the predicate's value, so a stop during the wait ends it early with
        // false.
        return !changed.wait_for(lock, std::chrono::milliseconds(ms), [this] { return stopping; });
    }

    // True when the connection of the request already carried one before.
    bool isReused(const httplib::Request &in)
    {
        std::lock_guard lock(mutex);
        // Keyed by the client's port alone: the first request seen from a port is new, and every
        // later one counts as reused.
        const bool reused = servedPorts.contains(in.remote_port);
        servedPorts.insert(in.remote_port);
        return reused;
    }

    void serve(const httplib::Request &in, httplib::Response &out)
    {
        // Checked before recording, so the first request on a connection is never seen as reused.
        const bool reused = isReused(in);
        const StandinRequest request = record(in);
        const Handler handler = handlerFor(request);
        StandinReply reply = handler ? handler(request) : StandinReply::html("<html><body>Not Found</body></html>", 404);
        // closeReused fails only requests sent on an already used connection, while the first
        // request on each new connection is still answered.
        if (reply.closeUnanswered || (reply.closeReused && reused)) {
            // The server then fails to write the reply and closes the socket itself.
            if (const int fd = socketOf(in); fd >= 0)
                shutdown(fd, SHUT_RDWR);
            return;
        }
        // A stop during the delay answers 503 instead of the scripted reply.
        if (reply.delayMs > 0 && !sleep(reply.delayMs)) {
            out.status = 503;
            return;
        }
        write(in, request, reply, out);
        if (logging) {
            std::printf("%s %s -> %d\n", request.method.constData(), request.target.constData(), out.status);
            std::fflush(stdout);
        }
    }

    void write(const httplib::Request &in, const StandinRequest &request, const StandinReply &reply,
               httplib::Response &out)
    {
        // Scripted headers go first, and the cases below may set the same names again.
        for (const auto &[name, value] : reply.headers)
            out.set_header(text(name), text(value));
        if (!reply.redirectTo.isEmpty()) {
            // A redirect ignores the body, status and caching fields.
            out.set_redirect(text(reply.redirectTo), 302);
            return;
        }
        if (!reply.etag.isEmpty())
            out.set_header("ETag", text(reply.etag));
        if (!reply.lastModified.isEmpty())
            out.set_header("Last-Modified", text(reply.lastModified));
        // A matching If-None-Match or If-Modified-Since, compared as exact text, gives 304 with no
        // body.
        const bool unchanged =
            (!reply.etag.isEmpty() && request.header("If-None-Match") == reply.etag)
            || (!reply.lastModified.isEmpty() && request.header("If-Modified-Since") == reply.lastModified);
        if (unchanged) {
            out.status = 304;
            return;
        }
        out.status = reply.status;
        const std::string contentType = text(reply.contentType);
        // The first chunk carries half the body. Then the socket is set to reset and the provider
        // fails, so the client sees a chunked stream cut off mid-way.
        if (reply.drop && reply.chunked) {
            auto sent = std::make_shared<std::string>(text(reply.body.left(reply.body.size() / 2)));
            const int fd = socketOf(in);
            out.set_chunked_content_provider(contentType,
                [sent, fd](size_t offset, httplib::DataSink &sink) {
                    if (offset == 0 && !sent->empty())
                        return sink.write(sent->data(), sent->size());
                    if (fd >= 0)
                        resetOnClose(fd);
                    return false;
                });
            return;
        }
        if (reply.chunked) {
            auto body = std::make_shared<std::string>(text(reply.body));
            out.set_chunked_content_provider(contentType,
                [body](size_t offset, httplib::DataSink &sink) {
                    // Sent in pieces of at most 1024 bytes, followed by the terminating chunk.
                    if (offset < body->size())
                        return sink.write(body->data() + offset, std::min<size_t>(1024, body->size() - offset));
                    sink.done();
                    return true;
                });
            return;
        }
        if (reply.drop) {
            // Promise more than is sent, send half, then close.
            auto sent = std::make_shared<std::string>(text(reply.body.left(reply.body.size() / 2)));
            // A 100-byte body, for example, announces 1124 bytes and sends 50 before the provider
            // fails.
            out.set_content_provider(static_cast<size_t>(reply.body.size()) + 1024, contentType,
                [sent](size_t offset, size_t, httplib::DataSink &sink) {
                    if (offset == 0 && !sent->empty())
                        sink.write(sent->data(), sent->size());
                    return false;
                });
            return;
        }
        if (reply.trickleMs > 0) {
            auto body = std::make_shared<std::string>(text(reply.body));
            out.set_content_provider(body->size(), contentType,
                [this, body, pause = reply.trickleMs](size_t offset, size_t, httplib::DataSink &sink) {
                    // Sends one byte per call, pausing before each byte after the first. A stop
                    // during a pause aborts the body.
                    if (offset > 0 && !sleep(pause))
                        return false;
                    sink.write(body->data() + offset, 1);
                    return true;
                });
            return;
        }
        if (reply.gzip || !reply.encodedAs.isEmpty()) {
            // Through a provider, so that the server does not compress it once more.
            auto compressed = std::make_shared<std::string>(
                text(reply.gzip ? gzipCompress(reply.body) : reply.body));
            out.set_header("Content-Encoding", reply.gzip ? std::string("gzip") : text(reply.encodedAs));
            out.set_content_provider(compressed->size(), contentType,
                [compressed](size_t offset, size_t length, httplib::DataSink &sink) {
                    sink.write(compressed->data() + offset, std::min(length, compressed->size() - offset));
                    return true;
                });
            return;
        }
        out.set_content(text(reply.body), contentType);
    }
};

StandinService::StandinService()
    : d(std::make_unique<Private>())
{
    // Up to 32 worker threads serve requests, so one delayed reply doesn't hold up the others.
    d->server.new_task_queue = [] { return new httplib::ThreadPool(32); };
    // A kept-alive connection stays open while idle for this long. Closing it sooner makes a
    // client's request sent as it closes fail (the client never sends a request twice), and with
    // one second that is a pause between two taps. Stopping ends the open connections, so it
    // never waits this out.
    d->server.set_keep_alive_timeout(30);
    // A reply's header and body go out as separate writes: without this, the body of a reply on a
    // kept-alive connection waits for the client's delayed acknowledgement (about 40 ms).
    d->server.set_tcp_nodelay(true);
    // Request bodies of up to 64 MiB are accepted.
    d->server.set_payload_max_length(64 * 1024 * 1024);
    const auto serve = [this](const httplib::Request &in, httplib::Response &out) { d->serve(in, out); };
    // Every path and method goes to serve, which does its own routing.
    d->server.Get(".*", serve);
    d->server.Post(".*", serve);
    d->server.Put(".*", serve);
    d->server.Delete(".*", serve);
    d->server.Patch(".*", serve);
    d->server.Options(".*", serve);
}

StandinService::~StandinService()
{
    stop();
}

bool StandinService::start(int port)
{
    return start(QStringLiteral("127.0.0.1"), port);
}

bool StandinService::start(const QString &host, int port)
{
    // Starting a service that is already running does nothing and reports success.
    if (d->thread.joinable())
        return true;
    // The library's default also sets SO_REUSEPORT, which would let a second service take the same
    // fixed port and receive part of this one's connections.
    d->server.set_socket_options([](socket_t socket) {
        int yes = 1;
        setsockopt(socket, SOL_SOCKET, SO_REUSEADDR, &yes, sizeof(yes));
    });
    const std::string address = host.toStdString();
    if (port == 0) {
        // Port 0 lets the system pick a free port, which port() then reports.
        d->port = d->server.bind_to_any_port(address);
        if (d->port <= 0)
            return false;
    } else {
        if (!d->server.bind_to_port(address, port))
            return false;
        d->port = port;
    }
    d->host = host;
    {
        std::lock_guard lock(d->mutex);
        // Cleared so that delays work again after a restart following stop.
        d->stopping = false;
    }
    d->thread = std::thread([this] { d->server.listen_after_bind(); });
    // Waits until the listening thread is accepting, so a request sent right after start succeeds.
    while (!d->server.is_running())
        std::this_thread::sleep_for(std::chrono::milliseconds(1));
    return true;
}

void StandinService::stop()
{
    if (!d->thread.joinable())
        return;
    {
        std::lock_guard lock(d->mutex);
        // Set and announced first, so that sleeping delays and trickles end at once rather than
        // holding the server's threads.
        d->stopping = true;
        d->changed.notify_all();
    }
    d->server.stop();
    // Then the kept-alive connections are ended, so the join below doesn't wait for their
    // 30-second timeout.
    endConnectionsTo(d->host, d->port);
    d->thread.join();
}

int StandinService::port() const
{
    return d->port;
}

QString StandinService::baseUrl() const
{
    return QStringLiteral("http://%1:%2").arg(d->host).arg(d->port);
}

void StandinService::reply(const QString &pathOrTarget, int status, const QByteArray &body,
                           const StandinHeaders &headers)
{
    StandinReply scripted = StandinReply::json(body, status);
    scripted.headers = headers;
    // A Content-Type among the headers also becomes the reply's content type, so the body is sent
    // under it and not the default.
    for (const auto &[name, value] : headers) {
        if (name.compare("Content-Type", Qt::CaseInsensitive) == 0)
            scripted.contentType = value;
    }
    reply(pathOrTarget, scripted);
}

void StandinService::reply(const QString &pathOrTarget, const StandinReply &reply)
{
    handle(pathOrTarget, [reply](const StandinRequest &) { return reply; });
}

void StandinService::handle(const QString &pathOrTarget, Handler handler)
{
    std::lock_guard lock(d->mutex);
    // A later handler for the same path or target replaces the earlier one.
    d->handlers.insert(pathOrTarget, std::move(handler));
}

void StandinService::setFallback(Handler handler)
{
    std::lock_guard lock(d->mutex);
    d->fallback = std::move(handler);
}

void StandinService::clearReplies()
{
    std::lock_guard lock(d->mutex);
    // Removes scripted replies only; the fallback stays.
    d->handlers.clear();
}

QList<StandinRequest> StandinService::requests() const
{
    std::lock_guard lock(d->mutex);
    return d->requests;
}

QList<StandinRequest> StandinService::requestsTo(const QString &path) const
{
    QList<StandinRequest> matching;
    for (const StandinRequest &request : requests()) {
        // Matches the path without its query, so requests that differ only in their query all
        // count.
        if (QString::fromUtf8(request.path) == path)
            matching.append(request);
    }
    return matching;
}

void StandinService::clearRequests()
{
    std::lock_guard lock(d->mutex);
    d->requests.clear();
}

bool StandinService::waitForRequests(int count, int timeoutMs) const
{
    std::unique_lock lock(d->mutex);
    // Counts every request since the last clearRequests, including those made before the call.
    // Returns false when the timeout passes first.
    return d->changed.wait_for(lock, std::chrono::milliseconds(timeoutMs),
                               [this, count] { return d->requests.size() >= count; });
}

void StandinService::setLogging(bool on)
{
    d->logging = on;
}
