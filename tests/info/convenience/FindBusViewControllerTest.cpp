/*
 * Drives the airport bus screens against the fixture's service: the groups list fetched from the
 * type endpoint, and the lines screen fetched for one group id. Each reply is registered before
 * the screen is pushed. The tests then wait on the request count or on the screen's reference
 * count to know that a reply has been read. They cover row order and opening a group's lines,
 * malformed or partial replies, a failed transfer, and screens popped while their request is held
 * back. Such a screen must stay alive until the reply or failure arrives and then be freed.
 */
#include "info/convenience/FindBusDetailViewController.h"
#include "info/convenience/FindBusViewController.h"

#include "platform/views/AlertView.h"
#include "platform/views/Label.h"
#include "platform/navigation/NavigationController.h"
#include "platform/lists/TableView.h"
#include "platform/lists/TableViewCell.h"
#include "platform/core/SystemLog.h"
#include "support/HeldReply.h"
#include "support/ScreenFixture.h"
#include "support/TableViewTestAccess.h"
#include "support/UiDriver.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kGroups = QStringLiteral("/phone/vemo_service/type");
const QString kGroupsTarget = QStringLiteral("/phone/vemo_service/type?type=jcbs");
const QString kLines = QStringLiteral("/phone/vemo_service/jcbs");

class AirportBusTest : public ScreenFixture
{
protected:
    // Forwards to the fixture's push while keeping the caller's own screen type, so callers need
    // no cast.
    template <typename T>
    std::shared_ptr<T> open(std::shared_ptr<T> screen, const QString &title)
    {
        return push(screen, title);
    }

    // The reply is registered before the push so the screen's request finds it. The wait needs
    // both one request and a non-empty items list, so this helper only suits replies that yield at
    // least one entry. Other cases wait on requestEnded instead.
    std::shared_ptr<FindBusViewController> openGroups(const QByteArray &reply)
    {
        service().reply(kGroupsTarget, 200, reply);
        auto screen = open(std::make_shared<FindBusViewController>(), QStringLiteral("机场巴士查询"));
        EXPECT_TRUE(waitUntil([&] { return service().requestsTo(kGroups).size() == 1 && !screen->items.isEmpty(); }));
        return screen;
    }

    // The group id is set before the push because the lines request carries it in its query: "7"
    // becomes typeid=7. The helper returns once the screen is held only by the test and the stack.
    std::shared_ptr<FindBusDetailViewController> openLines(const QString &typeId, const QByteArray &reply)
    {
        service().reply(kLines, 200, reply);
        auto screen = std::make_shared<FindBusDetailViewController>();
        screen->setTypeids(typeId);
        open(screen, QStringLiteral("机场大巴"));
        EXPECT_TRUE(waitUntil([&] { return requestEnded(screen); }));
        return screen;
    }

    // The request of a shown screen has ended (its reply read) once it no longer holds the screen:
    // then only the test and the navigation stack do.
    template <typename T>
    static bool requestEnded(const std::shared_ptr<T> &screen)
    {
        // Any further holder, such as a request still in flight, raises the count above 2.
        return screen.use_count() == 2;
    }

    // Reads each row's text label in order. A null cell is recorded as a marker string, so the
    // list keeps the row count and a mismatch shows which row failed.
    static QStringList rowTexts(TableView *table, int section = 0)
    {
        QStringList texts;
        for (int row = 0; row < table->numberOfRowsInSection(section); ++row) {
            TableViewCell *cell = table->cellForRowAtIndexPath(IndexPath{section, row});
            texts.append(cell ? cell->textLabel()->text() : QStringLiteral("<not shown>"));
        }
        return texts;
    }

};

