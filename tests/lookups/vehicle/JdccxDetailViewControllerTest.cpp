/*
 * Checks the vehicle lookup result screen, which is opened with JdccxDetail entries, posts a
 * signed form to kPath on the api host and fills its table from the JSON reply. openWith registers
 * the reply before openResult creates and pushes the screen, because the screen sends its query
 * once opened. waitForReply then waits for that one request and for the UI to settle. Sections 0
 * to 4 hold the registration rows titled kBasicTitles, and each later section holds one violation
 * record. Looped cases clear the recorded requests and pop the screen, so each case counts only
 * its own request and opens over the root.
 */
#include "lookups/LookupScreenFixture.h"

#include "lookups/vehicle/JdccxDetailViewController.h"
#include "lookups/vehicle/JdccxQuery.h"
#include "platform/views/AlertView.h"
#include "platform/views/Label.h"
#include "platform/navigation/NavigationController.h"
#include "platform/lists/TableView.h"
#include "platform/lists/TableViewCell.h"
#include "support/HeldReply.h"
#include "support/TableViewTestAccess.h"
#include "support/UiDriver.h"
#include "support/WaitUntil.h"

#include <QDateTime>
#include <QRegularExpression>
#include <QUrlQuery>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kPath = QStringLiteral("/phone/vemo/srhJdc");
const QStringList kBasicTitles = {u"车牌号码"_s, u"车辆类型"_s, u"车身颜色"_s, u"车辆状态"_s, u"有效期至"_s};
// The five rows the registration part shows when the reply carries no data.
const QStringList kFiveNone = {u"无"_s, u"无"_s, u"无"_s, u"无"_s, u"无"_s};

class JdccxDetailViewControllerTest : public LookupScreenFixture
{
protected:
    void TearDown() override
    {
        screen.reset();
        LookupScreenFixture::TearDown();
    }

    // Opens the result for the given entries with the reply the service will give.
    void openWith(const QByteArray &body, const JdccxDetail &entries = defaultEntries())
    {
        // The reply has to be in place before the screen opens, since opening sends the query.
        api->reply(kPath, 200, body);
        openResult(entries);
    }

    void openResult(const JdccxDetail &entries)
    {
        screen = std::make_shared<JdccxDetailViewController>();
        screen->setJdccxDetail(entries);
        open(screen, QStringLiteral("机动车查询"));
    }

    bool waitForReply()
    {
        // True only when one request has arrived and the UI has then settled within the waits.
        return api->waitForRequests(1) && waitUntilSettled();
    }

    static JdccxDetail defaultEntries()
    {
        // The parts are joined in this order in the query text: province and city, plate, vehicle
        // type, code.
        return {QStringLiteral("冀"), QStringLiteral("A"), QStringLiteral("12345"), QStringLiteral("小型汽车"),
                QStringLiteral("3456")};
    }

    TableView *table() const { return screen->jdccxTableView(); }

    QStringList basicRows() const
    {
        QStringList rows;
        // Reads row 0 of at most the first five sections; an empty table gives an empty list.
        for (int s = 0; s < 5 && s < table()->numberOfSections(); ++s)
            rows.append(rowText(table(), s, 0));
        return rows;
    }

    std::shared_ptr<JdccxDetailViewController> screen;
};

} // namespace

