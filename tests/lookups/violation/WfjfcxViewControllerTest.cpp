#include "lookups/violation/WfjfcxViewController.h"

#include "lookups/violation/WfjfcxDetailViewController.h"
#include "platform/views/AlertView.h"
#include "platform/views/Button.h"
#include "platform/views/Label.h"
#include "platform/navigation/NavigationController.h"
#include "platform/lists/TableView.h"
#include "platform/lists/TableViewCell.h"
#include "platform/views/TextField.h"
#include "support/HeldReply.h"
#include "support/RegisteredCells.h"
#include "support/ScreenFixture.h"
#include "support/UiDriver.h"
#include "support/WaitUntil.h"

#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Path the code lookup is requested on; tests register replies on it and count the requests sent
// to it.
const QString kCodes = QStringLiteral("/phone/vemo/getWfdm");
// Captions in display order; rows() pairs them index by index with its values, so each values list
// passed must hold at least six entries.
const QStringList kCaptions{u"违法行为"_s, u"扣分分数"_s, u"罚款金额"_s, u"行政处罚"_s, u"处罚措施"_s, u"罚款备注"_s};

class WfjfcxViewControllerTest : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // Every test starts with the entry screen pushed, and entry holds it until releaseScreens.
        entry = push(std::make_shared<WfjfcxViewController>(), QStringLiteral("违法计分查询"));
    }

    void releaseScreens() override
    {
        // Results left mid-request live until their reply, whose failure alert shows then.
        host->navigation()->popToRootViewController(false);
        entry.reset();
        // Waits for those pending replies before dismissing, so an alert raised late is not left
        // for the next test.
        EXPECT_TRUE(waitUntilSettled());
        dismissAlerts();
    }

    // Types the text, taps "查询信息" and returns the result screen pushed.
    std::shared_ptr<WfjfcxDetailViewController> search(const QString &text)
    {
        entry->searchTextField()->setText(text);
        EXPECT_TRUE(UiDriver::tap(entry->searchBtn()));
        // Waits for the push instead of assuming it happens at once; the cast gives null if
        // anything other than a result screen ends up on top.
        EXPECT_TRUE(waitUntil([this] { return UiDriver::topScreen() != entry; }));
        return std::dynamic_pointer_cast<WfjfcxDetailViewController>(UiDriver::topScreen());
    }

    // Searches and waits for the reply to be shown.
    std::shared_ptr<WfjfcxDetailViewController> searchAndWait(const QString &text)
    {
        // Clearing recorded requests lets callers count only the request this search makes.
        service().clearRequests();
        auto result = search(text);
        EXPECT_NE(result, nullptr);
        // Polls the controller's own row count for section 0 rather than the table's.
        EXPECT_TRUE(waitUntil([&] { return result->numberOfRowsInSection(result->wfjfcxDetailTableView(), 0) == 6; }));
        return result;
    }

    // Section by section: the header, then the six rows.
    static QList<QStringList> shown(WfjfcxDetailViewController &result)
    {
        TableView *table = result.wfjfcxDetailTableView();
        QList<QStringList> sections;
        for (int s = 0; s < table->numberOfSections(); ++s) {
            // Each section's list starts with the header title, followed by one label text per
            // row.
            QStringList section{result.titleForHeaderInSection(table, s)};
            for (int row = 0; row < table->numberOfRowsInSection(s); ++row) {
                // Each row is scrolled to the top first because only rows in view have cells; a
                // row still without one is recorded as "<off screen>" so a mismatch shows where.
                table->setContentOffset(QPointF(0, table->rectForRowAtIndexPath(IndexPath{s, row}).top()));
                TableViewCell *cell = table->cellForRowAtIndexPath(IndexPath{s, row});
                section << (cell ? cell->textLabel()->text() : QStringLiteral("<off screen>"));
            }
            sections << section;
        }
        return sections;
    }

    static QStringList rows(const QString &code, const QStringList &values)
    {
        // For example, rows("1039", six values) gives seven strings: the code header, then each
        // caption joined to its value by a full-width colon.
        QStringList section{QStringLiteral("违法代码：") + code};
        for (int i = 0; i < kCaptions.size(); ++i)
            section << kCaptions[i] + QStringLiteral("：") + values[i];
        return section;
    }

    std::shared_ptr<WfjfcxViewController> entry;
};

