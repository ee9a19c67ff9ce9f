/*
 * Tests the category screen and its article screen against a scripted service: categories come
 * from getCategory with catid 37, and each category's articles come from the content path with
 * that category's catid. open only pushes a screen under a title. openArticles pushes an article
 * screen set up with a catid without going through the category list. tapRow reports the screen a
 * tap pushed and pops it again at once, so several rows of one list can be tried in turn. The
 * tests cover late and failed transfers as well as bodies with missing or malformed entries.
 */
#include "info/office/BsznViewController.h"

#include "common/ui/WebPageViewController.h"
#include "info/office/BsznDetailViewController.h"
#include "platform/views/AlertView.h"
#include "platform/views/Label.h"
#include "platform/navigation/NavigationController.h"
#include "platform/core/SystemLog.h"
#include "platform/lists/TableView.h"
#include "platform/lists/TableViewCell.h"
#include "support/HeldReply.h"
#include "support/RegisteredCells.h"
#include "support/ScreenFixture.h"
#include "support/TableViewTestAccess.h"
#include "support/UiDriver.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kCategories = QStringLiteral("/phone/vemo/getCategory?catid=37");

class BsznViewControllerTest : public ScreenFixture
{
protected:
    template <typename T>
    std::shared_ptr<T> open(std::shared_ptr<T> screen, const QString &title)
    {
        return push(screen, title);
    }

    std::shared_ptr<BsznDetailViewController> openArticles(const QString &catid)
    {
        auto articles = std::make_shared<BsznDetailViewController>();
        articles->setCatid(catid);
        return open(articles, QStringLiteral("文章"));
    }

    static QStringList rowTexts(TableView *table)
    {
        QStringList texts;
        for (int row = 0; row < table->numberOfRowsInSection(0); ++row) {
            TableViewCell *cell = table->cellForRowAtIndexPath(IndexPath{0, row});
            // Rows without a cell get a placeholder, so the result keeps one entry per row.
            texts << (cell ? cell->textLabel()->text() : QStringLiteral("<off screen>"));
        }
        return texts;
    }

    // Taps a row; the screen it pushed, if any (popped again).
    std::shared_ptr<Screen> tapRow(TableView *table, int row)
    {
        const auto before = UiDriver::topScreen();
        TableViewTestAccess::tapRow(table, IndexPath{0, row});
        // Lets the push a tap posts happen before the top screen is compared.
        EXPECT_TRUE(waitForPostedEvents());
        const auto top = UiDriver::topScreen();
        if (top == before)
            return nullptr;
        // Pops without animation so the next tap starts from the same list.
        host->navigation()->popViewController(false);
        return top;
    }

};

