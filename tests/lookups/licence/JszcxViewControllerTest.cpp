/*
 * Tests the driver's-licence lookup. A form with two fields and a search button pushes a result
 * screen. That screen queries kPath with both entries and lays the reply out as one single-row
 * section per title. Each test first sets how service() answers kPath, then opens a screen through
 * the fixture. It waits for the request and checks the request target, the section titles, the row
 * texts or the alert. The fixture keeps form and result in members so the tests can reach the
 * screens after navigation.
 */
#include "lookups/LookupScreenFixture.h"

#include "SampleService.h"
#include "lookups/licence/JszcxDetailViewController.h"
#include "lookups/licence/JszcxViewController.h"
#include "platform/views/AlertView.h"
#include "platform/views/Button.h"
#include "platform/navigation/NavigationController.h"
#include "platform/lists/TableView.h"
#include "platform/network/NetworkThread.h"
#include "platform/views/TextField.h"
#include "platform/navigation/Window.h"
#include "support/HeldReply.h"
#include "support/UiDriver.h"
#include "support/WaitUntil.h"

#include <QApplication>
#include <QTest>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kPath = QStringLiteral("/phone/vemo/srhJsz");
// These are the section titles, in order, for a reply that reports success. A reply that fails
// shows only the first one.
const QStringList kTitles = {u"信息状态"_s, u"领证日期"_s, u"准驾车型"_s, u"体检日期"_s, u"证件状态"_s, u"换证日期"_s, u"累计积分"_s, u"记分周期"_s};

class JszcxViewControllerTest : public LookupScreenFixture
{
protected:
    void TearDown() override
    {
        // The members are released before the base teardown so the fixture's own references do not
        // keep the screens alive past it.
        form.reset();
        result.reset();
        LookupScreenFixture::TearDown();
    }

    void openForm()
    {
        form = std::make_shared<JszcxViewController>();
        open(form, QStringLiteral("驾驶证查询"));
    }

    // The result for two entries, with the reply the service will give.
    void openResult(const QByteArray &body)
    {
        // The reply is registered before the screen opens, since opening the result screen is what
        // sends the request.
        service().reply(kPath, StandinReply::json(body));
        openResult();
    }

    void openResult()
    {
        result = std::make_shared<JszcxDetailViewController>();
        // The two entries are the file number and then the id number. They match entries the
        // sample data knows, so the same values give eight sections in the first test.
        result->setJszcxDetail({QStringLiteral("130100123456"), QStringLiteral("130102198001011234")});
        open(result, QStringLiteral("驾驶证查询"));
    }

    bool waitForReply()
    {
        // Both checks must hold: one request has arrived, and the posted work has run. Only then
        // is the table in its final state.
        return service().waitForRequests(1) && waitUntilSettled();
    }

    QStringList rows() const
    {
        QStringList texts;
        // Only row 0 of each section is read, because each section here carries a single value.
        for (int s = 0; s < result->jszcxTableView()->numberOfSections(); ++s)
            texts.append(rowText(result->jszcxTableView(), s, 0));
        return texts;
    }

    std::shared_ptr<JszcxViewController> form;
    std::shared_ptr<JszcxDetailViewController> result;
};

} // namespace

