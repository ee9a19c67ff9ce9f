#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>
#include <any>
#include <functional>
#include <memory>
#include <optional>

class DownloadCache;
class HttpRequest;

// The failure of a request: one of the client's texts ("The request timed out", ...).
struct HttpError
{
    QString localizedDescription;
};

// The screen's delegate form of a request's result. Held weakly: a screen that is gone is not called.
class HttpRequestDelegate
{
public:
    virtual ~HttpRequestDelegate() = default;
    virtual void requestFinished(HttpRequest *request) = 0;
    virtual void requestFailed(HttpRequest *request) = 0;
};

// One request of the HTTP client: GET, or POST of a URL-encoded form. Made with create(); the
// client keeps a started request alive until its one result has been delivered on the main thread,
// and with it whatever the callbacks hold (so a screen captured by a callback lives until then).
class HttpRequest : public std::enable_shared_from_this<HttpRequest>
{
public:
    enum class CachePolicy { None, AskServerIfModifiedFallBackToCache };
    enum class CacheStoragePolicy { Session, Permanent };

    // The address as the bytes to send, already percent-encoded; they are never decoded.
    static std::shared_ptr<HttpRequest> create(const QByteArray &encodedAddress);
    // The address text, already percent-encoded; sent as HttpAddress::fromText() gives it.
    static std::shared_ptr<HttpRequest> create(const QString &address);
    static std::shared_ptr<HttpRequest> create(const QUrl &url);
    static std::shared_ptr<HttpRequest> create(const char *address) { return create(QString::fromUtf8(address)); }
    ~HttpRequest();

    QUrl url() const;
    QByteArray encodedUrl() const;

    // The two callbacks form; exactly one of them runs.
    void setCompletionBlock(std::function<void(const QByteArray &body)> completion);
    void setFailedBlock(std::function<void(const HttpError &error)> failed);
    // For bodies that cost to read (long lists): the reader runs on the network thread as the
    // body arrives, so it must use nothing but the body. What it returned is readReply() once the
    // request ended, in either form.
    void setReader(std::function<std::any(const QByteArray &body)> reader);
    // The completion form of a read body: the completion gets what the reader returned.
    void setReadCompletionBlock(std::function<std::any(const QByteArray &body)> reader,
                                std::function<void(const std::any &reply)> completion);
    // The delegate form.
    void setDelegate(std::weak_ptr<HttpRequestDelegate> delegate);
    // The object the result is for (a view, a screen). When it is destroyed first, the request
    // forgets its callbacks and delegate and is cancelled: nothing reaches the gone receiver.
    void setContext(QObject *context);

    // A form POST: fields are sent in the order added.
    void setRequestMethod(const QString &method);
    void addPostValue(const QString &key, const QString &value);

    void setDownloadCache(DownloadCache *cache);
    void setCachePolicy(CachePolicy policy);
    void setCacheStoragePolicy(CacheStoragePolicy policy);
    void setSecondsToCache(qint64 seconds);
    // A received body replaces the stored copy only when this holds for it (run on the network
    // thread); otherwise the stored copy is kept for the next time the service cannot be reached.
    void setCacheAcceptance(std::function<bool(const QByteArray &body)> acceptable);

    void startAsynchronous();
    // Blocks the calling thread until the body, a stored body or the failure is there.
    void startSynchronous();
    void cancel();
    // Forgets delegate and callbacks, then cancels.
    void clearDelegatesAndCancel();

    // Results, valid once the request ended.
    QByteArray responseData() const;
    // What the reader made of the body; empty without a reader or a body.
    std::any readReply() const;
    bool didUseCachedResponse() const;
    std::optional<HttpError> error() const;
    bool isFinished() const;

private:
    explicit HttpRequest(const QByteArray &encodedAddress);
    void forgetCallbacks();
    friend class HttpClient;
    struct Private;
    std::unique_ptr<Private> d;
};