TEST_F(BsznViewControllerTest, ACategoryOpensItsArticlesAskedAndOpenedWithItsCatid)
{
    // One catid is a number and one a string; both are accepted as catids.
    service().reply(kCategories, 200,
                    R"({"status":1,"xx":[{"catid":52,"catname":"机动车登记"},{"catid":"53","catname":"驾驶证"}]})");
    service().reply(QStringLiteral("/phone/vemo/content?catid=52"), 200, R"({"status":1,"news":[
        {"id":7,"title":"注册登记","inputtime":"2014-05-01","desc":"所需材料"},
        {"id":"8","title":"转移登记","inputtime":"2014-05-02","desc":"办理流程"}]})");
    SystemLog::Capture log;
    auto categories = open(std::make_shared<BsznViewController>(), QStringLiteral("办事指南"));
    ASSERT_TRUE(waitUntil([&] { return categories->mainMenu()->numberOfRowsInSection(0) == 2; }));
    EXPECT_EQ(rowTexts(categories->mainMenu()), (QStringList{u"机动车登记"_s, u"驾驶证"_s}));
    EXPECT_EQ(categories->mainMenu()->cellForRowAtIndexPath(IndexPath{0, 0})->accessoryType(),
              TableViewCell::AccessoryType::DisclosureIndicator);
    EXPECT_TRUE(madeByRegisteredClass(categories->mainMenu(), categories->mainMenu()->cellForRowAtIndexPath(IndexPath{0, 0})));
    EXPECT_TRUE(log.contains(QStringLiteral("Title:机动车登记")));

    TableViewTestAccess::tapRow(categories->mainMenu(), IndexPath{0, 0});
    ASSERT_TRUE(waitUntil([] { return UiDriver::topTitle() == QStringLiteral("机动车登记"); }));
    auto articles = std::dynamic_pointer_cast<BsznDetailViewController>(UiDriver::topScreen());
    ASSERT_NE(articles, nullptr);
    // The numeric catid 52 reaches the article screen as the string 52.
    EXPECT_EQ(articles->catid(), QStringLiteral("52"));
    EXPECT_TRUE(UiDriver::backButtonText().isEmpty());
    ASSERT_TRUE(waitUntil([&] { return articles->mainMenu()->numberOfRowsInSection(0) == 2; }));
    // The first content request carries the category's catid and no other query.
    EXPECT_EQ(service().requestsTo(QStringLiteral("/phone/vemo/content")).first().target,
              QByteArray("/phone/vemo/content?catid=52"));
    // Each article row joins title, input time and description with newlines.
    EXPECT_EQ(rowTexts(articles->mainMenu()),
              (QStringList{u"注册登记\n2014-05-01\n所需材料"_s, u"转移登记\n2014-05-02\n办理流程"_s}));

    // Each article opens a web page titled with its row's text and addressed by the category's
    // catid and the article's id.
    const struct { int row; QString title; QString url; } pages[] = {
        {0, QStringLiteral("注册登记\n2014-05-01\n所需材料"), url(QStringLiteral("/phone/vemo/show?catid=52&id=7"))},
        {1, QStringLiteral("转移登记\n2014-05-02\n办理流程"), url(QStringLiteral("/phone/vemo/show?catid=52&id=8"))},
    };
    for (const auto &p : pages) {
        SCOPED_TRACE(p.row);
        auto page = std::dynamic_pointer_cast<WebPageViewController>(tapRow(articles->mainMenu(), p.row));
        ASSERT_NE(page, nullptr);
        EXPECT_EQ(page->title(), p.title);
        EXPECT_EQ(page->url(), p.url);
        // The row that was opened stays highlighted.
        EXPECT_EQ(articles->mainMenu()->indexPathForSelectedRow(), (IndexPath{0, p.row}));
    }
}

TEST_F(BsznViewControllerTest, RepliesWithoutDataShowOneRowThatOpensNothing)
{
    // Status 0, a missing status or a body that is not JSON each give one no-data row; status 1
    // with an empty list, or without the list the screen reads, gives none.
    const struct { const char *body; QStringList rows; } cases[] = {
        {R"({"status":0,"xx":[{"catid":1,"catname":"a"}]})", {u"无信息"_s}},
        {R"({"xx":[{"catid":1,"catname":"a"}]})", {u"无信息"_s}},
        {"<html><body>500</body></html>", {u"无信息"_s}},
        {R"({"status":1,"xx":[]})", {}},
        {R"({"status":1,"news":[]})", {}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.body);
        service().reply(kCategories, 200, c.body);
        // The article screen gets the same body with its list renamed to news, so each case checks
        // both screens.
        service().reply(QStringLiteral("/phone/vemo/content?catid=9"), 200,
                        QByteArray(c.body).replace("\"xx\"", "\"news\""));
        auto categories = open(std::make_shared<BsznViewController>(), QStringLiteral("办事指南"));
        auto articles = openArticles(QStringLiteral("9"));
        // Both screens' requests must have arrived before the lists are read.
        ASSERT_TRUE(waitUntil([&] { return service().requests().size() == 2; }));
        ASSERT_TRUE(waitUntilSettled());
        for (TableView *table : {categories->mainMenu(), articles->mainMenu()}) {
            EXPECT_EQ(rowTexts(table), c.rows);
            if (!c.rows.isEmpty()) {
                EXPECT_EQ(tapRow(table, 0), nullptr);
            }
        }
        EXPECT_EQ(UiDriver::visibleAlert(), nullptr);
        host->navigation()->popToRootViewController(false);
        service().clearRequests();
    }
}

