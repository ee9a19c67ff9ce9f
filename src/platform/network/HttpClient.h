#pragma once

#include <QHash>
#include <QObject>
#include <map>
#include <memory>

class HttpRequest;
struct HttpJob;
struct HttpResult;
struct HttpJob;
struct HttpResult;

// The one HTTP client: runs at most four asynchronous requests at a time (a further one waits in
// order), delivers every result on the main thread and keeps each started request alive until
// then. Transfers run on the network thread.
class HttpClient : public QObject
{
    Q_OBJECT
public:
    static constexpr int MaxConcurrentRequests = 4;
    static constexpr int TimeoutSeconds = 10;

    // Lives on the main thread.
    static HttpClient &instance();

    // "name version (model; system version; locale)"; the version reads "short rv:build" when the
    // application's build number (property "buildNumber" of the application object) differs.
    static QString userAgent();

    int runningCount() const { return static_cast<int>(m_running.size()); }
    int waitingCount() const { return static_cast<int>(m_waiting.size()); }

    // Ends every request without calling anything and releases what their callbacks hold, results
    // on their way to the main thread included; the next instance() is a new client.
    static void shutDown();

private:
    friend class HttpRequest;
    HttpClient() = default;
    ~HttpClient() override;

    void enqueue(std::shared_ptr<HttpRequest> request);
    void cancel(HttpRequest *request);
    static void runSynchronously(HttpRequest &request);

    static HttpJob jobFor(const HttpRequest &request);
    // Records the result and runs the request's callbacks once; what they captured goes with them.
    static void finish(HttpRequest &request, const HttpResult &result);
    void startWaiting();
    void startWaitingSoon();
    void onFinished(quint64 id, const HttpResult &result);
    // Records the result and calls the request's callbacks, once.
    void deliverLater(std::shared_ptr<HttpRequest> request, const HttpResult &result);

    // By request id, which grows in the order requests were started: the front waits longest,
    // and a cancelled one is found without a scan.
    std::map<quint64, std::shared_ptr<HttpRequest>> m_waiting;
    QHash<quint64, std::shared_ptr<HttpRequest>> m_running;
    bool m_startPending = false;
};