TEST_F(AirportBusTest, GroupsShowLastFirstAndOpenTheirLines)
{
    // The three typeids arrive as a plain string, a bare number and a string with a space and an
    // ampersand. This tests conversion to text and escaping in the later query.
    auto screen = openGroups(R"({"status":1,"xx":[{"name":"A","typeid":"11"},{"name":"B","typeid":12},)"
                             R"({"name":"C","typeid":"c 3&x"}]})");
    EXPECT_EQ(service().requestsTo(kGroups).first().target, kGroupsTarget.toUtf8());
    EXPECT_EQ(UiDriver::topTitle(), QStringLiteral("机场巴士查询"));
    TableView *table = screen->mainMenu();
    // Rows show in reverse reply order while typeids keeps reply order. With three groups, row r
    // maps to typeids[2 - r]: row 0 is C with "c 3&x", and row 2 is A with "11".
    EXPECT_EQ(rowTexts(table), (QStringList{u"C"_s, u"B"_s, u"A"_s}));
    EXPECT_EQ(table->cellForRowAtIndexPath(IndexPath{0, 0})->accessoryType(),
              TableViewCell::AccessoryType::DisclosureIndicator);
    EXPECT_EQ(screen->typeids, (QStringList{u"11"_s, u"12"_s, u"c 3&x"_s})) << "a number comes back in decimal";

    // Registered before the tap so the lines request made by the pushed detail screen finds a
    // reply.
    service().reply(kLines, 200, R"({"status":1,"xx":[{"line":"1号线","c":"每30分钟一班"}]})");
    TableViewTestAccess::tapRow(table, IndexPath{0, 0});
    auto detail = std::dynamic_pointer_cast<FindBusDetailViewController>(UiDriver::topScreen());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->title(), QStringLiteral("C"));
    EXPECT_EQ(detail->typeids(), QStringLiteral("c 3&x"));
    // Two requests in all: the one groups request and the one lines request.
    ASSERT_TRUE(service().waitForRequests(2));
    // The typeid is percent-encoded, the space as %20 and & as %26, so the ampersand cannot split
    // the query.
    EXPECT_EQ(service().requestsTo(kLines).first().target, QByteArray("/phone/vemo_service/jcbs?typeid=c%203%26x"));
    // The detail is pushed with an empty back title.
    EXPECT_EQ(UiDriver::backButtonText(), QString());

    // The last row is the first group.
    UiDriver::tapBack();
    ASSERT_TRUE(waitOnTop(screen));
    TableViewTestAccess::tapRow(table, IndexPath{0, 2});
    detail = std::dynamic_pointer_cast<FindBusDetailViewController>(UiDriver::topScreen());
    ASSERT_NE(detail, nullptr);
    EXPECT_EQ(detail->title(), QStringLiteral("A"));
    EXPECT_EQ(detail->typeids(), QStringLiteral("11"));
}

