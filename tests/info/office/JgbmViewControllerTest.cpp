#include "info/office/JgbmViewController.h"

#include "platform/views/AlertView.h"
#include "platform/views/Button.h"
#include "platform/views/Label.h"
#include "platform/lists/ListSelectionAlert.h"
#include "platform/navigation/NavigationController.h"
#include "platform/lists/TableView.h"
#include "platform/lists/TableViewCell.h"
#include "support/HeldReply.h"
#include "support/ScreenFixture.h"
#include "support/TableViewTestAccess.h"
#include "support/UiDriver.h"
#include "support/WaitUntil.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Every request the screen sends is recorded under this path; queries() keeps only what follows
// the '?', such as "aid=130&page=1".
const QString kDirectory = QStringLiteral("/phone/vemo_service/policephone");

// One office per page, named after its city and page, so a row says which reply it came from.
QByteArray page(const QString &city, const QString &page, const QJsonValue &pagetotal, int status = 1)
{
    // The reply carries one office under "xx"; status defaults to 1, and the "status 0" case
    // passes 0 to get a reply the screen treats as empty.
    QJsonObject reply{{u"status"_s, status},
                      {u"xx"_s, QJsonArray{QJsonObject{{u"name"_s, QString(city + QLatin1Char('-') + page)},
                                                    {u"zbdh"_s, u"0311-1"_s},
                                                    {u"address"_s, u"地址"_s}}}}};
    // An undefined pagetotal leaves the key out of the reply entirely, which is what the "no
    // pagetotal" case needs.
    if (!pagetotal.isUndefined())
        reply.insert(QStringLiteral("pagetotal"), pagetotal);
    return QJsonDocument(reply).toJson(QJsonDocument::Compact);
}

class JgbmViewControllerTest : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // Every city has three pages unless a test says otherwise.
        service().setFallback([](const StandinRequest &request) {
            // Any request without its own reply is answered here; aid and page are echoed from the
            // query, so a request for aid=131&page=2 yields one row named "131-2".
            return StandinReply::json(page(request.queryValue("aid"), request.queryValue("page"), QJsonValue(3)));
        });
    }

    void releaseScreens() override
    {
        screen.reset();
        host->navigation()->popToRootViewController(false);
    }

    void open()
    {
        screen = push(std::make_shared<JgbmViewController>(), QStringLiteral("交管部门联系方式"));
    }

    // Opens the screen and waits for its first page.
    void openWithFirstPage()
    {
        open();
        // Returns as soon as any row appears, whatever its text, so it also works for replies that
        // show only "无信息".
        ASSERT_TRUE(waitUntil([this] { return !rowTexts().isEmpty(); }));
    }

    TableView *table() const { return screen->jgbmTableView(); }
    Button *button(const char *name) const { return screen->view()->window()->findChild<Button *>(QLatin1String(name)); }
    QString pageLabel() const
    {
        return screen->view()->window()->findChild<Label *>(QStringLiteral("pageLabel"))->text();
    }
    // Whether "上一页" and "下一页" take a tap.
    std::pair<bool, bool> pageButtons() const
    {
        // The pair is (pageup, pagedown): for example, (false, true) means only "下一页" takes a tap.
        return {button("pageup")->isEnabled(), button("pagedown")->isEnabled()};
    }

    QStringList rowTexts() const
    {
        QStringList texts;
        for (int row = 0; row < table()->numberOfRowsInSection(0); ++row) {
            TableViewCell *cell = table()->cellForRowAtIndexPath(IndexPath{0, row});
            // A row with no materialised cell still gets an entry, so the list length always
            // equals numberOfRowsInSection(0).
            texts << (cell ? cell->textLabel()->text() : QStringLiteral("<off screen>"));
        }
        return texts;
    }
    // The first line of each row: "名称：<city>-<page>".
    QStringList names() const
    {
        QStringList list;
        for (const QString &text : rowTexts())
            list << text.section(QLatin1Char('\n'), 0, 0).remove(QStringLiteral("名称："));
        return list;
    }

    QStringList queries()
    {
        QStringList list;
        for (const StandinRequest &request : service().requestsTo(kDirectory))
            list << QString::fromUtf8(request.target.mid(request.target.indexOf('?') + 1));
        return list;
    }

    // Taps a page button and waits for the page it asks for to be shown.
    void turn(const char *name, const QString &expectedQuery)
    {
        // Without clearing first, queries() would also list the requests that earlier steps sent.
        service().clearRequests();
        ASSERT_TRUE(UiDriver::tap(button(name)));
        EXPECT_TRUE(rowTexts().isEmpty()); // emptied at once
        // Each fallback page holds exactly one office, so one row means the requested page has
        // arrived.
        ASSERT_TRUE(waitUntil([&] { return rowTexts().size() == 1; }));
        EXPECT_EQ(queries(), QStringList{expectedQuery});
    }

    std::shared_ptr<JgbmViewController> screen;
};