TEST_F(BsznViewControllerTest, EntriesWithoutNamesOrIdsKeepTheListsPaired)
{
    service().reply(kCategories, 200,
                    R"({"status":1,"xx":[{"catid":5},7,{"catname":"无编号"},{"catname":"有编号","catid":6}]})");
    service().reply(QStringLiteral("/phone/vemo/content?catid=5"), 200,
                    R"({"status":1,"news":[{"title":"无编号"},"junk",{"id":3}]})");
    auto categories = open(std::make_shared<BsznViewController>(), QStringLiteral("办事指南"));
    ASSERT_TRUE(waitUntil([&] { return categories->mainMenu()->numberOfRowsInSection(0) == 3; }));
    EXPECT_EQ(rowTexts(categories->mainMenu()), (QStringList{u""_s, u"无编号"_s, u"有编号"_s}));
    // The row without a catid opens nothing, while the next one opens the article screen for catid
    // 6.
    EXPECT_EQ(tapRow(categories->mainMenu(), 1), nullptr);
    auto sixth = std::dynamic_pointer_cast<BsznDetailViewController>(tapRow(categories->mainMenu(), 2));
    ASSERT_NE(sixth, nullptr);
    EXPECT_EQ(sixth->catid(), QStringLiteral("6"));

    auto articles = openArticles(QStringLiteral("5"));
    ASSERT_TRUE(waitUntil([&] { return articles->mainMenu()->numberOfRowsInSection(0) == 2; }));
    // The junk string is dropped; a missing title, time or description becomes an empty line in
    // the row text.
    EXPECT_EQ(rowTexts(articles->mainMenu()), (QStringList{u"无编号\n\n"_s, u"\n\n"_s}));
    EXPECT_EQ(tapRow(articles->mainMenu(), 0), nullptr);
    auto page = std::dynamic_pointer_cast<WebPageViewController>(tapRow(articles->mainMenu(), 1));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->url(), url(QStringLiteral("/phone/vemo/show?catid=5&id=3")));
}

TEST_F(BsznViewControllerTest, AFailedTransferShowsTheAlertAndLeavesTheListEmpty)
{
    StandinReply dropped = StandinReply::json(R"({"status":1,"xx":[{"catid":1,"catname":"a"}]})");
    dropped.drop = true;
    // Both screens' requests are answered with a dropped transfer.
    service().reply(QStringLiteral("/phone/vemo/getCategory"), dropped);
    service().reply(QStringLiteral("/phone/vemo/content"), dropped);
    auto categories = open(std::make_shared<BsznViewController>(), QStringLiteral("办事指南"));
    auto articles = openArticles(QStringLiteral("38"));
    // One alert for each screen, each dismissed with its OK button.
    for (int shown = 0; shown < 2; ++shown) {
        ASSERT_TRUE(waitUntil([] { return UiDriver::visibleAlert() != nullptr; }));
        EXPECT_EQ(UiDriver::visibleAlert()->title(), QStringLiteral("提示！"));
        EXPECT_TRUE(UiDriver::visibleAlert()->message().endsWith(QStringLiteral("\n请确保网络连接正确！")));
        ASSERT_TRUE(UiDriver::tapAlertButton(QStringLiteral("OK")));
        ASSERT_TRUE(waitForPostedEvents());
    }
    EXPECT_EQ(categories->mainMenu()->numberOfRowsInSection(0), 0);
    EXPECT_EQ(articles->mainMenu()->numberOfRowsInSection(0), 0);
    // Two requests in all: neither screen asks again after failing.
    EXPECT_EQ(service().requests().size(), 2); // nothing retried
}

TEST_F(BsznViewControllerTest, AScreenLeftMidRequestLivesUntilItsReplyThenGoes)
{
    StandinReply late = StandinReply::json(R"({"status":1,"xx":[{"catid":1,"catname":"a"}],"news":[{"id":1}]})");
    StandinReply lateFailure = late;
    lateFailure.drop = true;
    // One body serves both screens, since it carries both the category list and the article list.
    const struct { const char *name; StandinReply reply; bool alert; } cases[] = {
        {"reply", late, false},
        {"failure", lateFailure, true},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        HeldReply held;
        service().handle(QStringLiteral("/phone/vemo/getCategory"), held.handler(c.reply));
        service().handle(QStringLiteral("/phone/vemo/content"), held.handler(c.reply));
        std::weak_ptr<Screen> categories = open(std::make_shared<BsznViewController>(), QStringLiteral("办事指南"));
        std::weak_ptr<Screen> articles = openArticles(QStringLiteral("1"));
        // Both requests are held, so popping leaves each screen alive until its reply comes.
        ASSERT_TRUE(held.waitForArrivals(2));
        host->navigation()->popToRootViewController(false);
        EXPECT_FALSE(categories.expired());
        EXPECT_FALSE(articles.expired());
        held.releaseAll();
        // Releasing the replies lets both screens go.
        ASSERT_TRUE(waitUntil([&] { return categories.expired() && articles.expired(); }));
        // A late failure still shows its alert, over whatever is shown.
        EXPECT_EQ(UiDriver::visibleAlert() != nullptr, c.alert);
        while (UiDriver::visibleAlert())
            UiDriver::tapAlertButton(0);
    }
}

} // namespace
