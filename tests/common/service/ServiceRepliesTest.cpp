/*
 * Checks requests built by the endpoint helpers, and the replies they get, end to end through the
 * real client against the fixture's test service. Each request is started with getRecording and
 * awaited with waitForEnd. The result is then compared either with what service() recorded or with
 * what StatusEnvelope reads from the recorded body.
 */
#include "common/service/Endpoints.h"
#include "common/service/StatusEnvelope.h"
#include "support/HttpTestSupport.h"
#include "support/ServiceFixture.h"

using Judgement = StatusEnvelope::Judgement;

// The service's conventions as they travel through the real client to the stand-in.
class ServiceRepliesTest : public ServiceFixture
{
};

TEST_F(ServiceRepliesTest, TypedValuesArriveAsPercentTriplesAndFixedQueriesUnchanged)
{
    // The space, ampersand, equals sign and non-ASCII characters all need escaping. The expected
    // target shows each one sent as percent triples of its UTF-8 bytes, such as the space as %20
    // and & as %26. Decoding the key must give back the exact typed text.
    const QString typed = QStringLiteral("a b&c=d违章");
    auto search = getRecording(QString::fromLatin1(Endpoints::getWfdm(typed)));
    auto slides = getRecording(QString::fromLatin1(Endpoints::getSlide()));
    ASSERT_TRUE(waitForEnd(search));
    ASSERT_TRUE(waitForEnd(slides));

    const auto searches = service().requestsTo(QStringLiteral("/phone/vemo/getWfdm"));
    ASSERT_EQ(searches.size(), 1);
    EXPECT_EQ(searches[0].target, QByteArray("/phone/vemo/getWfdm?key=a%20b%26c%3Dd%E8%BF%9D%E7%AB%A0"));
    EXPECT_EQ(searches[0].queryValue("key"), typed);
    const auto slideRequests = service().requestsTo(QStringLiteral("/phone/vemo/getSlide"));
    ASSERT_EQ(slideRequests.size(), 1);
    // The fixed slide query keeps its commas unescaped.
    EXPECT_EQ(slideRequests[0].target, QByteArray("/phone/vemo/getSlide?ids=0,0,0,0,0"));
}

TEST_F(ServiceRepliesTest, EveryReplyWithABodyCompletesWhateverItsHttpStatus)
{
    // nonZero and exactlyOne say what the envelope makes of the body alone. Status 1 or "1" gives
    // Data, and 2 is non-zero but gives Nothing. A status of 0, null or missing, HTML or a
    // top-level list gives NoData. The 404 case that carries status 1 still judges Data.
    const struct {
        int status;
        QByteArray body;
        bool nonZero;
        Judgement exactlyOne;
    } cases[] = {
        {200, R"({"status":"1"})", true, Judgement::Data},
        {200, R"({"status":1})", true, Judgement::Data},
        {200, R"({"status":2})", true, Judgement::Nothing},
        {200, R"({"status":0})", false, Judgement::NoData},
        {200, R"({"c":[]})", false, Judgement::NoData},
        {200, R"({"status":null})", false, Judgement::NoData},
        {200, "<html><body>hello</body></html>", false, Judgement::NoData},
        {200, R"([{"status":1}])", false, Judgement::NoData},
        {500, "<html><body>Internal Server Error</body></html>", false, Judgement::NoData},
        {404, R"({"status":1})", true, Judgement::Data},
        {503, "", false, Judgement::NoData},
    };
    int index = 0;
    for (const auto &c : cases) {
        // A new path for each case, /reply0, /reply1 and so on, keeps each reply the service gives
        // apart from the others.
        const QString path = QStringLiteral("/reply%1").arg(index++);
        service().reply(path, c.status, c.body);
        auto outcome = getRecording(url(path));
        ASSERT_TRUE(waitForEnd(outcome)) << path.toStdString();
        // Even the 500 and 503 replies must complete once and never fail, with the body handed
        // over byte for byte.
        EXPECT_EQ(outcome->completions, 1) << c.body.toStdString();
        EXPECT_EQ(outcome->failures, 0) << outcome->failure.toStdString();
        EXPECT_EQ(outcome->body, c.body);
        const StatusEnvelope envelope = StatusEnvelope::parse(outcome->body);
        EXPECT_EQ(envelope.isNonZero(), c.nonZero) << c.body.toStdString();
        EXPECT_EQ(envelope.exactlyOne(), c.exactlyOne) << c.body.toStdString();
    }
}