TEST_F(JgbmViewControllerTest, OpensOnPageOneOfTheDefaultCityWithFourLineRows)
{
    // The held reply lets the test check the screen before any answer arrives. It also carries a
    // real four-field office, so the row format can be checked.
    HeldReply firstPage;
    service().handle(kDirectory, firstPage.handler(StandinReply::json(R"({"status":1,"pagetotal":3,"xx":[
        {"name":"石家庄交警支队","zbdh":"0311-12345678","address":"中华大街1号"},{"name":"A","zbdh":"B","address":"C"}]})")));
    open();
    Button *city = screen->cityBtn();
    ASSERT_NE(city, nullptr);
    // The default city is 石家庄, and its requests use aid=130.
    EXPECT_EQ(city->titleForState(Button::State::Normal), QStringLiteral("石家庄"));
    EXPECT_EQ(city->geometry(), QRect(110, 0, 100, 25));
    EXPECT_EQ(button("pageup")->geometry(), QRect(0, 0, 100, 30));
    EXPECT_EQ(button("pagedown")->geometry(), QRect(220, 0, 100, 30));
    EXPECT_EQ(button("pageup")->titleForState(Button::State::Normal), QStringLiteral("上一页"));
    EXPECT_EQ(button("pagedown")->titleForState(Button::State::Normal), QStringLiteral("下一页"));
    // Before the first reply: no rows, page 1 and neither step.
    EXPECT_TRUE(rowTexts().isEmpty());
    EXPECT_EQ(pageLabel(), QStringLiteral("1"));
    EXPECT_EQ(pageButtons(), std::make_pair(false, false));
    firstPage.releaseAll();

    ASSERT_TRUE(waitUntil([this] { return rowTexts().size() == 2; }));
    EXPECT_EQ(queries(), QStringList{u"aid=130&page=1"_s});
    // Each row has four parts: name, zbdh shown as 值班电话, address, and a trailing newline.
    EXPECT_EQ(rowTexts(), (QStringList{u"名称：石家庄交警支队\n值班电话：0311-12345678\n地址：中华大街1号\n"_s,
                                       u"名称：A\n值班电话：B\n地址：C\n"_s}));
    EXPECT_EQ(table()->rowHeight(), 60);
    TableViewCell *cell = table()->cellForRowAtIndexPath(IndexPath{0, 0});
    EXPECT_EQ(cell->textLabel()->numberOfLines(), 20);
    EXPECT_EQ(cell->textLabel()->font().pixelSize(), 12);
    // On page 1 of 3, only the next step is allowed.
    EXPECT_EQ(pageButtons(), std::make_pair(false, true));

    // A tap only highlights the row.
    TableViewTestAccess::tapRow(table(), IndexPath{0, 1});
    ASSERT_TRUE(waitForPostedEvents());
    EXPECT_EQ(UiDriver::topScreen(), screen);
    EXPECT_EQ(table()->indexPathForSelectedRow(), (IndexPath{0, 1}));
}

TEST_F(JgbmViewControllerTest, PageButtonsStepWithinOneAndThePagetotal)
{
    openWithFirstPage();
    turn("pagedown", QStringLiteral("aid=130&page=2"));
    EXPECT_EQ(pageLabel(), QStringLiteral("2"));
    EXPECT_EQ(pageButtons(), std::make_pair(true, true));
    turn("pagedown", QStringLiteral("aid=130&page=3"));
    EXPECT_EQ(names(), QStringList{u"130-3"_s});
    EXPECT_EQ(pageButtons(), std::make_pair(true, false));
    turn("pageup", QStringLiteral("aid=130&page=2"));
    turn("pageup", QStringLiteral("aid=130&page=1"));
    EXPECT_EQ(pageButtons(), std::make_pair(false, true));
    // A disabled button refuses the tap, so the page stays at 1.
    EXPECT_FALSE(UiDriver::tap(button("pageup")));

    // Called past the bounds, the steps hold the page and reload it.
    service().clearRequests();
    // Calling pageup directly at page 1 keeps the page at 1 but still sends a request for it.
    screen->pageup();
    ASSERT_TRUE(waitUntil([this] { return rowTexts().size() == 1; }));
    EXPECT_EQ(queries(), QStringList{u"aid=130&page=1"_s});
}

