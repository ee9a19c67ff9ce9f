#include "SampleService.h"
#include "VehicleRoutes.h"

#include "common/service/StatusEnvelope.h"
#include "platform/network/HttpRequest.h"
#include "support/ServiceFixture.h"

#include <QJsonArray>
#include <QUrl>
#include <gtest/gtest.h>

namespace {

class VehicleRoutesTest : public ServiceFixture
{
protected:
    void SetUp() override
    {
        ServiceFixture::SetUp();
        api = startApiService();
        // An assertion that fails in SetUp skips the case body, so no test dereferences a null
        // api.
        ASSERT_NE(api, nullptr);
        sample.install(*api, service().baseUrl());
    }

    StatusEnvelope query(const QString &hphminfo, const QString &sign)
    {
        // The host comes from the environment variable, not from api->baseUrl(), so the request
        // goes wherever that variable points.
        auto request = HttpRequest::create(QUrl(qEnvironmentVariable("TAVRIN_APP_API_DOMAIN_NAME")
                                                + QStringLiteral(":8001/phone/vemo/srhJdc?f=ios")));
        request->addPostValue(QStringLiteral("hphminfo"), hphminfo);
        request->addPostValue(QStringLiteral("sign"), sign);
        request->startSynchronous();
        return StatusEnvelope::parse(request->responseData());
    }

    SampleService sample {QStringLiteral(TAVRIN_STANDIN_DATA_DIR)};
    StandinService *api = nullptr;
};

} // namespace

TEST_F(VehicleRoutesTest, AnswersEachStatusByPlateTypeAndCodeOnPort8001)
{
    EXPECT_EQ(api->port(), 8001);
    // The API service's base URL is not the loopback address literal.
    EXPECT_NE(api->baseUrl(), QStringLiteral("http://127.0.0.1:8001"));
    const struct { QString hphminfo; int status; int records; } cases[] = {
        {QStringLiteral("1400000000_冀A12345_小型汽车_3456"), 1, 3},
        {QStringLiteral("1400000000_冀A88888_小型汽车_8888"), 1, 0},
        {QStringLiteral("1400000000_冀A99999_小型汽车_1234"), 0, 0},
        {QStringLiteral("1400000000_冀A12345_大型汽车_3456"), 2, 0},
        {QStringLiteral("1400000000_冀A12345_小型汽车_0000"), 3, 0},
        {QStringLiteral("1400000000_冀A00003__"), 3, 0},
    };
    for (const auto &c : cases) {
        // Every row is signed correctly, so its status depends only on the plate type and code in
        // the string.
        const StatusEnvelope reply = query(c.hphminfo, VehicleRoutes::expectedSign(c.hphminfo));
        EXPECT_EQ(StatusEnvelope::integerValue(reply.value(QStringLiteral("status"))), c.status)
            << c.hphminfo.toStdString();
        EXPECT_EQ(reply.list(QStringLiteral("WFXX")).size(), c.records) << c.hphminfo.toStdString();
        // Rows with status 3 must also carry a message.
        if (c.status == 3) {
            EXPECT_FALSE(reply.value(QStringLiteral("msg")).toString().isEmpty());
        }
    }
    // The forged signature is 31 zeros, the same length as a real one.
    const StatusEnvelope forged = query(cases[0].hphminfo, QString(31, QLatin1Char('0')));
    EXPECT_EQ(StatusEnvelope::integerValue(forged.value(QStringLiteral("status"))), 3);
    // The fixture's main service saw no request, so every query went to the API service on port
    // 8001.
    EXPECT_EQ(service().requests().size(), 0);
}

TEST_F(VehicleRoutesTest, SecondServiceCannotTakeTheSamePortAndAddress)
{
    StandinService second;
    // A second service cannot start on the host and port the API service already holds.
    EXPECT_FALSE(second.start(QUrl(api->baseUrl()).host(), 8001));
}

TEST_F(VehicleRoutesTest, LicenceIsFoundByBothNumbers)
{
    // The licence route is on the main service, so the sample data is installed there as well.
    sample.install(service(), service().baseUrl());
    const struct { QString query; int status; } cases[] = {
        {QStringLiteral("dabh=130100123456&sfzh=130102198001011234"), 1},
        {QStringLiteral("dabh=130100123456&sfzh=130102198502023456"), 0},
        {QStringLiteral("dabh=&sfzh="), 0},
    };
    for (const auto &c : cases) {
        auto request = HttpRequest::create(QUrl(url(QStringLiteral("/phone/vemo/srhJsz?") + c.query)));
        request->startSynchronous();
        const StatusEnvelope reply = StatusEnvelope::parse(request->responseData());
        EXPECT_EQ(StatusEnvelope::integerValue(reply.value(QStringLiteral("status"))), c.status) << c.query.toStdString();
    }
}
