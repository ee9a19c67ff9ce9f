#pragma once

#include "platform/network/UrlConnectionDelegate.h"
#include "platform/network/UrlRequest.h"

#include <memory>

// The platform URL connection: starts at once and reports to its delegate on the main thread.
// It holds itself and its delegate until it finished, failed or was cancelled.
class UrlConnection : public std::enable_shared_from_this<UrlConnection>
{
public:
    static std::shared_ptr<UrlConnection> connectionWithRequest(
        const UrlRequest &request, std::shared_ptr<UrlConnectionDelegate> delegate);
    ~UrlConnection();

    // The response's HTTP status, once received (0 before).
    int statusCode() const { return m_statusCode; }
    bool isRunning() const { return !m_ended; }
    // No further callbacks; the delegate is released.
    void cancel();
    // Cancels every connection still running.
    static void cancelAll();

private:
    UrlConnection(const UrlRequest &request, std::shared_ptr<UrlConnectionDelegate> delegate);
    void start();
    void end();

    UrlRequest m_request;
    std::shared_ptr<UrlConnectionDelegate> m_delegate;
    quint64 m_transferId = 0;
    int m_statusCode = 0;
    bool m_ended = false;
};
