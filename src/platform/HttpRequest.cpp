/*
 * Keeps a request's settings and results in a private object that HttpClient, a friend, fills in.
 * The methods here record settings, hand the request to the client once, and read results back.
 */
#include "platform/HttpRequest.h"

#include "platform/HttpClient.h"
#include "platform/HttpRequestPrivate.h"

std::shared_ptr<HttpRequest> HttpRequest::create(const QUrl &url)
{
    // Owned by a shared_ptr from the start, which startAsynchronous needs for shared_from_this.
    return std::shared_ptr<HttpRequest>(new HttpRequest(url));
}

HttpRequest::HttpRequest(const QUrl &url)
    : d(std::make_unique<Private>())
{
    d->url = url;
}

HttpRequest::~HttpRequest() = default;

QUrl HttpRequest::url() const { return d->url; }

void HttpRequest::setCompletionBlock(std::function<void(const QByteArray &)> completion)
{
    d->completion = std::move(completion);
}

void HttpRequest::setFailedBlock(std::function<void(const HttpError &)> failed)
{
    d->failed = std::move(failed);
}

void HttpRequest::setDelegate(std::weak_ptr<HttpRequestDelegate> delegate)
{
    d->delegate = std::move(delegate);
}

void HttpRequest::setRequestMethod(const QString &method) { d->method = method; }

void HttpRequest::addPostValue(const QString &key, const QString &value)
{
    d->postValues.append({key, value});
    // Adding a field turns a GET into a POST; any other method set earlier is kept.
    if (d->method == QLatin1String("GET"))
        d->method = QStringLiteral("POST");
}

void HttpRequest::setDownloadCache(DownloadCache *cache)
{
    // Stores a copy; copies share the cache's Store through its shared pointer, so the caller's
    // object need not outlive the request.
    d->cache = cache ? std::optional<DownloadCache>(*cache) : std::nullopt;
}

void HttpRequest::setCachePolicy(CachePolicy policy) { d->cachePolicy = policy; }
void HttpRequest::setCacheStoragePolicy(CacheStoragePolicy policy) { d->storagePolicy = policy; }
void HttpRequest::setSecondsToCache(qint64 seconds) { d->secondsToCache = seconds; }

void HttpRequest::startAsynchronous()
{
    // Only an idle request starts; a second start is ignored.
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
    // An idle or finished request has nothing to cancel.
    if (d->state == HttpRequestState::Waiting || d->state == HttpRequestState::Running)
        HttpClient::instance().cancel(this);
}

void HttpRequest::clearDelegatesAndCancel()
{
    // Cleared before cancel() so that no callback or delegate is left for the request to call.
    d->completion = nullptr;
    d->failed = nullptr;
    d->delegate.reset();
    cancel();
}

QByteArray HttpRequest::responseData() const { return d->responseData; }
bool HttpRequest::didUseCachedResponse() const { return d->usedCache; }
std::optional<HttpError> HttpRequest::error() const { return d->error; }
bool HttpRequest::isFinished() const { return d->state == HttpRequestState::Finished; }
