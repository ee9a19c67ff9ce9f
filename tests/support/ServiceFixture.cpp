#include "support/ServiceFixture.h"

#include "platform/network/HttpClient.h"
#include "platform/network/NetworkThread.h"
#include "support/WaitUntil.h"

void ServiceFixture::SetUp()
{
    m_service = std::make_unique<StandinService>();
    ASSERT_TRUE(m_service->start(0));
    const QByteArray base = m_service->baseUrl().toUtf8();
    m_settings.set("TAVRIN_WEB_DOMAIN_NAME", base);
    m_settings.set("TAVRIN_APP_API_DOMAIN_NAME", "http://127.0.0.1");
    m_settings.set("TAVRIN_CONNECTION_TEST_HOST", "127.0.0.1");
}

void ServiceFixture::TearDown()
{
    // Idle connections close from this side first. Stopping then ends the connections still open
    // and the slow replies still pending, so requests of this test end now.
    NetworkThread::instance().closeIdleConnections();
    if (m_service)
        m_service->stop();
    if (m_apiService)
        m_apiService->stop();
    // No result of this test may reach the next one.
    EXPECT_TRUE(waitUntil([] {
        return HttpClient::instance().runningCount() == 0 && HttpClient::instance().waitingCount() == 0;
    }, 30000));
    // Their callbacks, already posted, run now.
    EXPECT_TRUE(waitForPostedEvents());
    m_settings.restore();
    m_service.reset();
    m_apiService.reset();
}

StandinService *ServiceFixture::startApiService()
{
    if (m_apiService)
        return m_apiService.get();
    constexpr int apiPort = 8001;
    for (int last = 2; last < 255; ++last) {
        auto service = std::make_unique<StandinService>();
        const QString host = QStringLiteral("127.0.0.%1").arg(last);
        if (service->start(host, apiPort)) {
            m_apiService = std::move(service);
            m_settings.set("TAVRIN_APP_API_DOMAIN_NAME", (QStringLiteral("http://") + host).toUtf8());
            return m_apiService.get();
        }
    }
    return nullptr;
}

QString ServiceFixture::url(const QString &pathAndQuery) const
{
    return m_service->baseUrl() + pathAndQuery;
}

QStringList ServiceFixture::queriesTo(const QString &path)
{
    QStringList queries;
    for (const StandinRequest &request : m_service->requestsTo(path))
        queries << QString::fromUtf8(request.target.mid(request.target.indexOf('?') + 1));
    return queries;
}

bool ServiceFixture::waitForQueryTo(const QString &path, const QString &query, int timeoutMs)
{
    return waitUntil([&] { return queriesTo(path).contains(query); }, timeoutMs);
}