TEST_F(JgbmViewControllerTest, ANewCityIsAskedForAtThePageShownAndCancelReloadsTheDefault)
{
    openWithFirstPage();
    turn("pagedown", QStringLiteral("aid=130&page=2"));
    turn("pagedown", QStringLiteral("aid=130&page=3"));

    service().clearRequests();
    // The new city's reply reports a pagetotal of 1, which is below the page already shown (3).
    service().reply(kDirectory + QStringLiteral("?aid=131&page=3"), 200, page(u"131"_s, u"3"_s, QJsonValue(1)));
    ASSERT_TRUE(UiDriver::tap(screen->cityBtn()));
    ListSelectionAlert *picker = UiDriver::visiblePicker();
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(picker->title(), QStringLiteral("Choose an option..."));
    EXPECT_EQ(screen->alert(), picker);
    // Picker row 1 is 唐山 (aid=131). The page number is kept, so the request asks for page 3.
    ASSERT_TRUE(UiDriver::chooseRow(1));
    EXPECT_EQ(screen->cityBtn()->titleForState(Button::State::Normal), QStringLiteral("唐山"));
    ASSERT_TRUE(waitUntil([this] { return names() == QStringList{u"131-3"_s}; }));
    EXPECT_EQ(queries(), QStringList{u"aid=131&page=3"_s});
    EXPECT_EQ(pageLabel(), QStringLiteral("3"));
    // Beyond the new total: no step on, and back page by page.
    EXPECT_EQ(pageButtons(), std::make_pair(true, false));
    turn("pageup", QStringLiteral("aid=131&page=2"));
    EXPECT_EQ(pageButtons(), std::make_pair(true, true));

    service().clearRequests();
    ASSERT_TRUE(UiDriver::tap(screen->cityBtn()));
    // Cancelling the picker returns to the default city at the current page (2), not to 唐山.
    ASSERT_TRUE(UiDriver::cancelPicker());
    EXPECT_EQ(screen->cityBtn()->titleForState(Button::State::Normal), QStringLiteral("石家庄"));
    ASSERT_TRUE(waitUntil([this] { return names() == QStringList{u"130-2"_s}; }));
    EXPECT_EQ(queries(), QStringList{u"aid=130&page=2"_s});

    // The last city of the picker.
    service().clearRequests();
    ASSERT_TRUE(UiDriver::tap(screen->cityBtn()));
    // Row 10 is 衡水, which is sent as aid=140.
    ASSERT_TRUE(UiDriver::chooseRow(10));
    ASSERT_TRUE(waitUntil([this] { return names() == QStringList{u"140-2"_s}; }));
    EXPECT_EQ(screen->cityBtn()->titleForState(Button::State::Normal), QStringLiteral("衡水"));
}

