/*
 * Helpers for network tests. startRecording ties a request's completion and failure callbacks to a
 * shared HttpOutcome, and waitForEnd spins until either callback has run or the timeout passes.
 * The callbacks hold the outcome, so it stays valid however long the request outlives the caller.
 */
#pragma once

#include "platform/network/HttpRequest.h"
#include "support/ReplyBodies.h"
#include "support/WaitUntil.h"

#include <QByteArray>
#include <QString>
#include <memory>
#include <optional>

// What the callbacks of one request saw.
struct HttpOutcome
{
    // Calls are counted rather than flagged, so a callback that runs twice, or both callbacks
    // running, shows in the counts.
    int completions = 0;
    int failures = 0;
    QByteArray body;
    QString failure;

    bool ended() const { return completions + failures > 0; }
};

// Starts an asynchronous GET (or the prepared request) whose callbacks record into the outcome.
inline std::shared_ptr<HttpOutcome> startRecording(const std::shared_ptr<HttpRequest> &request)
{
    auto outcome = std::make_shared<HttpOutcome>();
    request->setCompletionBlock([outcome](const QByteArray &body) {
        ++outcome->completions;
        outcome->body = body;
    });
    request->setFailedBlock([outcome](const HttpError &error) {
        ++outcome->failures;
        outcome->failure = error.localizedDescription;
    });
    request->startAsynchronous();
    return outcome;
}

inline std::shared_ptr<HttpOutcome> getRecording(const QString &url)
{
    return startRecording(HttpRequest::create(QUrl(url)));
}

inline bool waitForEnd(const std::shared_ptr<HttpOutcome> &outcome, int timeoutMs = 60000)
{
    return waitUntil([outcome] { return outcome->ended(); }, timeoutMs);
}

