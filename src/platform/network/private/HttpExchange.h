#pragma once

#include "platform/network/DownloadCache.h"
#include "platform/network/private/NetworkTransfer.h"

#include <QString>
#include <functional>
#include <optional>

// Everything a request of the HTTP client needs on the network thread.
struct HttpJob
{
    TransferSpec transfer;
    std::optional<DownloadCache> cache;
    bool revalidate = false; // ask whether the stored copy changed; fall back to it on failure
    bool permanent = false;
    qint64 secondsToCache = 0;
    // Whether a received body may replace the stored copy; any body when not set.
    std::function<bool(const QByteArray &)> storable;
    // Reads a delivered body where it arrived; see HttpRequest::setReadCompletionBlock.
    std::function<std::function<void()>(const QByteArray &)> reader;
};

struct HttpResult
{
    QByteArray body;
    bool fromCache = false;
    std::optional<QString> failure;
    // What the job's reader made of the body, bound to its completion; run on the main thread.
    std::function<void()> read;
};

// One request of the HTTP client as run on the network thread: the conditional GET against the
// download cache, the transfer, and the failure texts.
namespace HttpExchange {

// Starts on the network thread; done runs there, exactly once unless the transfer is aborted.
void start(quint64 id, const HttpJob &job, std::function<void(const HttpResult &)> done);
// The result of a request given up for its time-out: the stored copy where the job falls back to one.
HttpResult timedOutResult(const HttpJob &job);
// The result with its body read, when the job has a reader and a body was delivered.
HttpResult readResult(const HttpJob &job, HttpResult result);
// The failure text of an ended transfer; none when a reply arrived.
std::optional<QString> failureText(const TransferOutcome &outcome);

} // namespace HttpExchange
