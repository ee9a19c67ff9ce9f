/*
 * Queues asynchronous requests, starts at most MaxConcurrentRequests of them as exchanges on the
 * network thread, and brings each result back to the main thread. There finish() records the
 * result on the request and runs its callbacks once. enqueue() gives a request an id and puts it
 * in m_waiting, and startWaiting() moves the oldest into m_running as slots free. onFinished() and
 * cancel() take a request out of whichever map holds it, so a result for an id no longer held is
 * dropped. The shared pointers in both maps keep each request alive until its delivery.
 * runSynchronously() uses neither map and blocks on a future instead.
 */
#include "platform/network/HttpClient.h"

#include "platform/core/Device.h"
#include "platform/network/private/HttpAddress.h"
#include "platform/network/private/HttpExchange.h"
#include "platform/core/FormUrlEncoding.h"
#include "platform/network/private/HttpFailure.h"
#include "platform/network/private/HttpRequestPrivate.h"
#include "platform/network/NetworkThread.h"
#include "platform/core/TimeScale.h"

#include <QCoreApplication>
#include <QGuiApplication>
#include <QPointer>
#include <future>

namespace {

HttpResult failureResult(const QString &text)
{
    HttpResult result;
    result.failure = text;
    return result;
}

} // namespace

// Every job gets the user agent and the client's time-out, and a POST also gets the form body with
// its content type. The cache fields are filled only when a cache is set together with the
// revalidating policy, so a request without that combination leaves the store alone.
HttpJob HttpClient::jobFor(const HttpRequest &request)
{
    const HttpRequest::Private &d = *request.d;
    HttpJob job;
    job.transfer.url = d.url;
    job.transfer.method = d.method.toLatin1();
    job.transfer.inactivityTimeoutMs = TimeScale::milliseconds(HttpClient::TimeoutSeconds);
    job.reader = d.reader;
    job.transfer.headers.append({"User-Agent", HttpClient::userAgent().toUtf8()});
    if (job.transfer.method == "POST") {
        job.transfer.body = FormUrlEncoding::body(d.postValues);
        job.transfer.headers.append(qMakePair(QByteArray("Content-Type"),
            QByteArray("application/x-www-form-urlencoded; charset=utf-8")));
    }
    if (d.cache && d.cachePolicy == HttpRequest::CachePolicy::AskServerIfModifiedFallBackToCache) {
        job.cache = d.cache;
        job.revalidate = true;
        job.permanent = d.storagePolicy == HttpRequest::CacheStoragePolicy::Permanent;
        job.secondsToCache = d.secondsToCache;
        job.storable = d.cacheAcceptance;
    }
    return job;
}

void HttpClient::finish(HttpRequest &request, const HttpResult &result)
{
    HttpRequest::Private &d = *request.d;
    d.state = HttpRequestState::Finished;
    // Once the request has ended, the context's destroyed signal has nothing left to cancel.
    QObject::disconnect(d.contextConnection);
    d.responseData = result.body;
    d.usedCache = result.fromCache;
    if (result.failure)
        d.error = HttpError{*result.failure};
    HttpRequest::ReadDelivery read;
    if (!d.error && d.reader)
        read = result.read ? result.read : d.reader(d.responseData);
    // Each callback is taken out before any of them runs, so a callback that re-enters finds none
    // left and none runs twice. What the callbacks captured is released when these locals go.
    const auto completion = std::exchange(d.completion, nullptr);
    const auto readCompletion = std::exchange(d.readCompletion, nullptr);
    const auto failed = std::exchange(d.failed, nullptr);
    // The delegate is locked once, and a delegate that is already gone is skipped.
    const std::shared_ptr<HttpRequestDelegate> delegate = std::exchange(d.delegate, {}).lock();
    if (d.error) {
        if (failed)
            failed(*d.error);
        if (delegate)
            delegate->requestFailed(&request);
    } else {
        if (completion)
            completion(d.responseData);
        if (read)
            read();
        if (delegate)
            delegate->requestFinished(&request);
    }
}

namespace {
QPointer<HttpClient> s_client;
}

HttpClient &HttpClient::instance()
{
    if (!s_client) {
        // The client is parented to the application object so it goes with it. The QPointer
        // notices a deletion by shutDown() or by the parent, and the next call makes a new client.
        s_client = new HttpClient;
        s_client->setParent(QCoreApplication::instance());
    }
    return *s_client;
}

HttpClient::~HttpClient()
{
    // Running transfers are aborted, which ends them without calling their handlers.
    for (auto it = m_running.cbegin(); it != m_running.cend(); ++it)
        NetworkThread::instance().abortTransfer(it.key());
    // Forgotten first: a callback may hold the last reference to another request of this client.
    for (const auto &[id, request] : m_waiting)
        request->forgetCallbacks();
    for (const auto &request : std::as_const(m_running))
        request->forgetCallbacks();
}

void HttpClient::shutDown()
{
    // Deleting the client also discards the results still queued to it, with what they hold.
    delete s_client.data();
}

QString HttpClient::userAgent()
{
    const QString shortVersion = QCoreApplication::applicationVersion();
    const QString build = QCoreApplication::instance()
        ? QCoreApplication::instance()->property("buildNumber").toString()
        : QString();
    // With version "2.1" and build "345", this reads "2.1 rv:345". With build "2.1" or no build,
    // it reads "2.1".
    const QString version = build.isEmpty() || build == shortVersion
        ? shortVersion
        : QStringLiteral("%1 rv:%2").arg(shortVersion, build);
    return QStringLiteral("%1 %2 (%3; %4 %5; %6)")
        .arg(QGuiApplication::applicationDisplayName(), version, Device::model(),
             Device::systemName(), Device::systemVersion(), Device::locale());
}

