/*
 * Runs one HTTP client request on the network thread. start posts begin there; begin adds
 * conditional headers from the stored copy's metadata and starts the transfer. The finished
 * handler turns the outcome into an HttpResult through resultOf and readResult, then calls done.
 * resultOf chooses between the reply and the stored copy. A failure falls back to a stored body, a
 * 304 renews and serves it, and a 2xx reply that passes storable replaces it. timedOutResult
 * applies the same rules to a made-up time-out outcome.
 */
#include "platform/network/private/HttpExchange.h"

#include "platform/network/private/HttpFailure.h"
#include "platform/network/NetworkThread.h"

namespace HttpExchange {

namespace {

// The stored copy's body, read only now that it is served.
std::optional<QByteArray> storedBody(const HttpJob &job)
{
    // Before the request only metadata is read; the body is fetched here and is nullopt when the
    // cache no longer holds the entry.
    const std::optional<DownloadCache::Entry> entry = job.cache->cachedEntry(job.transfer.url);
    return entry ? std::optional<QByteArray>(entry->body) : std::nullopt;
}

HttpResult resultOf(const HttpJob &job, bool hasStored, const TransferOutcome &outcome)
{
    HttpResult result;
    result.failure = failureText(outcome);
    // Without a cache or revalidation, a failure leaves the body empty.
    if (!job.cache || !job.revalidate) {
        if (!result.failure)
            result.body = outcome.body;
        return result;
    }
    if (result.failure) {
        // A failed, cut or refused reply is never stored; the stored copy stands in for it.
        if (const std::optional<QByteArray> body = hasStored ? storedBody(job) : std::nullopt) {
            result.failure.reset();
            result.body = *body;
            result.fromCache = true;
        }
        return result;
    }
    // A 304 whose stored body is no longer there falls through and is returned with its own body,
    // and is not stored because it is not 2xx.
    if (outcome.statusCode == 304 && hasStored) {
        if (const std::optional<QByteArray> body = storedBody(job)) {
            // Extends the stored copy's lifetime by secondsToCache, since the server confirmed it
            // unchanged.
            job.cache->renew(job.transfer.url, job.secondsToCache);
            result.body = *body;
            result.fromCache = true;
            return result;
        }
    }
    result.body = outcome.body;
    // Only 2xx is stored; a 404 body is still delivered but leaves the stored copy untouched.
    if (outcome.statusCode >= 200 && outcome.statusCode < 300 && (!job.storable || job.storable(outcome.body))) {
        DownloadCache::Entry entry;
        entry.body = outcome.body;
        entry.etag = outcome.header("ETag");
        entry.lastModified = outcome.header("Last-Modified");
        job.cache->store(job.transfer.url, entry, job.secondsToCache, job.permanent);
    }
    return result;
}

void begin(NetworkThread &thread, quint64 id, const HttpJob &job,
           const std::function<void(const HttpResult &)> &done)
{
    std::optional<DownloadCache::Entry> stored;
    TransferSpec spec = job.transfer;
    if (job.cache && job.revalidate) {
        stored = job.cache->cachedMetadata(spec.url);
        // Each validator is sent only when stored, so a copy with neither makes an unconditional
        // request; hasStored still lets a failure fall back to it.
        if (stored && !stored->etag.isEmpty())
            spec.headers.append({"If-None-Match", stored->etag});
        if (stored && !stored->lastModified.isEmpty())
            spec.headers.append({"If-Modified-Since", stored->lastModified});
    }
    TransferHandlers handlers;
    // Job and done are captured by value because the handler runs after begin has returned.
    handlers.finished = [job, hasStored = stored.has_value(), done](const TransferOutcome &outcome) {
        done(readResult(job, resultOf(job, hasStored, outcome)));
    };
    thread.beginTransfer(id, spec, std::move(handlers));
}

} // namespace

HttpResult timedOutResult(const HttpJob &job)
{
    TransferOutcome outcome;
    outcome.timedOut = true;
    // Only the metadata decides whether a fallback exists; resultOf then reads the body itself.
    const bool hasStored = job.cache && job.revalidate && job.cache->cachedMetadata(job.transfer.url).has_value();
    return readResult(job, resultOf(job, hasStored, outcome));
}

HttpResult readResult(const HttpJob &job, HttpResult result)
{
    // Skipped on failure, so a reader sees only a delivered body, fresh or stored.
    if (job.reader && !result.failure)
        result.read = job.reader(result.body);
    return result;
}

std::optional<QString> failureText(const TransferOutcome &outcome)
{
    if (outcome.timedOut)
        return HttpFailure::timedOut();
    // Both redirect errors share one text; the protocol, refusal and connection errors all fall to
    // the general connection failure below.
    switch (outcome.error) {
    case TransferError::None:
        return std::nullopt;
    case TransferError::TooManyRedirects:
    case TransferError::InsecureRedirect:
        return HttpFailure::tooManyRedirects();
    case TransferError::AuthenticationRequired:
        return HttpFailure::authenticationNeeded();
    case TransferError::BadAddress:
        return HttpFailure::badUrl();
    case TransferError::ConnectionFailed:
    case TransferError::MalformedReply:
    case TransferError::Refused:
    case TransferError::BodyWouldBeResent:
        break;
    }
    return HttpFailure::connectionFailure();
}

void start(quint64 id, const HttpJob &job, std::function<void(const HttpResult &)> done)
{
    NetworkThread &thread = NetworkThread::instance();
    // Posted, so the cache lookups and the transfer begin on the network thread, not the caller's.
    thread.post([&thread, id, job, done] { begin(thread, id, job, done); });
}

} // namespace HttpExchange
