/*
 * Sends requests from a probe screen through sendServiceRequest to the fixture's test service and
 * checks where their replies land. It covers how each RequestLifetime treats a screen whose last
 * other owner is gone, how a RequestSeries lets only its latest request deliver, and how a form
 * post encodes its fields. HeldReply keeps replies at the service until the test releases them, so
 * each ordering is set exactly.
 */
#include "support/HeldReply.h"
#include "support/ScreenFixture.h"
#include "support/UiDriver.h"
#include "support/WaitUntil.h"

#include "common/ui/ServiceRequests.h"
#include "platform/views/AlertView.h"
#include "platform/navigation/Screen.h"

#include <optional>

#include <gtest/gtest.h>

namespace {

const QString kPath = QStringLiteral("/probe");

// A screen that only records what its requests brought, and hands it over as it goes.
class ProbeScreen : public Screen
{
public:
    // The optional receives shown in the destructor, so a test can read what arrived even after
    // the screen is gone.
    explicit ProbeScreen(std::optional<QStringList> *shownWhenGone = nullptr) : m_shownWhenGone(shownWhenGone) {}
    ~ProbeScreen() override
    {
        if (m_shownWhenGone)
            *m_shownWhenGone = shown;
    }

    void send(RequestLifetime lifetime, const ServiceRequest &request, RequestSeries *series = nullptr)
    {
        // Each body is decoded as UTF-8 and appended to shown. No failure handler is passed here,
        // so the alert that failureAlertShown looks for comes from the request machinery.
        sendServiceRequest<QString>(
            *this, lifetime, request, [](const QByteArray &body) { return QString::fromUtf8(body); },
            [this](QString &&text) { shown.append(std::move(text)); }, series);
    }

    QStringList shown;

private:
    std::optional<QStringList> *m_shownWhenGone;
};

class ServiceRequestsTest : public ScreenFixture
{
protected:
    // The query is appended to kPath before the fixture's url() makes it absolute, and the result
    // is returned as UTF-8 bytes.
    QByteArray address(const char *query = "") const { return url(kPath + QString::fromLatin1(query)).toUtf8(); }

    static bool failureAlertShown()
    {
        const AlertView *alert = UiDriver::visibleAlert();
        // This is the same title the network failure alert uses.
        return alert && alert->title() == QStringLiteral("提示！");
    }
};

// Cut off mid-body: a connection failure.
StandinReply cutOff()
{
    // Sends 4096 bytes of x with drop set, so the connection closes before the body completes.
    StandinReply reply = StandinReply::json(QByteArray(4096, 'x'));
    reply.drop = true;
    return reply;
}

// The screen is held by nothing but its request, as once it has left the stack.
TEST_F(ServiceRequestsTest, ScreenLeftMidRequestIsKeptOrEndedAsItsLifetimeSays)
{
    const struct
    {
        const char *name;
        RequestLifetime lifetime;
        bool fails;
        bool screenOutlivesItsHolder;
        QStringList shownBeforeItWent;
        bool failureAlert;
    } cases[] = {
        {"keeps, reply", RequestLifetime::KeepsScreen, false, true, {QStringLiteral("late")}, false},
        {"keeps, failure", RequestLifetime::KeepsScreen, true, true, {}, true},
        {"ends, reply", RequestLifetime::EndsWithScreen, false, false, {}, false},
        {"ends, failure", RequestLifetime::EndsWithScreen, true, false, {}, false},
    };
    // KeepsScreen makes the request hold the screen until the request ends: the late reply is
    // shown, and a failure raises the alert. EndsWithScreen lets the screen die at reset, and then
    // neither the reply nor a failure alert appears. In those cases shown was empty when the
    // screen went.
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        HeldReply held;
        service().handle(kPath, held.handler(c.fails ? cutOff() : StandinReply::json("late")));
        std::optional<QStringList> shownBeforeItWent;
        auto screen = std::make_shared<ProbeScreen>(&shownBeforeItWent);
        screen->send(c.lifetime, address());
        ASSERT_TRUE(held.waitForArrivals(1));

        std::weak_ptr<ProbeScreen> watched = screen;
        screen.reset();
        // Right after the last outside owner is dropped, the screen is alive only if its request
        // keeps it.
        EXPECT_EQ(!watched.expired(), c.screenOutlivesItsHolder);
        held.releaseAll();
        // In every case the screen must be gone once the reply is released and handled.
        ASSERT_TRUE(waitUntil([&] { return watched.expired(); }));
        ASSERT_TRUE(waitUntilSettled());
        EXPECT_EQ(shownBeforeItWent, c.shownBeforeItWent);
        EXPECT_EQ(failureAlertShown(), c.failureAlert);
        // Clearing alerts keeps one case's alert from counting in the next case.
        dismissAlerts();
    }
}