TEST_F(AirportBusTest, RepliesWithoutGroupsShowWhatTheyCan)
{
    struct Case
    {
        const char *what;
        QByteArray body;
        QStringList rows;
        QStringList typeids;
    };
    // Replies not taken as a success (status 0, no status, HTML, a top-level JSON array) show one
    // placeholder row and no typeids. Status 1 without a list shows no rows at all. In a list,
    // entries lacking name or typeid, with a null typeid, or that are not objects are skipped,
    // leaving only E with typeid 5. The status "1" as a string counts like 1.
    const Case cases[] = {
        {"status 0", R"({"status":0,"xx":[{"name":"A","typeid":"1"}]})", {u"无信息"_s}, {}},
        {"no status", R"({"xx":[{"name":"A","typeid":"1"}]})", {u"无信息"_s}, {}},
        {"an HTML page", "<html><body>502</body></html>", {u"无信息"_s}, {}},
        {"a JSON list", R"([{"name":"A","typeid":"1"}])", {u"无信息"_s}, {}},
        {"data without entries", R"({"status":1})", {}, {}},
        {"entries lacking a key",
         R"({"status":"1","xx":[{"name":"A"},{"typeid":"2"},{"name":"C","typeid":null},7,{"name":"E","typeid":"5"}]})",
         {u"E"_s}, {u"5"_s}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        service().reply(kGroupsTarget, 200, c.body);
        auto screen = open(std::make_shared<FindBusViewController>(), QStringLiteral("机场巴士查询"));
        // openGroups is not used here because it waits for items, which most cases never get.
        // Instead the test waits for the request and then for the screen to be released by it.
        ASSERT_TRUE(waitUntil([&] { return service().requestsTo(kGroups).size() == 1; }));
        ASSERT_TRUE(waitUntil([&] { return requestEnded(screen); }));
        EXPECT_EQ(rowTexts(screen->mainMenu()), c.rows);
        EXPECT_EQ(screen->typeids, c.typeids);
        // The placeholder row opens nothing.
        if (!c.rows.isEmpty()) {
            TableViewTestAccess::tapRow(screen->mainMenu(), IndexPath{0, 0});
            // Tapping pushes a detail only when there are typeids. With the placeholder row the
            // groups screen stays on top, so the comparison equals typeids.isEmpty().
            EXPECT_EQ(UiDriver::topScreen() == screen, c.typeids.isEmpty());
        }
        // Pops everything and drains posted events so the next case starts with only the root
        // shown; the requests are then cleared.
        host->navigation()->popToRootViewController(false);
        ASSERT_TRUE(waitForPostedEvents());
        service().clearRequests();
    }
}

TEST_F(AirportBusTest, AFailedTransferShowsTheAlertAndAnEmptyList)
{
    StandinReply dropped = StandinReply::json(R"({"status":1,"xx":[{"name":"A","typeid":"1"}]})");
    // With drop set, the transfer fails instead of delivering this body, so the screen gets no
    // data at all.
    dropped.drop = true;
    service().reply(kGroupsTarget, dropped);
    auto screen = open(std::make_shared<FindBusViewController>(), QStringLiteral("机场巴士查询"));
    ASSERT_TRUE(waitUntil([] { return UiDriver::visibleAlert() != nullptr; }, 10000));
    AlertView *alert = UiDriver::visibleAlert();
    EXPECT_EQ(alert->title(), QStringLiteral("提示！"));
    EXPECT_TRUE(alert->message().endsWith(QStringLiteral("\n请确保网络连接正确！")));
    // The failure alert offers a single button.
    EXPECT_EQ(alert->buttonTitles(), QStringList{u"OK"_s});
    EXPECT_EQ(screen->mainMenu()->numberOfRowsInSection(0), 0);
}

TEST_F(AirportBusTest, AGroupsScreenLeftMidRequestIsKeptUntilItsReplyAndFailure)
{
    // Runs once with a reply and once with a failed transfer. HeldReply keeps the answer back
    // until release, so the screen can be popped while its request is pending.
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "failure" : "reply");
        StandinReply reply = StandinReply::json(R"({"status":1,"xx":[{"name":"A","typeid":"1"}]})");
        reply.drop = fails;
        HeldReply held;
        service().handle(kGroupsTarget, held.handler(reply));
        SystemLog::Capture log;
        std::weak_ptr<FindBusViewController> left;
        {
            auto screen = open(std::make_shared<FindBusViewController>(), QStringLiteral("机场巴士查询"));
            left = screen;
            ASSERT_TRUE(service().waitForRequests(1));
            host->navigation()->popViewController(false);
        }
        ASSERT_TRUE(waitForPostedEvents());
        EXPECT_FALSE(left.expired()) << "the connection holds the screen it reports to";
        held.release();
        // Once released, the screen must be freed within ten seconds, whether a reply or a failure
        // came.
        ASSERT_TRUE(waitUntil([&] { return left.expired(); }, 10000));
        EXPECT_EQ(UiDriver::topScreen(), root);
        // The screen took its reply before it went, as one still shown would.
        EXPECT_EQ(log.contains(QStringLiteral("Title:A")), !fails);
        // A failure after the screen has gone still shows its alert.
        EXPECT_EQ(UiDriver::visibleAlert() != nullptr, fails);
        while (UiDriver::visibleAlert())
            UiDriver::tapAlertButton(0);
        service().clearRequests();
    }
}