TEST_F(JszcxViewControllerTest, FormSendsBothEntriesAsTypedInsideTheirValues)
{
    SampleService sample(QStringLiteral(TAVRIN_STANDIN_DATA_DIR));
    sample.install(service(), service().baseUrl());
    openForm();
    ASSERT_NE(form->fileNum(), nullptr);
    ASSERT_NE(form->idNum(), nullptr);
    EXPECT_EQ(form->searchInf()->geometry(), QRect(20, 232, 280, 30));
    EXPECT_EQ(form->searchInf()->titleForState(Button::State::Normal), QStringLiteral("查询信息"));

    // The typed text holds "&", "=" and a space. The expected target shows them as %26, %3D and
    // %20 inside dabh, so they do not start a parameter of their own. sfzh goes out empty because
    // idNum was never typed into.
    QTest::keyClicks(form->fileNum(), QStringLiteral("13&sfzh=1 2"));
    ASSERT_TRUE(UiDriver::tap(form->searchInf()));
    auto pushed = std::dynamic_pointer_cast<JszcxDetailViewController>(UiDriver::topScreen());
    ASSERT_NE(pushed, nullptr);
    EXPECT_EQ(UiDriver::topTitle(), QStringLiteral("驾驶证查询"));
    ASSERT_TRUE(service().waitForRequests(1));
    const StandinRequest request = service().requests().first();
    EXPECT_EQ(request.method, "GET");
    EXPECT_EQ(request.target, "/phone/vemo/srhJsz?dabh=13%26sfzh%3D1%202&sfzh=");
    EXPECT_EQ(request.queryValue("dabh"), QStringLiteral("13&sfzh=1 2"));
    // Unknown to the sample service: no data.
    ASSERT_TRUE(waitUntil([&pushed] { return pushed->jszcxTableView()->numberOfSections() == 1; }));
    // The test's reference is dropped so popping the result screen can free it.
    pushed.reset();

    ASSERT_TRUE(UiDriver::tapBack());
    ASSERT_TRUE(waitOnTop(form));
    // Going back keeps the form's text exactly as typed.
    EXPECT_EQ(form->fileNum()->text(), QStringLiteral("13&sfzh=1 2"));
    // The stand-in drops a kept-alive connection after a second without a request, and the client
    // never sends a request twice: a second query sent just as the first one's connection closes
    // would fail. The query goes out on a fresh connection instead.
    NetworkThread::instance().closeIdleConnections();
    // keyClicks appends to the field, so the old text is cleared first.
    form->fileNum()->clear();
    QTest::keyClicks(form->fileNum(), QStringLiteral("130100123456"));
    QTest::keyClicks(form->idNum(), QStringLiteral("130102198001011234"));
    ASSERT_TRUE(UiDriver::tap(form->searchInf()));
    pushed = std::dynamic_pointer_cast<JszcxDetailViewController>(UiDriver::topScreen());
    ASSERT_NE(pushed, nullptr);
    // Eight sections, one per entry in kTitles, come from the sample data for these entries.
    ASSERT_TRUE(waitUntil([&pushed] { return pushed->jszcxTableView()->numberOfSections() == 8; }));
    EXPECT_EQ(rowText(pushed->jszcxTableView(), 0, 0), QStringLiteral("获取到信息"));
}

TEST_F(JszcxViewControllerTest, ExactlyOneRuleDecidesTheSections)
{
    const QByteArray full = R"({"status":1,"LZRQ":"2008-06-01","ZJCX":"C1","TJRQ":"2014-06-01","ZJZT":"正常",
                               "HZRQ":"2018-06-01","LJJF":0,"JFZQ":"2014-06-01"})";
    // Each case gives the body, the titles and the row texts expected. Status 1 with all fields
    // shows all eight sections. Status 0, a missing status, or a body that is not JSON shows only
    // the status section. Status 2 shows nothing. The last case mixes a string status, a null, an
    // array, a number and an object.
    const struct { QByteArray body; QStringList titles; QStringList rows; } cases[] = {
        {full, kTitles, {u"获取到信息"_s, u"2008-06-01"_s, u"C1"_s, u"2014-06-01"_s, u"正常"_s, u"2018-06-01"_s, u"0"_s, u"2014-06-01"_s}},
        {R"({"status":0})", {u"信息状态"_s}, {u"获取不到信息"_s}},
        {R"({"LZRQ":"2008-06-01"})", {u"信息状态"_s}, {u"获取不到信息"_s}},
        {"<html>error</html>", {u"信息状态"_s}, {u"获取不到信息"_s}},
        {R"({"status":2,"LZRQ":"2008-06-01"})", {}, {}},
        // A value the reply lacks or cannot show reads "无"; the sections after it still show.
        {R"({"status":"1","LZRQ":"2008-06-01","TJRQ":null,"ZJZT":["x"],"HZRQ":"2018-06-01","LJJF":"3","JFZQ":{}})",
         kTitles, {u"获取到信息"_s, u"2008-06-01"_s, u"无"_s, u"无"_s, u"无"_s, u"2018-06-01"_s, u"3"_s, u"无"_s}},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.body.toStdString());
        service().clearRequests();
        openResult(c.body);
        ASSERT_TRUE(waitForReply());
        EXPECT_EQ(sectionTitles(result->jszcxTableView()), c.titles);
        EXPECT_EQ(rows(), c.rows);
        EXPECT_EQ(UiDriver::visibleAlert(), nullptr);
        // The pop is immediate, so the next case opens from the root with a fresh result screen.
        host->navigation()->popToRootViewController(false);
    }
    // This checks the result screen left from the last case; the row height does not depend on the
    // reply.
    EXPECT_EQ(result->jszcxTableView()->rowHeight(), 40);
}

