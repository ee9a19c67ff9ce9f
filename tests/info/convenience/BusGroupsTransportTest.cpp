/*
 * Checks that a groups reply whose body is labelled gzip but either fails to inflate or inflates
 * to a very large run of zeros ends as a failed transfer. In that case the bus groups screen shows
 * the failure alert, keeps an empty list and has made exactly one request. Each case pushes a
 * fresh screen, dismisses the alert, pops the screen and waits until the test holds its last
 * reference. It then clears the recorded requests, so the next case starts from nothing.
 */
#include "info/convenience/FindBusViewController.h"

#include "common/ui/PushWithEmptyBackTitle.h"
#include "platform/views/AlertView.h"
#include "platform/navigation/NavigationController.h"
#include "platform/lists/TableView.h"
#include "support/ReplyBodies.h"
#include "support/ScreenFixture.h"
#include "support/UiDriver.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

namespace {

const QString kGroups = QStringLiteral("/phone/vemo_service/type");
const QString kGroupsTarget = QStringLiteral("/phone/vemo_service/type?type=jcbs");

// The bus groups come through the platform URL connection: a body labelled gzip that does not
// inflate, or inflates past every bound, is a failed transfer there as on the HTTP client.
class BusGroupsTransportTest : public ScreenFixture
{
};

} // namespace

TEST_F(BusGroupsTransportTest, ABodyThatDoesNotInflateShowsTheFailureAlert)
{
    StandinReply notGzip = StandinReply::json(R"({"status":1,"xx":[{"name":"A","typeid":"1"}]})");
    notGzip.encodedAs = "gzip";
    StandinReply bomb;
    // Inflated size is 64 * 1024 * 1024 = 67108864 zero bytes; the qsizetype cast keeps the
    // product in the wider type.
    bomb.body = gzipOfZeros(qsizetype(64) * 1024 * 1024);
    bomb.encodedAs = "gzip";
    const struct { const char *name; StandinReply reply; } cases[] = {{"not gzip", notGzip}, {"bomb", bomb}};
    for (const auto &[name, reply] : cases) {
        SCOPED_TRACE(name);
        service().reply(kGroupsTarget, reply);
        auto screen = std::make_shared<FindBusViewController>();
        screen->setTitle(QStringLiteral("机场巴士查询"));
        pushWithEmptyBackTitle(root.get(), screen);
        ASSERT_TRUE(waitUntil([] { return UiDriver::visibleAlert() != nullptr; }, 15000));
        AlertView *alert = UiDriver::visibleAlert();
        EXPECT_EQ(alert->title(), QStringLiteral("提示！"));
        EXPECT_TRUE(alert->message().endsWith(QStringLiteral("\n请确保网络连接正确！")));
        EXPECT_EQ(screen->mainMenu()->numberOfRowsInSection(0), 0);
        EXPECT_EQ(service().requestsTo(kGroups).size(), 1);
        UiDriver::tapAlertButton(0);
        host->navigation()->popViewController(false);
        // A count of one means nothing but this loop's pointer still holds the popped screen, so
        // the next case cannot see it.
        ASSERT_TRUE(waitUntil([&] { return screen.use_count() == 1; }));
        service().clearRequests();
    }
}