void HttpClient::enqueue(std::shared_ptr<HttpRequest> request)
{
    // An unusable address fails without an id or a queue slot. The failure is still delivered
    // later, so no callback runs inside startAsynchronous().
    if (!HttpAddress::isUsable(request->d->url)) {
        request->d->state = HttpRequestState::Running; // in no queue: cancel() has nothing to do
        deliverLater(std::move(request), failureResult(HttpFailure::badUrl()));
        return;
    }
    request->d->state = HttpRequestState::Waiting;
    // Ids come from the network thread's growing counter, so the map keeps requests in the order
    // they were enqueued.
    request->d->id = NetworkThread::instance().newTransferId();
    const quint64 id = request->d->id;
    m_waiting.emplace(id, std::move(request));
    startWaiting();
}

void HttpClient::startWaiting()
{
    while (m_running.size() < MaxConcurrentRequests && !m_waiting.empty()) {
        const auto first = m_waiting.begin();
        const quint64 id = first->first;
        std::shared_ptr<HttpRequest> request = std::move(first->second);
        m_waiting.erase(first);
        request->d->state = HttpRequestState::Running;
        const HttpJob job = jobFor(*request);
        m_running.insert(id, std::move(request));
        // The result comes on the network thread, which must not post to the client: the client
        // may be going at that moment (the application shutting down), and an event posted to an
        // object being deleted on another thread outlives it. The application outlives both.
        HttpExchange::start(id, job, [client = QPointer<HttpClient>(this), id](const HttpResult &result) {
            // The result is queued on the application object rather than on the client, which may
            // be deleted by then.
            QMetaObject::invokeMethod(QCoreApplication::instance(), [client, id, result] {
                // A result for a client deleted meanwhile is dropped together with its closure.
                if (client)
                    client->onFinished(id, result);
            }, Qt::QueuedConnection);
        });
    }
}

void HttpClient::startWaitingSoon()
{
    // Once the current burst of cancellations is over: a screen that cancels all its requests at
    // once must not start each waiting one only to cancel it next.
    if (std::exchange(m_startPending, true))
        return;
    // Only one start is queued at a time, because later cancellations in the same burst find
    // m_startPending already set.
    QMetaObject::invokeMethod(this, [this] {
        m_startPending = false;
        startWaiting();
    }, Qt::QueuedConnection);
}

void HttpClient::onFinished(quint64 id, const HttpResult &result)
{
    const std::shared_ptr<HttpRequest> request = m_running.take(id);
    if (!request)
        return; // cancelled meanwhile
    // The freed slot goes to the oldest waiting request before any callback runs. Nothing of the
    // client is used after finish(), whose callbacks may shut the client down.
    startWaiting();
    finish(*request, result);
}

void HttpClient::cancel(HttpRequest *request)
{
    // This keeps the request alive once it leaves the maps, until deliverLater takes it over.
    const std::shared_ptr<HttpRequest> self = request->shared_from_this();
    // Only a running request frees a slot, so only that case asks for a start. A request found in
    // neither map has already ended or has its result on the way, and it is left alone.
    const bool wasWaiting = m_waiting.erase(request->d->id) > 0;
    if (!wasWaiting) {
        if (!m_running.remove(request->d->id))
            return;
        NetworkThread::instance().abortTransfer(request->d->id);
        startWaitingSoon();
    }
    request->d->state = HttpRequestState::Running; // in no queue now
    // The cancellation is delivered later, like any other result, through finish().
    deliverLater(self, failureResult(HttpFailure::cancelled()));
}

void HttpClient::deliverLater(std::shared_ptr<HttpRequest> request, const HttpResult &result)
{
    // The delivery is queued on the client, so if the client is deleted first, the event and the
    // request it holds go with it.
    QMetaObject::invokeMethod(
        this, [request, result] { finish(*request, result); }, Qt::QueuedConnection);
}

void HttpClient::runSynchronously(HttpRequest &request)
{
    HttpRequest::Private &d = *request.d;
    if (!HttpAddress::isUsable(d.url)) {
        finish(request, failureResult(HttpFailure::badUrl()));
        return;
    }
    d.state = HttpRequestState::Running;
    // The promise is shared so that the handler's copy keeps it alive on the network thread, even
    // after this function has returned on a time-out.
    auto promise = std::make_shared<std::promise<HttpResult>>();
    std::future<HttpResult> future = promise->get_future();
    const quint64 id = NetworkThread::instance().newTransferId();
    const HttpJob job = jobFor(request);
    HttpExchange::start(id, job, [promise](const HttpResult &result) {
        promise->set_value(result);
    });
    // The main thread waits at most the time-out from the start, however the reply trickles in
    // (the transfer's own timer only measures silence).
    if (future.wait_for(TimeScale::duration(TimeoutSeconds)) != std::future_status::ready) {
        NetworkThread::instance().abortTransfer(id);
        // After a time-out the abort keeps the transfer's handler from running, and the request
        // ends with the timed-out result instead.
        finish(request, HttpExchange::timedOutResult(job));
        return;
    }
    finish(request, future.get());
}
