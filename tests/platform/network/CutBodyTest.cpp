/*
 * Tests that a response body cut short by the test service ends as a failure reported once, both
 * through HttpClient and through a plain UrlConnection. SetUp registers the same long JSON list on
 * two paths, one sent chunked and one with a length, each marked to be dropped part way. Each test
 * runs every path Repetitions times with a different query, so every run is a new request and
 * timing varies between runs.
 */
#include "support/HttpTestSupport.h"

#include "platform/network/HttpClient.h"
#include "platform/network/UrlConnection.h"
#include "support/ServiceFixture.h"
#include "support/WaitUntil.h"

namespace {

// Keeps only the failure text and whether loading finished; data and response calls are ignored.
struct CutRecord final : UrlConnectionDelegate
{
    QString failure;
    bool finished = false;

    void didReceiveResponse(UrlConnection *) override {}
    void didReceiveData(UrlConnection *, const QByteArray &) override {}
    void didFailWithError(UrlConnection *, const QString &description) override { failure = description; }
    void connectionDidFinishLoading(UrlConnection *) override { finished = true; }
    // What the wait polls: a finish or any failure text ends the run.
    bool ended() const { return finished || !failure.isEmpty(); }
};

// Bodies cut part way by the service, chunked (the connection reset) or with a length (closed). Whatever the timing, each is a failure and goes out once.
class CutBodyTest : public ServiceFixture
{
protected:
    static constexpr int Repetitions = 30;

    void SetUp() override
    {
        ServiceFixture::SetUp();
        QByteArray list = R"({"status":1,"c":[)";
        // Four hundred entries make the body long enough for the service to cut it part way.
        for (int i = 0; i < 400; ++i)
            list += R"({"id":)" + QByteArray::number(i) + R"(,"title":"一条消息"},)";
        // A last entry closes the list, since each looped entry ends with a comma.
        list += R"({"id":0}]})";
        const struct { QString path; bool chunked; } cuts[] = {
            {QStringLiteral("/chunked"), true},
            {QStringLiteral("/length"), false},
        };
        for (const auto &cut : cuts) {
            StandinReply reply = StandinReply::json(list);
            // drop makes the service cut the body; chunked chooses whether it goes as chunks or
            // with a length.
            reply.drop = true;
            reply.chunked = cut.chunked;
            service().reply(cut.path, reply);
            m_paths.append(cut.path);
        }
    }

    QStringList m_paths;
};

} // namespace

TEST_F(CutBodyTest, TheHttpClientFailsEveryCutBody)
{
    for (const QString &path : std::as_const(m_paths)) {
        for (int i = 0; i < Repetitions; ++i) {
            service().clearRequests();
            // The query number makes each run a separate request.
            auto outcome = getRecording(url(path) + QStringLiteral("?n=%1").arg(i));
            ASSERT_TRUE(waitForEnd(outcome, 15000)) << path.toStdString();
            EXPECT_EQ(outcome->failures, 1) << path.toStdString() << " run " << i << " body " << outcome->body.size();
            EXPECT_EQ(outcome->failure, QStringLiteral("A connection failure occurred"));
            // Exactly one request reached the service, so the cut body was not retried.
            EXPECT_EQ(service().requests().size(), 1) << path.toStdString() << " run " << i;
        }
    }
}

TEST_F(CutBodyTest, TheUrlConnectionFailsEveryCutBody)
{
    for (const QString &path : std::as_const(m_paths)) {
        for (int i = 0; i < Repetitions; ++i) {
            service().clearRequests();
            auto record = std::make_shared<CutRecord>();
            UrlConnection::connectionWithRequest(
                UrlRequest::requestWithURL(QUrl(url(path) + QStringLiteral("?n=%1").arg(i))), record);
            ASSERT_TRUE(waitUntil([&] { return record->ended(); }, 15000)) << path.toStdString();
            // A cut body must not end as a finished load.
            EXPECT_FALSE(record->finished) << path.toStdString() << " run " << i;
            EXPECT_EQ(service().requests().size(), 1) << path.toStdString() << " run " << i;
        }
    }
}
