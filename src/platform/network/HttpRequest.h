#pragma once

#include <QByteArray>
#include <QList>
#include <QObject>
#include <QPair>
#include <QString>
#include <QUrl>
#include <functional>
#include <memory>
#include <optional>
#include <type_traits>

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
    // The completion form of a body that costs to read (a long list): the reader runs on the
    // network thread as the body arrives, so it must use nothing but the body; a failed body is
    // never read. The completion gets what the reader returned, on the main thread, to move from:
    // a long list is handed over, not copied.
    template <typename Reply>
    void setReadCompletionBlock(std::function<Reply(const QByteArray &body)> reader,
                                std::type_identity_t<std::function<void(Reply &&reply)>> completion);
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
    bool didUseCachedResponse() const;
    std::optional<HttpError> error() const;
    bool isFinished() const;

private:
    // What a reader made of a body, bound to the completion it is for: run on the main thread.
    using ReadDelivery = std::function<void()>;
    using BodyReader = std::function<ReadDelivery(const QByteArray &body)>;
    // The completion is owned here; the reader holds it weakly, so forgetting the callbacks
    // leaves a read reply nobody to reach, and nothing a screen holds dies on the network thread.
    void setBodyReader(BodyReader reader, std::shared_ptr<void> completion);

    explicit HttpRequest(const QByteArray &encodedAddress);
    void forgetCallbacks();
    friend class HttpClient;
    struct Private;
    std::unique_ptr<Private> d;
};

template <typename Reply>
void HttpRequest::setReadCompletionBlock(std::function<Reply(const QByteArray &body)> reader,
                                         std::type_identity_t<std::function<void(Reply &&reply)>> completion)
{
    using Completion = std::function<void(Reply &&)>;
    const auto held = std::make_shared<Completion>(std::move(completion));
    setBodyReader(
        [reader = std::move(reader), weak = std::weak_ptr<Completion>(held)](const QByteArray &body) -> ReadDelivery {
            // Delivered once: the completion may take the reply. The closure is copied on its way
            // to the main thread, and a copied list shares its texts, which a move then copies one
            // by one: every copy shares the one reply instead.
            return [reply = std::make_shared<Reply>(reader(body)), weak] {
                if (const auto live = weak.lock(); live && *live)
                    (*live)(std::move(*reply));
            };
        },
        held);
}