TEST_F(WfjfcxViewControllerTest, EntryHasTheFieldAndTheScaledBlueButton)
{
    TextField *field = entry->searchTextField();
    ASSERT_NE(field, nullptr);
    EXPECT_EQ(field->objectName(), QStringLiteral("searchTextField"));
    EXPECT_TRUE(field->isVisible());
    Button *button = entry->searchBtn();
    ASSERT_NE(button, nullptr);
    // 40 + 240 + 40 makes 320, so the button sits centred with 40-point margins.
    EXPECT_EQ(button->geometry(), QRect(40, 180, 240, 30)); // a screen 320 points wide
    EXPECT_EQ(button->titleForState(Button::State::Normal), QStringLiteral("查询信息"));

    // The return key puts the keyboard away.
    field->becomeFirstResponder();
    // Waits for focus first so the Return key goes to the field.
    ASSERT_TRUE(waitUntil([field] { return field->isFirstResponder(); }));
    QTest::keyClick(field, Qt::Key_Return);
    EXPECT_FALSE(field->isFirstResponder());
}

TEST_F(WfjfcxViewControllerTest, TheSearchTextReachesTheServiceAsTyped)
{
    // Any request without a registered reply gets status 0, which still fills the result screen,
    // so searchAndWait returns.
    service().setFallback([](const StandinRequest &) { return StandinReply::json(R"({"status":0})"); });
    // An empty search still sends key= with nothing after it; reserved characters, spaces and
    // non-ASCII text are percent-escaped in the target, yet queryValue gives back the typed text
    // unchanged.
    const struct { QString typed; QByteArray target; } cases[] = {
        {QString(), "/phone/vemo/getWfdm?key="},
        {QStringLiteral("a&b #c+d=违"), "/phone/vemo/getWfdm?key=a%26b%20%23c%2Bd%3D%E8%BF%9D"},
        {QStringLiteral("1039"), "/phone/vemo/getWfdm?key=1039"},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.target.toStdString());
        auto result = searchAndWait(c.typed);
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(UiDriver::topTitle(), QStringLiteral("违法计分查询"));
        // The result screen keeps the entry's title and shows a back button with no text.
        EXPECT_TRUE(UiDriver::backButtonText().isEmpty());
        EXPECT_EQ(result->searchKey(), c.typed);
        const auto requests = service().requestsTo(kCodes);
        ASSERT_EQ(requests.size(), 1);
        EXPECT_EQ(requests[0].target, c.target);
        EXPECT_EQ(requests[0].queryValue("key"), c.typed);
        // Going back between cases keeps only one result screen on the stack at a time.
        ASSERT_TRUE(UiDriver::tapBack());
        ASSERT_TRUE(waitOnTop(entry));
    }
}

TEST_F(WfjfcxViewControllerTest, OneSectionPerCodeWithSixCaptionedRows)
{
    // Codes and amounts arrive as strings or as JSON numbers and show alike; the first entry has
    // no fkbz, which shows as 无.
    service().reply(kCodes, 200, R"({"status":1,"xx":[
        {"code":"1039","wfxw":"违停","kffs":3,"fkje":200,"xzcf":"罚款","cfcs":"拖移"},
        {"code":1302,"wfxw":"闯红灯","kffs":"6","fkje":"200","xzcf":"罚款","cfcs":"无","fkbz":"记6分"}]})");
    auto result = searchAndWait(QStringLiteral("违"));
    ASSERT_NE(result, nullptr);
    EXPECT_EQ(shown(*result), (QList<QStringList>{rows(u"1039"_s, {u"违停"_s, u"3"_s, u"200"_s, u"罚款"_s, u"拖移"_s, u"无"_s}),
                                                  rows(u"1302"_s, {u"闯红灯"_s, u"6"_s, u"200"_s, u"罚款"_s, u"无"_s, u"记6分"_s})}));
    TableView *table = result->wfjfcxDetailTableView();
    EXPECT_EQ(table->rowHeight(), 50);
    table->setContentOffset(QPointF(0, 0));
    TableViewCell *cell = table->cellForRowAtIndexPath(IndexPath{0, 0});
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->textLabel()->numberOfLines(), 20);
    EXPECT_EQ(cell->textLabel()->font().pixelSize(), 12);
    EXPECT_EQ(cell->selectionStyle(), TableViewCell::SelectionStyle::Gray);
    // Checks the cell against the class registered on the table, besides its fixed row height,
    // 20-line label and 12-pixel font.
    EXPECT_TRUE(madeByRegisteredClass(table, cell));
}

