/*
 * Holds a request's settings, callbacks and results in its Private and passes the work to
 * HttpClient. The setters only record values, which jobFor() reads when the request starts. The
 * state moves from Idle through Waiting or Running to Finished. Starting is allowed only from Idle
 * and cancelling only from Waiting or Running, so a request runs at most once. An optional context
 * object cancels the request, with its callbacks forgotten, when that object is destroyed first.
 */
#include "platform/network/HttpRequest.h"

#include "platform/network/private/HttpAddress.h"
#include "platform/network/HttpClient.h"
#include "platform/network/private/HttpRequestPrivate.h"

std::shared_ptr<HttpRequest> HttpRequest::create(const QByteArray &encodedAddress)
{
    // The constructor is private, so make_shared cannot reach it.
    return std::shared_ptr<HttpRequest>(new HttpRequest(encodedAddress));
}

std::shared_ptr<HttpRequest> HttpRequest::create(const QString &address)
{
    return create(HttpAddress::fromText(address));
}

std::shared_ptr<HttpRequest> HttpRequest::create(const QUrl &url)
{
    return create(url.toEncoded());
}

HttpRequest::HttpRequest(const QByteArray &encodedAddress)
    : d(std::make_unique<Private>())
{
    d->encodedUrl = encodedAddress;
    // Both forms are kept: the bytes as given for encodedUrl(), and the parsed URL for url() and
    // for the usability check at start.
    d->url = HttpAddress::toUrl(encodedAddress);
}

HttpRequest::~HttpRequest()
{
    // Drops the connection to the context, which would otherwise remain until the context itself
    // is destroyed.
    QObject::disconnect(d->contextConnection);
}

QUrl HttpRequest::url() const { return d->url; }
QByteArray HttpRequest::encodedUrl() const { return d->encodedUrl; }

void HttpRequest::setCompletionBlock(std::function<void(const QByteArray &)> completion)
{
    d->completion = std::move(completion);
}

void HttpRequest::setBodyReader(BodyReader reader, std::shared_ptr<void> completion)
{
    d->reader = std::move(reader);
    // The request owns the completion, while the reader only refers to it weakly, so
    // forgetCallbacks() releases it.
    d->readCompletion = std::move(completion);
}

void HttpRequest::setFailedBlock(std::function<void(const HttpError &)> failed)
{
    d->failed = std::move(failed);
}

void HttpRequest::setDelegate(std::weak_ptr<HttpRequestDelegate> delegate)
{
    d->delegate = std::move(delegate);
}

void HttpRequest::setContext(QObject *context)
{
    // Only the latest context counts, and a null context just removes the earlier one.
    QObject::disconnect(d->contextConnection);
    if (!context)
        return;
    // The client is the connection's receiver, so the handler runs on the client's thread and the
    // connection goes away with the client. The request is captured weakly, so being watched does
    // not keep it alive.
    d->contextConnection = QObject::connect(context, &QObject::destroyed, &HttpClient::instance(),
                                            [request = weak_from_this()] {
                                                if (const auto self = request.lock())
                                                    self->clearDelegatesAndCancel();
                                            });
}

void HttpRequest::setRequestMethod(const QString &method) { d->method = method; }

void HttpRequest::addPostValue(const QString &key, const QString &value)
{
    d->postValues.append({key, value});
    // Only an exact "GET" turns into POST, and any other method set earlier is kept. A later
    // setRequestMethod() still overrides this.
    if (d->method == QLatin1String("GET"))
        d->method = QStringLiteral("POST");
}

void HttpRequest::setDownloadCache(DownloadCache *cache)
{
    // The cache is copied into the request, and null clears it.
    d->cache = cache ? std::optional<DownloadCache>(*cache) : std::nullopt;
}

void HttpRequest::setCachePolicy(CachePolicy policy) { d->cachePolicy = policy; }
void HttpRequest::setCacheStoragePolicy(CacheStoragePolicy policy) { d->storagePolicy = policy; }
void HttpRequest::setSecondsToCache(qint64 seconds) { d->secondsToCache = seconds; }

void HttpRequest::setCacheAcceptance(std::function<bool(const QByteArray &)> acceptable)
{
    d->cacheAcceptance = std::move(acceptable);
}

void HttpRequest::startAsynchronous()
{
    // Only an Idle request starts, so a second start, or a start after cancel, does nothing.
    if (d->state != HttpRequestState::Idle)
        return;
    HttpClient::instance().enqueue(shared_from_this());
}

void HttpRequest::startSynchronous()
{
    if (d->state != HttpRequestState::Idle)
        return;
    HttpClient::runSynchronously(*this);
}

void HttpRequest::cancel()
{
    // An Idle or Finished request has nothing to cancel.
    if (d->state == HttpRequestState::Waiting || d->state == HttpRequestState::Running)
        HttpClient::instance().cancel(this);
}

void HttpRequest::forgetCallbacks()
{
    d->completion = nullptr;
    d->readCompletion = nullptr;
    d->failed = nullptr;
    d->delegate.reset();
    QObject::disconnect(d->contextConnection);
}

void HttpRequest::clearDelegatesAndCancel()
{
    // The callbacks are forgotten first, so the cancellation failure that cancel() delivers
    // reaches nobody.
    forgetCallbacks();
    cancel();
}

QByteArray HttpRequest::responseData() const { return d->responseData; }
bool HttpRequest::didUseCachedResponse() const { return d->usedCache; }
std::optional<HttpError> HttpRequest::error() const { return d->error; }
bool HttpRequest::isFinished() const { return d->state == HttpRequestState::Finished; }