TEST_F(JdccxDetailViewControllerTest, PostsTheSignedFormToThePort8001Host)
{
    // The entries carry spaces at their ends, a space plus "&" and "=" inside the plate, and
    // "%41\n" as code. The body shows the ends trimmed, the inside kept, "%41" decoded to "A", and
    // "&" and "=" escaped in the form.
    openWith(R"({"status":0})", {QStringLiteral(" 冀"), QStringLiteral("A "), QStringLiteral(" 12 3&=4 "),
                                  QStringLiteral("小型汽车"), QStringLiteral("%41\n")});
    ASSERT_TRUE(api->waitForRequests(1));
    const StandinRequest request = api->requests().first();
    EXPECT_EQ(request.method, "POST");
    EXPECT_EQ(request.target, "/phone/vemo/srhJdc?f=ios");
    EXPECT_EQ(request.header("Content-Type"), "application/x-www-form-urlencoded; charset=utf-8");

    // Capture 1 is the signed time and capture 2 the 31-digit sign; the part between them is the
    // percent-encoded UTF-8 of the text rebuilt below.
    static const QRegularExpression form(QStringLiteral(
        "^hphminfo=(-?[0-9]+)_%E5%86%80A12%203%26%3D4_%E5%B0%8F%E5%9E%8B%E6%B1%BD%E8%BD%A6_A&sign=([0-9a-f]{31})$"));
    const QRegularExpressionMatch match = form.match(QString::fromUtf8(request.body));
    ASSERT_TRUE(match.hasMatch()) << request.body.toStdString();
    const QString hphminfo = match.captured(1) + QStringLiteral("_冀A12 3&=4_小型汽车_A");
    EXPECT_EQ(request.formValue("hphminfo"), hphminfo);
    // The sign is computed over the decoded hphminfo, not over its encoded form in the body.
    EXPECT_EQ(match.captured(2), JdccxQuery::signature(hphminfo));
    // The time in the query must be within 60 seconds of the clock when the test runs.
    EXPECT_NEAR(match.captured(1).toLongLong(), QDateTime::currentSecsSinceEpoch(), 60);
    EXPECT_EQ(service().requests().size(), 0); // nothing went to the web host
}

TEST_F(JdccxDetailViewControllerTest, NoRecordStatusesShowFiveNone)
{
    // Status 0, status 2 as a number or a string, no status at all, a body that is not JSON and a
    // JSON array all count as no record.
    const QByteArray bodies[] = {R"({"status":0})", R"({"status":2})", R"({"status":"2"})", R"({"msg":"x"})",
                                 "<html>busy</html>", "[]"};
    for (const QByteArray &body : bodies) {
        SCOPED_TRACE(body.toStdString());
        api->clearRequests();
        openWith(body);
        // Checked before waiting: until the reply is handled the table has no sections.
        EXPECT_EQ(table()->numberOfSections(), 0); // waiting shows nothing
        ASSERT_TRUE(waitForReply());
        EXPECT_EQ(sectionTitles(table()), kBasicTitles);
        EXPECT_EQ(basicRows(), kFiveNone);
        EXPECT_EQ(UiDriver::visibleAlert(), nullptr);
        // Popping without animation lets the next case open straight over the root.
        host->navigation()->popViewController(false);
    }
}

TEST_F(JdccxDetailViewControllerTest, MessageStatusShowsTheServiceTextOverFiveNone)
{
    // Status 3 raises an alert carrying "msg"; a string "3" or a null "msg" gives an empty
    // message.
    const struct { QByteArray body; QString message; } cases[] = {
        {R"({"status":3,"msg":"该车辆信息暂不能查询"})", QStringLiteral("该车辆信息暂不能查询")},
        {R"({"status":"3"})", QString()},
        {R"({"status":3,"msg":null})", QString()},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.body.toStdString());
        api->clearRequests();
        openWith(c.body);
        ASSERT_TRUE(waitUntil([] { return UiDriver::visibleAlert() != nullptr; }));
        AlertView *alert = UiDriver::visibleAlert();
        EXPECT_EQ(alert->title(), QStringLiteral("提示！"));
        EXPECT_EQ(alert->message(), c.message);
        EXPECT_EQ(alert->buttonTitles(), QStringList{QStringLiteral("OK")});
        // Behind the alert the registration rows already read five times "无".
        EXPECT_EQ(basicRows(), kFiveNone);
        ASSERT_TRUE(UiDriver::tapAlertButton(0));
        // OK only closes the alert; the result screen stays on top.
        EXPECT_EQ(UiDriver::topScreen(), screen);
        host->navigation()->popViewController(false);
    }
}