TEST_F(WfjfcxViewControllerTest, RepliesWithoutDataAndBadEntries)
{
    // Status 0 and unparseable bodies both give one placeholder section of 无信息; a missing or empty
    // list gives no sections; entries that are not objects are skipped, and missing, null or
    // non-string fields fall back to 无.
    const struct { const char *name; QByteArray body; QList<QStringList> sections; } cases[] = {
        {"status 0", R"({"status":0,"xx":[{"code":"1"}]})", {rows(u"无信息"_s, {u"无"_s, u"无"_s, u"无"_s, u"无"_s, u"无"_s, u"无"_s})}},
        {"not JSON", "<html>500</html>", {rows(u"无信息"_s, {u"无"_s, u"无"_s, u"无"_s, u"无"_s, u"无"_s, u"无"_s})}},
        {"no list", R"({"status":1})", {}},
        {"empty list", R"({"status":1,"xx":[]})", {}},
        {"codes without keys", R"({"status":1,"xx":[{"wfxw":"x"},7,{"code":[1],"kffs":null}]})",
         {rows(u"无"_s, {u"x"_s, u"无"_s, u"无"_s, u"无"_s, u"无"_s, u"无"_s}), rows(u"无"_s, {u"无"_s, u"无"_s, u"无"_s, u"无"_s, u"无"_s, u"无"_s})}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        service().reply(kCodes, 200, c.body);
        auto result = searchAndWait(QStringLiteral("x"));
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(shown(*result), c.sections);
        // None of these cases count as failures, so no alert appears.
        EXPECT_EQ(UiDriver::visibleAlert(), nullptr);
        ASSERT_TRUE(UiDriver::tapBack());
        ASSERT_TRUE(waitOnTop(entry));
    }
}

TEST_F(WfjfcxViewControllerTest, BeforeTheReplyAndAfterAFailureTheTableIsEmpty)
{
    // The body holds a valid list, but drop makes the request fail, so nothing from it is shown.
    StandinReply failure = StandinReply::json(R"({"status":1,"xx":[{"code":"1"}]})");
    failure.drop = true;
    // Holding the reply keeps the request pending, so the empty table can be checked before any
    // answer.
    HeldReply held;
    service().handle(kCodes, held.handler(failure));
    auto result = search(QStringLiteral("1"));
    ASSERT_NE(result, nullptr);
    TableView *table = result->wfjfcxDetailTableView();
    EXPECT_EQ(table->numberOfSections(), 0);
    held.releaseAll();
    ASSERT_TRUE(waitUntil([] { return UiDriver::visibleAlert() != nullptr; }));
    EXPECT_EQ(UiDriver::visibleAlert()->title(), QStringLiteral("提示！"));
    // Only the end of the message, the network hint, is checked.
    EXPECT_TRUE(UiDriver::visibleAlert()->message().endsWith(QStringLiteral("\n请确保网络连接正确！")));
    ASSERT_TRUE(UiDriver::tapAlertButton(QStringLiteral("OK")));
    EXPECT_EQ(table->numberOfSections(), 0);
    // Dismissing the alert does not send the request again.
    EXPECT_EQ(service().requestsTo(kCodes).size(), 1);
}

TEST_F(WfjfcxViewControllerTest, AResultLeftMidRequestLivesUntilItsReplyThenGoes)
{
    StandinReply late = StandinReply::json(R"({"status":1,"xx":[{"code":"1"}]})");
    StandinReply lateFailure = late;
    lateFailure.drop = true;
    // Runs once with a reply and once with a dropped one; both must free the abandoned screen.
    for (const StandinReply &reply : {late, lateFailure}) {
        SCOPED_TRACE(reply.drop ? "failure" : "reply");
        HeldReply held;
        service().handle(kCodes, held.handler(reply));
        // Only a weak reference is kept, so the test itself does not keep the screen alive.
        std::weak_ptr<WfjfcxDetailViewController> left = search(QStringLiteral("1"));
        ASSERT_FALSE(left.expired());
        // The request must reach the service before going back, so it is truly in flight.
        ASSERT_TRUE(held.waitForArrivals(1));
        ASSERT_TRUE(UiDriver::tapBack());
        // Lets deferred deletions run; the screen surviving them shows that the request holds it.
        ASSERT_TRUE(waitForPostedEvents());
        EXPECT_FALSE(left.expired()) << "the request holds the result until its reply";
        held.releaseAll();
        ASSERT_TRUE(waitUntil([&] { return left.expired(); }));
        // Only the failed request raises an alert, even though its screen is already gone.
        EXPECT_EQ(UiDriver::visibleAlert() != nullptr, reply.drop);
        // Clears every alert so the next round and releaseScreens start with none showing.
        while (UiDriver::visibleAlert())
            UiDriver::tapAlertButton(0);
    }
}

} // namespace