TEST_F(AirportBusTest, LinesShowOneSectionPerLine)
{
    // Two lines give two sections, each headed by its line name with the description as its only
    // row.
    auto screen = openLines(QStringLiteral("7"), R"({"status":1,"xx":[{"line":"1号线","c":"市区—机场，每30分钟一班"},)"
                                                 R"({"line":"2号线","c":"火车站—机场"}]})");
    // The group id set on the screen is sent as the typeid query parameter.
    EXPECT_EQ(service().requestsTo(kLines).first().target, QByteArray("/phone/vemo_service/jcbs?typeid=7"));
    TableView *table = screen->mainMenu();
    // Tall rows with labels of up to 20 lines at 12 pixels let long descriptions wrap inside one
    // row.
    EXPECT_EQ(table->rowHeight(), 120);
    ASSERT_EQ(table->numberOfSections(), 2);
    EXPECT_EQ(screen->titleForHeaderInSection(table, 0), QStringLiteral("1号线"));
    EXPECT_EQ(screen->titleForHeaderInSection(table, 1), QStringLiteral("2号线"));
    EXPECT_EQ(rowTexts(table, 0), QStringList{u"市区—机场，每30分钟一班"_s});
    EXPECT_EQ(rowTexts(table, 1), QStringList{u"火车站—机场"_s});
    auto *cell = table->cellForRowAtIndexPath(IndexPath{0, 0});
    EXPECT_EQ(cell->textLabel()->numberOfLines(), 20);
    EXPECT_EQ(cell->textLabel()->font().pixelSize(), 12);
}

TEST_F(AirportBusTest, LinesWithoutDataOrKeys)
{
    struct Case
    {
        const char *what;
        QByteArray body;
        QStringList headers;
        QList<int> rows;
    };
    const Case cases[] = {
        {"status 0", R"({"status":0})", {u"无信息"_s}, {0}},
        {"not JSON", "oops", {u"无信息"_s}, {0}},
        {"data without entries", R"({"status":2,"xx":[]})", {}, {}},
        {"entries lacking a key", R"({"status":1,"xx":[{"c":"无名"},{"line":"甲"},{"line":3,"c":4}]})",
         {u"甲"_s, u"3"_s}, {0, 1}},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        auto screen = openLines(QStringLiteral("1"), c.body);
        // openLines already waited without stopping the case; this assertion ends the case on a
        // timeout.
        ASSERT_TRUE(waitUntil([&] { return requestEnded(screen); }));
        TableView *table = screen->mainMenu();
        QStringList headers;
        QList<int> rows;
        // Collects header and row count per section so the whole layout compares in two
        // expectations.
        for (int section = 0; section < table->numberOfSections(); ++section) {
            headers.append(screen->titleForHeaderInSection(table, section));
            rows.append(table->numberOfRowsInSection(section));
        }
        EXPECT_EQ(headers, c.headers);
        EXPECT_EQ(rows, c.rows);
        host->navigation()->popToRootViewController(false);
        ASSERT_TRUE(waitForPostedEvents());
    }
}

TEST_F(AirportBusTest, ALinesScreenLeftMidRequestTakesItsLateReplyAlone)
{
    // The lines screen counterpart of the groups case: a screen popped mid-request must survive
    // until its reply or failure and then be freed.
    for (const bool fails : {false, true}) {
        SCOPED_TRACE(fails ? "failure" : "reply");
        StandinReply reply = StandinReply::json(R"({"status":1,"xx":[{"line":"1号线","c":"文字"}]})");
        reply.drop = fails;
        HeldReply held;
        service().handle(kLines, held.handler(reply));
        std::weak_ptr<FindBusDetailViewController> left;
        {
            // Only this block holds the screen strongly, so after the pop only the pending request
            // can keep it.
            auto screen = std::make_shared<FindBusDetailViewController>();
            screen->setTypeids(QStringLiteral("1"));
            open(screen, QStringLiteral("机场大巴"));
            left = screen;
            ASSERT_TRUE(service().waitForRequests(1));
            host->navigation()->popViewController(false);
        }
        ASSERT_TRUE(waitForPostedEvents());
        EXPECT_FALSE(left.expired()) << "the request holds the screen its callbacks update";
        held.release();
        ASSERT_TRUE(waitUntil([&] { return left.expired(); }, 10000));
        EXPECT_EQ(UiDriver::topScreen(), root);
        // Only the failure raises an alert, even though the screen has already left the stack.
        EXPECT_EQ(UiDriver::visibleAlert() != nullptr, fails);
        if (fails) {
            EXPECT_EQ(UiDriver::visibleAlert()->title(), QStringLiteral("提示！"));
        }
        // Dismisses every alert so none carries into the next case.
        while (UiDriver::visibleAlert())
            UiDriver::tapAlertButton(0);
        service().clearRequests();
    }
}

} // namespace