TEST_F(JdccxDetailViewControllerTest, UnknownStatusesLeaveTheTableEmpty)
{
    // Statuses 4 and -1 leave the table with no sections, even when the reply holds HPHM.
    for (const QByteArray &body : {QByteArray(R"({"status":4,"HPHM":"冀A1"})"), QByteArray(R"({"status":-1})")}) {
        api->clearRequests();
        openWith(body);
        ASSERT_TRUE(waitForReply());
        EXPECT_EQ(table()->numberOfSections(), 0) << body.toStdString();
        EXPECT_EQ(UiDriver::visibleAlert(), nullptr);
        host->navigation()->popViewController(false);
    }
}

TEST_F(JdccxDetailViewControllerTest, DataShowsRegistrationThenOneSectionPerRecord)
{
    // "xuhao", "KFFS" and "FINE" appear both as strings and as numbers and are shown as text
    // either way; the reply has no "ZT", so the status row shows "无".
    openWith(R"({"status":1,"HPHM":"冀A12345","HPZL":"小型汽车","CSYS":"白","YXQZ":"2016-05-31","WFXX":[
        {"xuhao":"1","WFXW":"闯红灯","FXJG":"石家庄交警支队","WFDZ":"中山路","CLBJ":"未处理","WFSJ":"2014-04-01 08:00","KFFS":"6","FINE":"200"},
        {"xuhao":2,"WFXW":"违停","FXJG":"桥西大队","WFDZ":"裕华路","CLBJ":"已处理","KFFS":0,"FINE":100}]})");
    ASSERT_TRUE(waitForReply());
    EXPECT_EQ(sectionTitles(table()), kBasicTitles + QStringList({u"序号:1"_s, u"序号:2"_s}));
    EXPECT_EQ(basicRows(), (QStringList{u"冀A12345"_s, u"小型汽车"_s, u"白"_s, u"无"_s, u"2016-05-31"_s}));
    QStringList first;
    // Each record gives seven rows in a fixed order (CLBJ, KFFS, FINE, WFSJ, FXJG, WFDZ, WFXW)
    // whatever the key order in the JSON.
    for (int row = 0; row < 7; ++row)
        first.append(rowText(table(), 5, row));
    EXPECT_EQ(first, (QStringList{u"处理标记：未处理"_s, u"扣分分数：6"_s, u"罚款金额：200"_s, u"违法时间：2014-04-01 08:00"_s,
                                  u"采集机关：石家庄交警支队"_s, u"违法地址：中山路"_s, u"违法行为：闯红灯"_s}));
    EXPECT_EQ(rowText(table(), 6, 2), QStringLiteral("罚款金额：100"));
    // The second record has no "WFSJ".
    EXPECT_EQ(rowText(table(), 6, 3), QStringLiteral("违法时间：无"));

    EXPECT_EQ(table()->rowHeight(), 60);
    TableViewCell *cell = table()->cellForRowAtIndexPath(IndexPath{6, 3});
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->textLabel()->numberOfLines(), 20);
    EXPECT_EQ(cell->textLabel()->font().pixelSize(), 12);
    EXPECT_EQ(cell->reuseIdentifier(), QStringLiteral("cellIdentifier2"));
    EXPECT_EQ(cell->selectionStyle(), TableViewCell::SelectionStyle::Gray);
    // Tapping a row leaves the result screen on top.
    TableViewTestAccess::tapRow(table(), IndexPath{6, 3});
    EXPECT_EQ(UiDriver::topScreen(), screen); // a row opens nothing
}