TEST_F(ServiceRequestsTest, OnlyTheLatestOfASeriesLands)
{
    HeldReply held;
    service().handle(kPath, held.handler([](const StandinRequest &request) {
        return request.queryValue("n") == QStringLiteral("1") ? cutOff()
                                                              : StandinReply::json("n=" + request.rawQueryValue("n"));
    }));
    auto screen = push(std::make_shared<ProbeScreen>());
    RequestSeries series;

    // The first fails and the second answers after the third: only the third shows.
    screen->send(RequestLifetime::KeepsScreen, address("?n=1"), &series);
    screen->send(RequestLifetime::KeepsScreen, address("?n=2"), &series);
    screen->send(RequestLifetime::KeepsScreen, address("?n=3"), &series);
    ASSERT_TRUE(held.waitForArrivals(3));
    // Releasing in the order 3, 2, 1 makes the reply to 2 arrive after the newer 3, and the
    // cut-off 1 arrive last. Neither may show or raise an alert.
    for (const char *n : {"3", "2", "1"}) {
        ASSERT_TRUE(held.releaseFirst([n](const StandinRequest &r) { return r.rawQueryValue("n") == n; }));
        ASSERT_TRUE(waitUntilSettled());
    }
    EXPECT_EQ(screen->shown, QStringList{QStringLiteral("n=3")});
    EXPECT_FALSE(failureAlertShown());

    // Dropping what is pending lets nothing of it land.
    screen->send(RequestLifetime::KeepsScreen, address("?n=4"), &series);
    ASSERT_TRUE(held.waitForArrivals(4));
    // dropPending discards n=4 before its reply is released, so shown still holds only n=3.
    series.dropPending();
    held.releaseAll();
    ASSERT_TRUE(waitUntilSettled());
    EXPECT_EQ(screen->shown, QStringList{QStringLiteral("n=3")});

    // A request outside the series is not held back by it.
    screen->send(RequestLifetime::KeepsScreen, address("?n=5"));
    ASSERT_TRUE(waitUntil([&] { return screen->shown.size() == 2; }));
    EXPECT_EQ(screen->shown.last(), QStringLiteral("n=5"));
}

TEST_F(ServiceRequestsTest, AFormPostSendsItsFieldsInOrder)
{
    service().reply(kPath, StandinReply::json("ok"));
    auto screen = push(std::make_shared<ProbeScreen>());
    // Fields go out in the order given, b before a. The value is percent-encoded from UTF-8, with
    // the space as %20 and & as %26.
    screen->send(RequestLifetime::EndsWithScreen,
                 ServiceRequest::formPost(address(), {{QStringLiteral("b"), QStringLiteral("冀 &")},
                                                      {QStringLiteral("a"), QStringLiteral("1")}}));
    ASSERT_TRUE(waitUntil([&] { return !screen->shown.isEmpty(); }));
    const QList<StandinRequest> received = service().requestsTo(kPath);
    ASSERT_EQ(received.size(), 1);
    EXPECT_EQ(received.first().method, QByteArray("POST"));
    EXPECT_EQ(received.first().body, QByteArray("b=%E5%86%80%20%26&a=1"));
    EXPECT_EQ(screen->shown, QStringList{QStringLiteral("ok")});
}

}