TEST_F(JgbmViewControllerTest, PagetotalIsTakenFromEveryReplyAndKeptAfterAFailure)
{
    struct Case
    {
        const char *name;
        QByteArray body;
        QStringList rows;
        bool next;
    };
    // Each case opens a fresh screen on one crafted reply and expects page 1. A status of 0 shows
    // "无信息", but its pagetotal still enables the next step. A text pagetotal of "2" counts as a
    // number, while "abc" or a missing key leaves no next page. A non-JSON body shows "无信息". Of
    // the three offices in the last case, "junk" yields no row, a missing name shows "无", and the
    // numeric name 5 shows "5".
    const Case cases[] = {
        {"status 0 with pagetotal 3", page(u"130"_s, u"1"_s, QJsonValue(3), 0), {u"无信息"_s}, true},
        {"pagetotal as text", page(u"130"_s, u"1"_s, QJsonValue(QStringLiteral("2"))), {u"130-1"_s}, true},
        {"pagetotal not a number", page(u"130"_s, u"1"_s, QJsonValue(QStringLiteral("abc"))), {u"130-1"_s}, false},
        {"no pagetotal", page(u"130"_s, u"1"_s, QJsonValue(QJsonValue::Undefined)), {u"130-1"_s}, false},
        {"not JSON", "<html>busy</html>", {u"无信息"_s}, false},
        {"offices without fields", R"({"status":1,"pagetotal":2,"xx":[{},"junk",{"name":5}]})",
         {u"无"_s, u"5"_s}, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        service().reply(kDirectory + QStringLiteral("?aid=130&page=1"), 200, c.body);
        openWithFirstPage();
        ASSERT_TRUE(waitUntil([&] { return names() == c.rows; }));
        EXPECT_EQ(pageButtons(), std::make_pair(false, c.next));
        EXPECT_EQ(pageLabel(), QStringLiteral("1"));
        // The screen is popped and released so the next case's openWithFirstPage() pushes a new
        // one.
        host->navigation()->popViewController(false);
        screen.reset();
    }
    // Fields given as nullopt are shown as "无", while the phone number still fills its own line.
    EXPECT_EQ(JgbmViewController::rowText(std::nullopt, QStringLiteral("B"), std::nullopt),
              QStringLiteral("名称：无\n值班电话：B\n地址：无\n"));

    // A failed transfer leaves the rows empty and the total as it was.
    service().clearReplies();
    service().reply(kDirectory + QStringLiteral("?aid=130&page=1"), 200, page(u"130"_s, u"1"_s, QJsonValue(3)));
    // The dropped reply carries a pagetotal of 9 that never arrives; the checks below show the
    // screen keeps the total of 3 from page 1.
    StandinReply dropped = StandinReply::json(page(u"130"_s, u"2"_s, QJsonValue(9)));
    dropped.drop = true;
    service().reply(kDirectory + QStringLiteral("?aid=130&page=2"), dropped);
    openWithFirstPage();
    ASSERT_TRUE(UiDriver::tap(button("pagedown")));
    ASSERT_TRUE(waitUntil([] { return UiDriver::visibleAlert() != nullptr; }));
    EXPECT_EQ(UiDriver::visibleAlert()->title(), QStringLiteral("提示！"));
    ASSERT_TRUE(UiDriver::tapAlertButton(QStringLiteral("OK")));
    EXPECT_TRUE(rowTexts().isEmpty());
    EXPECT_EQ(pageLabel(), QStringLiteral("2"));
    // Both steps stay enabled because page 2 is still inside the kept total of 3.
    EXPECT_EQ(pageButtons(), std::make_pair(true, true));
    EXPECT_EQ(screen->pageCursor().pageTotal(), QJsonValue(3));
}

TEST_F(JgbmViewControllerTest, EveryReplyIsAppendedInTheOrderOfArrival)
{
    openWithFirstPage();
    HeldReply earlier;
    // The request for 唐山 is held, while the cancel back to 石家庄 is answered by the fallback at
    // once. The held reply arrives second, and its row is added after the first one instead of
    // replacing it.
    service().handle(kDirectory + QStringLiteral("?aid=131&page=1"), earlier.handler(StandinReply::json(page(u"131"_s, u"1"_s, QJsonValue(3)))));
    ASSERT_TRUE(UiDriver::tap(screen->cityBtn()));
    ASSERT_TRUE(UiDriver::chooseRow(1));
    ASSERT_TRUE(UiDriver::tap(screen->cityBtn()));
    ASSERT_TRUE(UiDriver::cancelPicker());
    // The later request answers first; the earlier one only then.
    ASSERT_TRUE(waitUntil([this] { return names().size() == 1; }));
    ASSERT_TRUE(earlier.waitForArrivals(1));
    earlier.releaseAll();
    ASSERT_TRUE(waitUntil([this] { return names().size() == 2; }));
    EXPECT_EQ(names(), (QStringList{u"130-1"_s, u"131-1"_s}));
}

TEST_F(JgbmViewControllerTest, AScreenLeftMidRequestLivesUntilItsReplyThenGoes)
{
    StandinReply late = StandinReply::json(page(u"130"_s, u"1"_s, QJsonValue(3)));
    StandinReply lateFailure = late;
    lateFailure.drop = true;
    // The same check runs for a successful reply and a dropped one. While its request is held, the
    // popped screen stays alive, as the weak pointer shows, and it expires only after the reply is
    // released. A dropped reply still raises an alert after the screen has gone, and the loop
    // dismisses it.
    for (const StandinReply &reply : {late, lateFailure}) {
        SCOPED_TRACE(reply.drop ? "failure" : "reply");
        HeldReply held;
        service().handle(kDirectory, held.handler(reply));
        open();
        ASSERT_TRUE(held.waitForArrivals(1));
        std::weak_ptr<JgbmViewController> left = screen;
        host->navigation()->popViewController(false);
        screen.reset();
        EXPECT_FALSE(left.expired());
        held.releaseAll();
        ASSERT_TRUE(waitUntil([&] { return left.expired(); }));
        EXPECT_EQ(UiDriver::visibleAlert() != nullptr, reply.drop);
        while (UiDriver::visibleAlert())
            UiDriver::tapAlertButton(0);
    }
}

} // namespace
