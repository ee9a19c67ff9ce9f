#include "SampleService.h"
#include "VehicleRoutes.h"

#include "common/service/Endpoints.h"
#include "common/service/StatusEnvelope.h"
#include "platform/network/HttpRequest.h"
#include "support/ServiceFixture.h"
#include "support/WaitUntil.h"

#include <QHostAddress>
#include <QJsonArray>
#include <QTcpSocket>
#include <atomic>
#include <thread>

// The sample service as the application's screens see it, through the real client.
class ServiceStandinTest : public ServiceFixture
{
protected:
    void SetUp() override
    {
        ServiceFixture::SetUp();
        // The sample routes are installed before any case body runs, so every request in a case
        // finds them on the fixture's service.
        sample.install(service(), service().baseUrl());
    }

    StatusEnvelope get(const QByteArray &address)
    {
        // Endpoint addresses arrive already percent-encoded. In strict mode a malformed escape
        // leaves the URL invalid instead of being repaired.
        auto request = HttpRequest::create(QUrl::fromEncoded(address, QUrl::StrictMode));
        request->startSynchronous();
        // A transport error fails the case and names the address, but whatever data came back is
        // still parsed and returned.
        EXPECT_FALSE(request->error().has_value()) << address.toStdString();
        return StatusEnvelope::parse(request->responseData());
    }

    static QList<int> ids(const StatusEnvelope &envelope, const QString &list, const QString &key)
    {
        QList<int> result;
        for (const QJsonValue &entry : envelope.list(list))
            result << StatusEnvelope::integerValue(entry.toObject().value(key)).value_or(-1);
        return result;
    }

    SampleService sample {QStringLiteral(TAVRIN_STANDIN_DATA_DIR)};
};

TEST_F(ServiceStandinTest, TravelReferencePagesTwentyByIdPerCity)
{
    using Endpoints::IdPage;
    const QString city = QStringLiteral("130");
    // The first page holds twenty ids, newest first, from 220 down to 201.
    const StatusEnvelope page = get(Endpoints::travelReference(city));
    ASSERT_TRUE(page.isNonZero());
    const QList<int> firstIds = ids(page, QStringLiteral("news"), QStringLiteral("id"));
    ASSERT_EQ(firstIds.size(), 20);
    EXPECT_EQ(firstIds.first(), 220);
    EXPECT_EQ(firstIds.last(), 201);

    // Paging older than the last id shown, 201, continues at 200. Paging newer than 215 returns
    // only 220 to 216, still newest first.
    const StatusEnvelope older = get(Endpoints::travelReference(city, IdPage::olderThan(201)));
    EXPECT_EQ(ids(older, QStringLiteral("news"), QStringLiteral("id")).first(), 200);
    const StatusEnvelope newer = get(Endpoints::travelReference(city, IdPage::newerThan(215)));
    EXPECT_EQ(ids(newer, QStringLiteral("news"), QStringLiteral("id")), QList<int>({220, 219, 218, 217, 216}));
    // Nothing is newer than 220 and nothing is older than 101, and city 999 has no data, so each
    // of these reports no result.
    EXPECT_FALSE(get(Endpoints::travelReference(city, IdPage::newerThan(220))).isNonZero());
    EXPECT_FALSE(get(Endpoints::travelReference(city, IdPage::olderThan(101))).isNonZero());
    EXPECT_FALSE(get(Endpoints::travelReference(QStringLiteral("999"))).isNonZero());
}

TEST_F(ServiceStandinTest, SlidesPointAtImagesAndArticlePagesThatExist)
{
    const StatusEnvelope slides = get(Endpoints::getSlide());
    const QJsonArray list = slides.list(QStringLiteral("xx"));
    // The sample has five slides under the list key "xx". Each thumb address must serve a body
    // that starts with the PNG signature.
    ASSERT_EQ(list.size(), 5);
    for (const QJsonValue &slide : list) {
        auto image = HttpRequest::create(QUrl(slide.toObject().value(QStringLiteral("thumb")).toString()));
        image->startSynchronous();
        EXPECT_TRUE(image->responseData().startsWith("\x89PNG"));
    }
    auto page = HttpRequest::create(QUrl(url(QStringLiteral("/phone/vemo/show?catid=66&id=15701"))));
    page->startSynchronous();
    EXPECT_TRUE(page->responseData().contains("charset=\"utf-8\""));
    // The service records the path without its query string.
    EXPECT_TRUE(service().requests().last().path == "/phone/vemo/show");
}

TEST_F(ServiceStandinTest, QuestionsAreStoredAndListedPerPhone)
{
    // The phone starts with no questions, so the list is checked empty before the question is
    // posted.
    EXPECT_FALSE(get(Endpoints::askList(QStringLiteral("139"))).isNonZero());
    auto ask = HttpRequest::create(QUrl::fromEncoded(Endpoints::ask()));
    ask->addPostValue(QStringLiteral("phone"), QStringLiteral("139"));
    // The question contains '&' and '?', so this also checks that the form encoding carries them
    // through unchanged.
    ask->addPostValue(QStringLiteral("ask"), QStringLiteral("驾照 & 年审?"));
    ask->startSynchronous();
    EXPECT_TRUE(StatusEnvelope::parse(ask->responseData()).isTextOne());

    const StatusEnvelope mine = get(Endpoints::askList(QStringLiteral("139")));
    ASSERT_EQ(mine.list(QStringLiteral("c")).size(), 1);
    EXPECT_EQ(mine.list(QStringLiteral("c")).at(0).toObject().value(QStringLiteral("ask")).toString(),
              QStringLiteral("驾照 & 年审?"));
    // Questions are stored per phone: another number sees none of them.
    EXPECT_FALSE(get(Endpoints::askList(QStringLiteral("138"))).isNonZero());
}