TEST_F(JdccxDetailViewControllerTest, OddViolationListsShowWhatTheyHoldAndNothingElse)
{
    // WFXX as an empty string or as text gives no record section, and a single object counts as
    // one record. In the array the three non-object items add nothing, while the object without
    // "xuhao" is titled "序号:无" and its array, object and null fields show "无".
    const struct { QByteArray wfxx; QStringList records; } cases[] = {
        {R"("")", {}},
        {R"("无违法记录")", {}},
        {R"({"xuhao":"7","WFXW":"超速"})", {u"序号:7"_s}},
        {R"([1,"x",null,{"WFXW":["a"],"FINE":{"a":1},"CLBJ":null}])", {u"序号:无"_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.wfxx.toStdString());
        api->clearRequests();
        // Registration fields that are null, an array or an object show "无", and the number 3
        // shows as "3".
        openWith(R"({"status":1,"HPHM":null,"HPZL":["a"],"CSYS":{"b":2},"ZT":"正常","YXQZ":3,"WFXX":)" + c.wfxx + "}");
        ASSERT_TRUE(waitForReply());
        EXPECT_EQ(sectionTitles(table()), kBasicTitles + c.records);
        EXPECT_EQ(basicRows(), (QStringList{u"无"_s, u"无"_s, u"无"_s, u"正常"_s, u"3"_s}));
        if (c.records == QStringList{u"序号:无"_s}) {
            EXPECT_EQ(rowText(table(), 5, 0), QStringLiteral("处理标记：无"));
            EXPECT_EQ(rowText(table(), 5, 2), QStringLiteral("罚款金额：无"));
            EXPECT_EQ(rowText(table(), 5, 6), QStringLiteral("违法行为：无"));
        }
        host->navigation()->popViewController(false);
    }
}

TEST_F(JdccxDetailViewControllerTest, FramesFollowTheScreenMetricsUnderTheBar)
{
    openWith(R"({"status":0})");
    // On the 320×568 screen the table fills the whole view, and its 64-point top inset keeps the
    // rows below the bar.
    EXPECT_EQ(screen->view()->geometry(), QRect(0, 0, 320, 568));
    EXPECT_EQ(table()->geometry(), QRect(0, 0, 320, 568));
    EXPECT_EQ(table()->contentInset().top(), 64);
    EXPECT_EQ(UiDriver::topTitle(), QStringLiteral("机动车查询"));
}

TEST_F(JdccxDetailViewControllerTest, TransferFailureShowsTheSharedAlertAndAnEmptyTable)
{
    // The dropped transfer carries a 4000-byte body that never arrives whole; the screen shows the
    // shared failure alert and keeps an empty table.
    StandinReply dropped;
    dropped.drop = true;
    dropped.body = QByteArray(4000, 'x');
    api->reply(kPath, dropped);
    openResult(defaultEntries());
    ASSERT_TRUE(waitUntil([] { return UiDriver::visibleAlert() != nullptr; }, 15000));
    EXPECT_EQ(UiDriver::visibleAlert()->title(), QStringLiteral("提示！"));
    EXPECT_TRUE(UiDriver::visibleAlert()->message().endsWith(QStringLiteral("\n请确保网络连接正确！")));
    EXPECT_EQ(table()->numberOfSections(), 0);
    EXPECT_EQ(api->requests().size(), 1); // nothing retried
}

TEST_F(JdccxDetailViewControllerTest, ScreenDestroyedMidRequestHearsNothing)
{
    // One case makes an alert reply and one a data reply, so neither kind of late answer may reach
    // a destroyed screen.
    for (const QByteArray &body : {QByteArray(R"({"status":3,"msg":"late"})"), QByteArray(R"({"status":1,"HPHM":"x"})")}) {
        api->clearRequests();
        HeldReply late;
        // HeldReply keeps the answer back until releaseAll, so the screen can be destroyed while
        // its request is still open.
        api->handle(kPath, late.handler(StandinReply::json(body)));
        openResult(defaultEntries());
        std::weak_ptr<JdccxDetailViewController> gone = screen;
        ASSERT_TRUE(api->waitForRequests(1));
        host->navigation()->popViewController(false);
        screen.reset();
        // The weak_ptr expires only once nothing else owns the screen; only then is the held reply
        // let go.
        ASSERT_TRUE(waitUntil([&gone] { return gone.expired(); }));
        late.releaseAll();
        // The reply has come and gone unheard.
        ASSERT_TRUE(late.waitForArrivals(1));
        // Settling gives a late handler the chance to run before the checks that nothing appeared.
        ASSERT_TRUE(waitUntilSettled());
        EXPECT_EQ(UiDriver::visibleAlert(), nullptr);
        EXPECT_EQ(UiDriver::topScreen(), root);
    }
}