TEST_F(JszcxViewControllerTest, TransferFailureShowsTheSharedAlert)
{
    StandinReply dropped;
    // drop with a 4000-byte body makes the connection close part way through the transfer, so the
    // client sees a transfer failure rather than a parsed reply.
    dropped.drop = true;
    dropped.body = QByteArray(4000, 'x');
    service().reply(kPath, dropped);
    result = std::make_shared<JszcxDetailViewController>();
    open(result, QStringLiteral("驾驶证查询"));
    // The long 15000 limit leaves time for the failure to reach the screen.
    ASSERT_TRUE(waitUntil([] { return UiDriver::visibleAlert() != nullptr; }, 15000));
    EXPECT_EQ(UiDriver::visibleAlert()->title(), QStringLiteral("提示！"));
    // A failed transfer fills in no sections.
    EXPECT_EQ(result->jszcxTableView()->numberOfSections(), 0);
}

TEST_F(JszcxViewControllerTest, ScreenDestroyedMidRequestHearsNothing)
{
    HeldReply late;
    // HeldReply keeps the reply back until releaseAll, so the screen can be popped while its
    // request is still open.
    service().handle(kPath, late.handler(StandinReply::json(R"({"status":1,"LZRQ":"late"})")));
    openResult();
    std::weak_ptr<JszcxDetailViewController> gone = result;
    ASSERT_TRUE(service().waitForRequests(1));
    host->navigation()->popViewController(false);
    // With the last shared owner gone, the weak_ptr expiring proves the screen is destroyed before
    // any reply arrives.
    result.reset();
    ASSERT_TRUE(waitUntil([&gone] { return gone.expired(); }));
    // The reply comes and goes unheard.
    late.releaseAll();
    ASSERT_TRUE(waitUntilSettled());
    EXPECT_EQ(UiDriver::visibleAlert(), nullptr);
    // The root is still on top, so the late reply neither pushed a screen nor raised an alert.
    EXPECT_EQ(UiDriver::topScreen(), root);
}

// Back from the result, the user adds to the entry they were typing: the keys go to that field,
// whichever it is, after what it holds.
TEST_F(JszcxViewControllerTest, BackOnTheFormTypingGoesOnInTheFieldThatHadTheKeyboard)
{
    // Every search gets status 0, so each result screen opens and can be left at once.
    service().reply(kPath, StandinReply::json(R"({"status":0})"));
    const struct
    {
        const char *name;
        // The field is idNum when true and fileNum when false. That field is clicked last before
        // searching, and it is the one expected to keep the keyboard after going back.
        bool second;
        QString dabh;
        QString sfzh;
    } cases[] = {
        {"the second field", true, QStringLiteral("111"), QStringLiteral("2229")},
        {"the first field", false, QStringLiteral("1119"), QStringLiteral("222")},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.name);
        service().clearRequests();
        openForm();
        // The window must be active for mouse clicks to give keyboard focus, which UiDriver::type
        // relies on.
        host->window()->activateWindow();
        ASSERT_TRUE(waitUntil([this] { return host->window()->isActiveWindow(); }));
        TextField *typing = c.second ? form->idNum() : form->fileNum();
        QTest::mouseClick(form->fileNum(), Qt::LeftButton);
        ASSERT_TRUE(UiDriver::type(QStringLiteral("111")));
        QTest::mouseClick(form->idNum(), Qt::LeftButton);
        ASSERT_TRUE(UiDriver::type(QStringLiteral("222")));
        QTest::mouseClick(typing, Qt::LeftButton);
        // End puts the cursor after the existing text, so the later "9" is appended. For example,
        // "222" becomes "2229" in the second field.
        ASSERT_TRUE(UiDriver::press(Qt::Key_End));
        ASSERT_TRUE(UiDriver::tap(form->searchInf()));
        ASSERT_TRUE(service().waitForRequests(1));
        ASSERT_TRUE(waitUntilSettled());

        ASSERT_TRUE(UiDriver::tapBack());
        ASSERT_TRUE(waitOnTop(form));
        ASSERT_TRUE(UiDriver::type(QStringLiteral("9")));
        // As in the first test, the next query goes out on a fresh connection rather than one that
        // may be closing.
        NetworkThread::instance().closeIdleConnections();
        ASSERT_TRUE(UiDriver::tap(form->searchInf()));
        ASSERT_TRUE(service().waitForRequests(2));
        const StandinRequest request = service().requests().at(1);
        // Only the focused field gains the "9". With the first field focused, dabh becomes "1119"
        // and sfzh stays "222".
        EXPECT_EQ(request.queryValue("dabh"), c.dabh);
        EXPECT_EQ(request.queryValue("sfzh"), c.sfzh);
        ASSERT_TRUE(waitUntilSettled());
        host->navigation()->popToRootViewController(false);
    }
}