TEST_F(ServiceStandinTest, AnsweredQuestionsMoveToTheReplyList)
{
    // The phone number contains a space, so the answer route below is given it as %20.
    const QString phone = QStringLiteral("137 1");
    auto ask = HttpRequest::create(QUrl::fromEncoded(Endpoints::ask()));
    ask->addPostValue(QStringLiteral("phone"), phone);
    ask->addPostValue(QStringLiteral("ask"), QStringLiteral("年审在哪里办理？"));
    ask->startSynchronous();
    EXPECT_FALSE(get(Endpoints::replyList(phone)).isNonZero());

    get(service().baseUrl().toUtf8() + "/standin/answer?phone=137%201");
    // An answered question leaves the ask list and appears in the reply list with its reply, reply
    // time and guest id filled in.
    EXPECT_FALSE(get(Endpoints::askList(phone)).isNonZero());
    const StatusEnvelope answered = get(Endpoints::replyList(phone));
    ASSERT_EQ(answered.list(QStringLiteral("c")).size(), 1);
    const QJsonObject entry = answered.list(QStringLiteral("c")).at(0).toObject();
    EXPECT_FALSE(entry.value(QStringLiteral("reply")).toString().isEmpty());
    EXPECT_FALSE(entry.value(QStringLiteral("replytime")).toString().isEmpty());
    EXPECT_FALSE(entry.value(QStringLiteral("guestid")).toString().isEmpty());
}

TEST_F(ServiceStandinTest, VehicleQueryChecksTheSignature)
{
    const QString query = QStringLiteral("1400000000_冀A12345_小型汽车_3456");
    // The correct signature gives status 1. A wrong signature and an empty one both give status 3.
    const struct { QString sign; int status; } cases[] = {
        {VehicleRoutes::expectedSign(query), 1},
        {QStringLiteral("0000000000000000000000000000000"), 3},
        {QString(), 3},
    };
    for (const auto &c : cases) {
        auto request = HttpRequest::create(QUrl(url(QStringLiteral("/phone/vemo/srhJdc?f=ios"))));
        request->addPostValue(QStringLiteral("hphminfo"), query);
        request->addPostValue(QStringLiteral("sign"), c.sign);
        request->startSynchronous();
        const StatusEnvelope reply = StatusEnvelope::parse(request->responseData());
        EXPECT_EQ(StatusEnvelope::integerValue(reply.value(QStringLiteral("status"))), c.status);
    }
    // The expected signature is 31 characters long, as long as the all-zero row, so that row is
    // rejected for its value and not for its length.
    EXPECT_EQ(VehicleRoutes::expectedSign(query).size(), 31);
}

TEST_F(ServiceStandinTest, EveryEndpointOfTheTableAnswersJson)
{
    const QByteArray addresses[] = {
        Endpoints::srhJsz(QStringLiteral("130100123456"), QStringLiteral("130102198001011234")),
        Endpoints::getWfdm(QStringLiteral("停车")),
        Endpoints::replyList(QStringLiteral("13800000000")),
        Endpoints::weihao(QStringLiteral("130")),
        Endpoints::daolu(QStringLiteral("540"), QStringLiteral("129")),
        Endpoints::getLinkage(QStringLiteral("130")),
        Endpoints::chexing(QStringLiteral("130")),
        Endpoints::sslk(QStringLiteral("130")),
        Endpoints::trafficNews(),
        Endpoints::handbook(),
        Endpoints::getCategory(),
        Endpoints::contentOfCategory(QStringLiteral("38")),
        Endpoints::policePhone(QStringLiteral("130"), QStringLiteral("1")),
        Endpoints::getPic(),
        Endpoints::getPicDiagram(0),
        Endpoints::busGroups(),
        Endpoints::busLines(QStringLiteral("1")),
    };
    for (const QByteArray &address : addresses)
        EXPECT_TRUE(get(address).isNonZero()) << address.toStdString();
}

// A client (the browser engine, say) that keeps an idle connection open does not hold the service's
// stop: the service ends the connection at once instead of waiting out its half-minute idle time.
TEST(StandinStopTest, StoppingEndsAConnectionAClientKeepsOpen)
{
    StandinService standin;
    ASSERT_TRUE(standin.start());
    // "{}" is the whole body, so the client below knows the reply is complete when its data ends
    // with it.
    standin.reply(QStringLiteral("/ping"), 200, "{}");

    QTcpSocket client;
    client.connectToHost(QHostAddress::LocalHost, quint16(standin.port()));
    // An HTTP/1.1 request with no Connection header asks to keep the connection open after the
    // reply, which is the idle connection the stop has to end.
    client.write("GET /ping HTTP/1.1\r\nHost: localhost\r\n\r\n");
    QByteArray answer;
    ASSERT_TRUE(waitUntil([&] { answer += client.readAll(); return answer.endsWith("{}"); }));

    std::atomic_bool stopped = false;
    // stop() runs on another thread because it blocks until the service has ended. That leaves
    // this thread free to poll the flag and the socket's state.
    std::thread stopper([&] { standin.stop(); stopped = true; });
    // Well short of the idle time: only a stop that waits it out fails this.
    const bool ended = waitUntil([&] { return stopped && client.state() == QAbstractSocket::UnconnectedState; }, 20000);
    // The thread captures standin and stopped by reference, so it is joined before the check and
    // before they go out of scope.
    stopper.join();
    EXPECT_TRUE(ended);
}
