/*
 * Tests the police-online container. On being pushed it prompts for a phone number. Each answer
 * replaces its three tabs: a form that checks questions and posts them to kAsk, and two message
 * lists loaded from kAskList and kReplyList with the phone as a query value. Tapping a list row
 * opens a detail screen. PoliceOnlineTest drives the prompt and the form; MessageListTest adds
 * showList and keeps the container in a member across cases. HeldReply holds replies back so tests
 * can pop or replace a screen mid-request. weak_ptr expiry and use_count show when the request
 * callbacks have let go of a screen.
 */
#include "lookups/police/JjzxViewController.h"
#include "lookups/police/WhflyDetailViewController.h"
#include "lookups/police/WhflyViewController.h"
#include "lookups/police/YhflyDetailViewController.h"
#include "lookups/police/YhflyViewController.h"
#include "lookups/police/ZxlyViewController.h"

#include "common/ui/PushWithEmptyBackTitle.h"
#include "platform/views/AlertView.h"
#include "platform/navigation/BarButtonItem.h"
#include "platform/views/Button.h"
#include "platform/views/Label.h"
#include "platform/navigation/NavigationController.h"
#include "platform/navigation/NavigationItem.h"
#include "platform/navigation/TabBarItem.h"
#include "platform/lists/TableView.h"
#include "platform/lists/TableViewCell.h"
#include "platform/views/TextView.h"
#include "support/HeldReply.h"
#include "support/ScreenFixture.h"
#include "support/TableViewTestAccess.h"
#include "support/UiDriver.h"
#include "support/WaitUntil.h"

#include <QLineEdit>
#include <QToolButton>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

const QString kAsk = QStringLiteral("/phone/vemo/ask");
const QString kAskList = QStringLiteral("/phone/vemo/asklist");
const QString kReplyList = QStringLiteral("/phone/vemo/replylist");
// A question that passes the form's checks; it is used wherever a send must go through.
const QString kQuestion = QStringLiteral("请问驾驶证到期怎么换证呢");

class PoliceOnlineTest : public ScreenFixture
{
protected:
    // The container as the home tile opens it, its prompt answered with the number.
    std::shared_ptr<JjzxViewController> openContainer(const QString &phone, const QString &button = QStringLiteral("确定"))
    {
        auto container = std::make_shared<JjzxViewController>();
        container->setTitle(QStringLiteral("交警在线"));
        // The prompt appears only after the push, so the wait follows it. EXPECT is used instead
        // of ASSERT because this helper returns a value.
        pushWithEmptyBackTitle(root.get(), container);
        EXPECT_TRUE(waitUntil([&] { return UiDriver::visibleAlert() != nullptr; }));
        answerPrompt(phone, button);
        return container;
    }

    static void answerPrompt(const QString &phone, const QString &button = QStringLiteral("确定"))
    {
        AlertView *prompt = UiDriver::visibleAlert();
        ASSERT_NE(prompt, nullptr);
        EXPECT_EQ(prompt->title(), QStringLiteral("请输入您的手机号码"));
        // The prompt's message is a single space, not empty.
        EXPECT_EQ(prompt->message(), QStringLiteral(" "));
        EXPECT_EQ(prompt->buttonTitles(), (QStringList{u"取消"_s, u"确定"_s}));
        // Text field 0 of the prompt is where the phone number is typed.
        prompt->textFieldAtIndex(0)->setText(phone);
        ASSERT_TRUE(UiDriver::tapAlertButton(button));
    }

    static std::shared_ptr<ZxlyViewController> form(JjzxViewController *container)
    {
        // Tab 0 is the question form. A null result means the tab is of another type.
        return std::dynamic_pointer_cast<ZxlyViewController>(container->viewControllers().at(0));
    }

    // Types the question into the form and taps "发送".
    static void send(ZxlyViewController *form, const QString &question)
    {
        // setText replaces whatever the field held, so each send carries exactly this question.
        form->askField->setText(question);
        ASSERT_TRUE(UiDriver::tap(form->sendBtn));
    }

    static QStringList rowTexts(TableView *table)
    {
        QStringList texts;
        for (int row = 0; row < table->numberOfRowsInSection(0); ++row) {
            // Only rows in sight have cells. Missing ones are listed as "<not shown>" so the list
            // length still equals the row count.
            TableViewCell *cell = table->cellForRowAtIndexPath(IndexPath{0, row});
            texts.append(cell ? cell->textLabel()->text() : QStringLiteral("<not shown>"));
        }
        return texts;
    }

};

TEST_F(PoliceOnlineTest, ThePromptComesFirstAndEveryAnswerBuildsNewTabs)
{
    auto container = std::make_shared<JjzxViewController>();
    container->setTitle(QStringLiteral("交警在线"));
    pushWithEmptyBackTitle(root.get(), container);
    ASSERT_TRUE(waitUntil([] { return UiDriver::visibleAlert() != nullptr; }));
    EXPECT_TRUE(container->viewControllers().empty()) << "no tabs until the prompt is answered";
    EXPECT_EQ(container->navigationItem()->rightBarButtonItem()->title(), QStringLiteral("手机号码"));

    // "取消" proceeds with the typed text like "确定".
    answerPrompt(QStringLiteral("138 0000+1&2"), QStringLiteral("取消"));
    // The number is kept raw; encoding happens only when a request is built.
    EXPECT_EQ(container->phoneNum(), QStringLiteral("138 0000+1&2"));
    ASSERT_EQ(container->viewControllers().size(), 3u);
    const auto first = container->viewControllers();
    struct Tab
    {
        QString title;
        bool hasImage;
    };
    const QStringList titles{u"在线留言"_s, u"未回复留言"_s, u"已回复留言"_s};
    for (int i = 0; i < 3; ++i) {
        EXPECT_EQ(first.at(i)->title(), titles.at(i));
        EXPECT_EQ(first.at(i)->tabBarItem()->title(), titles.at(i));
        EXPECT_FALSE(first.at(i)->tabBarItem()->image().isNull()) << i;
    }
    EXPECT_EQ(form(container.get())->phoneNum, QStringLiteral("138 0000+1&2"));
    EXPECT_EQ(form(container.get())->askField->text(), QStringLiteral("不要超过300字"));
    // No list request is made until a list tab is selected.
    EXPECT_EQ(service().requestsTo(kAskList).size(), 0) << "the lists load when first shown";

    service().reply(kAskList, 200, R"({"status":0})");
    container->setSelectedIndex(1);
    ASSERT_TRUE(service().waitForRequests(1));
    // The phone is percent-encoded in the query: the space becomes %20, "+" becomes %2B and "&"
    // becomes %26.
    EXPECT_EQ(service().requestsTo(kAskList).first().target, QByteArray("/phone/vemo/asklist?phone=138%200000%2B1%262"));

    // A second answer drops the typed question and the lists; the new ones load for the new number.
    form(container.get())->askField->setText(kQuestion);
    // Triggering the right bar button opens the prompt again.
    container->navigationItem()->rightBarButtonItem()->trigger();
    ASSERT_TRUE(waitUntil([] { return UiDriver::visibleAlert() != nullptr; }));
    // An empty answer is accepted and still rebuilds the tabs.
    answerPrompt(QString());
    EXPECT_EQ(container->phoneNum(), QString());
    ASSERT_EQ(container->viewControllers().size(), 3u);
    for (int i = 0; i < 3; ++i)
        EXPECT_NE(container->viewControllers().at(i), first.at(i));
    // The guard on askField keeps a failure here from dereferencing null.
    EXPECT_EQ(form(container.get())->askField ? form(container.get())->askField->text() : QString(),
              QStringLiteral("不要超过300字"));
    service().clearRequests();
    service().reply(kReplyList, 200, R"({"status":0})");
    container->setSelectedIndex(2);
    ASSERT_TRUE(service().waitForRequests(1));
    // With an empty number the query still carries "phone=" with no value.
    EXPECT_EQ(service().requestsTo(kReplyList).first().target, QByteArray("/phone/vemo/replylist?phone="));
}

TEST_F(PoliceOnlineTest, TheQuestionIsCheckedBeforeItIsSent)
{
    auto container = openContainer(QStringLiteral("13800000000"));
    auto zxly = form(container.get());
    ASSERT_NE(zxly, nullptr);
    ASSERT_TRUE(waitUntil([&] { return zxly->isViewLoaded() && zxly->sendBtn; }));
    EXPECT_EQ(zxly->sendBtn->geometry(), QRect(240, 200, 60, 30));

    // The tap on the untouched placeholder clears it; any other text stays.
    zxly->handleSingleTap();
    EXPECT_EQ(zxly->askField->text(), QString());
    zxly->askField->setText(QStringLiteral("不要超过300字 "));
    zxly->handleSingleTap();
    EXPECT_EQ(zxly->askField->text(), QStringLiteral("不要超过300字 "));

    struct Case
    {
        QString question;
        QString refusal;
    };
    // The cases cover an empty question and one without Chinese characters. They then probe the
    // length bound: 9 characters is refused and 10 is sent. The last case is 8 letters plus
    // U+20000, which is two UTF-16 units, so it is 10 units long and is sent.
    const Case cases[] = {
        {QString(), QStringLiteral("请输入您要问的问题！")},
        {QStringLiteral("How do I renew my licence? It expires soon."), QStringLiteral("请输入汉字！")},
        {QStringLiteral("不要超过300字"), QStringLiteral("请输入大于10个字的问题！")},
        {QStringLiteral("abcdefgh驾"), QStringLiteral("请输入大于10个字的问题！")},
        {QStringLiteral("abcdefghi驾"), QString()},
        {QStringLiteral("abcdefgh") + QString::fromUcs4(U"\U00020000"), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.question.toStdString());
        // The reply is set in every case, so any send that does go through gets an answer.
        service().reply(kAsk, 200, R"({"status":"0"})");
        service().clearRequests();
        send(zxly.get(), c.question);
        if (c.refusal.isEmpty()) {
            ASSERT_TRUE(service().waitForRequests(1));
            EXPECT_EQ(UiDriver::visibleAlert(), nullptr);
        } else {
            AlertView *alert = UiDriver::visibleAlert();
            ASSERT_NE(alert, nullptr);
            EXPECT_EQ(alert->title(), QStringLiteral("提示！"));
            EXPECT_EQ(alert->message(), c.refusal);
            EXPECT_EQ(alert->buttonTitles(), QStringList{u"OK"_s});
            // The alert is dismissed and events settle before checking that no request reached
            // kAsk.
            dismissAlerts();
            ASSERT_TRUE(waitUntilSettled());
            EXPECT_EQ(service().requestsTo(kAsk).size(), 0);
        }
        EXPECT_EQ(zxly->askField->text(), c.question) << "the text stays in place";
    }
}

TEST_F(PoliceOnlineTest, TheQuestionIsPostedEncodedAndOnlyTheTextOneConfirms)
{
    auto container = openContainer(QStringLiteral("138 0&0=0+1"));
    auto zxly = form(container.get());
    ASSERT_TRUE(waitUntil([&] { return zxly->sendBtn != nullptr; }));

    struct Case
    {
        QByteArray reply;
        bool confirmed;
    };
    // Only the string "1" confirms. A numeric 1, "0", an empty object or a body that is not JSON
    // shows nothing.
    const Case cases[] = {
        {R"({"status":"1"})", true},
        {R"({"status":1})", false},
        {R"({"status":"0"})", false},
        {R"({})", false},
        {"<html>busy</html>", false},
    };
    // The question mixes "&", "=", "+" and spaces with 300 copies of U+6C34, so it is well over
    // 300 characters and is still posted.
    const QString question = QStringLiteral("问题 a&b=c+d ") + QString(300, QChar(0x6C34));
    for (const Case &c : cases) {
        SCOPED_TRACE(c.reply.toStdString());
        service().clearRequests();
        service().reply(kAsk, 200, c.reply);
        send(zxly.get(), question);
        ASSERT_TRUE(service().waitForRequests(1));
        if (c.confirmed) {
            ASSERT_TRUE(waitUntil([] { return UiDriver::visibleAlert() != nullptr; }));
            EXPECT_EQ(UiDriver::visibleAlert()->title(), QString());
            EXPECT_EQ(UiDriver::visibleAlert()->message(), QStringLiteral("您的问题已提交！"));
            dismissAlerts();
        } else {
            // A use_count of 2 or less means only this test's copy and the container's tab list
            // remain. The request callbacks have let go, so the reply has been handled.
            ASSERT_TRUE(waitUntil([&] { return zxly.use_count() <= 2; }));
            ASSERT_TRUE(waitUntilSettled());
            EXPECT_EQ(UiDriver::visibleAlert(), nullptr);
        }
        const StandinRequest posted = service().requestsTo(kAsk).first();
        EXPECT_EQ(posted.method, QByteArray("POST"));
        EXPECT_EQ(posted.formValue("phone"), QStringLiteral("138 0&0=0+1"));
        EXPECT_EQ(posted.formValue("ask"), question);
        // The body starts with the form fields percent-encoded in UTF-8. For example, the space is
        // %20, "&" is %26, "=" is %3D and "+" is %2B.
        EXPECT_TRUE(posted.body.startsWith("phone=138%200%260%3D0%2B1&ask=%E9%97%AE%E9%A2%98%20a%26b%3Dc%2Bd%20"));
        EXPECT_EQ(posted.header("Content-Type"), QByteArray("application/x-www-form-urlencoded"));
        // The declared length matches the bytes actually sent.
        EXPECT_EQ(posted.header("Content-Length"), QByteArray::number(posted.body.size()));
        EXPECT_EQ(zxly->askField->text(), question);
    }
}

TEST_F(PoliceOnlineTest, OverlappingSendsKeepTheirRepliesApart)
{
    auto container = openContainer(QStringLiteral("13800000000"));
    auto zxly = form(container.get());
    ASSERT_TRUE(waitUntil([&] { return zxly->sendBtn != nullptr; }));
    HeldReply held;
    service().handle(kAsk, held.handler(StandinReply::json(R"({"status":"1"})")));
    send(zxly.get(), kQuestion);
    // The second send starts while the first request is still held.
    send(zxly.get(), kQuestion + QStringLiteral("二"));
    ASSERT_TRUE(service().waitForRequests(1));
    held.release();
    // One release is made for each held request.
    held.release();
    // Two whole replies, each read alone: two confirmations, not one reply of mixed bytes.
    int confirmations = 0;
    ASSERT_TRUE(waitUntil([&] {
        // Every visible alert is tapped away in the loop, and only confirmations are counted. A
        // reply of mixed bytes would give fewer than two.
        while (AlertView *alert = UiDriver::visibleAlert()) {
            confirmations += alert->message() == QStringLiteral("您的问题已提交！");
            UiDriver::tapAlertButton(0);
        }
        return confirmations == 2;
    }, 10000));
    // The buffer of data received is empty once both replies have been read.
    EXPECT_TRUE(zxly->sendMultableData.empty());
}

TEST_F(PoliceOnlineTest, AFailedPostShowsItsAlertEvenAfterTheContainerWasLeft)
{
    auto container = openContainer(QStringLiteral("13800000000"));
    auto zxly = form(container.get());
    ASSERT_TRUE(waitUntil([&] { return zxly->sendBtn != nullptr; }));
    StandinReply dropped = StandinReply::json(R"({"status":"1"})");
    dropped.drop = true;
    HeldReply held;
    service().handle(kAsk, held.handler(dropped));
    send(zxly.get(), kQuestion);
    ASSERT_TRUE(service().waitForRequests(1));
    std::weak_ptr<ZxlyViewController> left = zxly;
    // Every reference the test holds is dropped before the pop, so only the open request can keep
    // the form alive.
    zxly.reset();
    container.reset();
    host->navigation()->popViewController(false);
    ASSERT_TRUE(waitForPostedEvents());
    EXPECT_FALSE(left.expired()) << "the connection holds the form";
    held.release();
    // Once the dropped reply fails, the request lets go of the form. Its alert still appears even
    // though the container is gone.
    ASSERT_TRUE(waitUntil([&] { return left.expired(); }, 10000));
    ASSERT_NE(UiDriver::visibleAlert(), nullptr);
    EXPECT_EQ(UiDriver::visibleAlert()->title(), QStringLiteral("提示！"));
    // The failure message ends with a fixed line after a newline; the text before it is not
    // checked.
    EXPECT_TRUE(UiDriver::visibleAlert()->message().endsWith(QStringLiteral("\n请确保网络连接正确！")));
}

class MessageListTest : public PoliceOnlineTest
{
protected:
    // The container answered with the number, the list's tab shown and its reply read.
    std::shared_ptr<MessageListViewController> showList(int tab, const QString &path, const QByteArray &reply)
    {
        // The reply is registered before opening, since selecting the tab sends the request at
        // once.
        service().reply(path, 200, reply);
        container = openContainer(QStringLiteral("13800000000"));
        auto list = std::dynamic_pointer_cast<MessageListViewController>(container->viewControllers().at(tab));
        container->setSelectedIndex(tab);
        EXPECT_TRUE(service().waitForRequests(1));
        // The wait ends when the callbacks have released the list and it holds the parsed items.
        EXPECT_TRUE(waitUntil([&] { return list.use_count() <= 2 && !list->items.isEmpty(); }, 10000));
        return list;
    }

    std::shared_ptr<JjzxViewController> container;
};

TEST_F(MessageListTest, BothListsShowTheirRowsAndOpenTheirDetails)
{
    struct Case
    {
        int tab;
        QString path;
        QByteArray reply;
        QString caption;
    };
    // guestid comes as a string in one item and a number in the other, and the status comes as a
    // number and as a string. Both forms are expected to display the same way.
    const Case cases[] = {
        {1, kAskList,
         R"({"status":1,"c":[{"guestid":"7","ask":"问一","asktime":"2026-12-01"},{"guestid":8,"ask":"问二","asktime":"2026-12-02"}]})",
         QStringLiteral("询问时间:")},
        {2, kReplyList,
         R"({"status":"2","c":[{"guestid":"7","reply":"问一","replytime":"2026-12-01"},{"guestid":8,"reply":"问二","replytime":"2026-12-02"}]})",
         QStringLiteral("回复时间:")},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.path.toStdString());
        auto list = showList(c.tab, c.path, c.reply);
        // Each row shows the question or reply text, a newline, then the time.
        EXPECT_EQ(rowTexts(list->lyTableView()), (QStringList{u"问一\n2026-12-01"_s, u"问二\n2026-12-02"_s}));
        // Tapping row 1 opens the second item, so the detail shows guest 8.
        TableViewTestAccess::tapRow(list->lyTableView(), IndexPath{0, 1});
        auto detail = std::dynamic_pointer_cast<MessageDetailViewController>(UiDriver::topScreen());
        ASSERT_NE(detail, nullptr);
        // The ask list opens a WhflyDetailViewController and the reply list opens another detail
        // type.
        EXPECT_EQ(c.tab == 1, std::dynamic_pointer_cast<WhflyDetailViewController>(detail) != nullptr);
        EXPECT_EQ(UiDriver::backButtonText(), QStringLiteral("交警在线")) << "a plain push";
        QWidget *view = detail->view();
        EXPECT_EQ(view->findChild<Label *>(u"guestLabel"_s)->text(), QStringLiteral("8"));
        EXPECT_EQ(view->findChild<Label *>(u"replyLabel"_s)->text(), QStringLiteral("问二"));
        EXPECT_EQ(view->findChild<Label *>(u"replyLabel"_s)->geometry(), QRect(20, 100, 280, 150));
        EXPECT_EQ(view->findChild<Label *>(u"timeLabel"_s)->text(), QStringLiteral("2026-12-02"));
        EXPECT_EQ(view->findChild<Label *>(u"timeCaption"_s)->text(), c.caption);
        EXPECT_EQ(view->findChild<Label *>(u"guestCaption"_s)->text(), QStringLiteral("客户编号:"));
        host->navigation()->popToRootViewController(false);
        // The container is released and posted events run so the screens are freed before the next
        // case reuses the path.
        container.reset();
        ASSERT_TRUE(waitForPostedEvents());
        service().clearRequests();
    }
}

TEST_F(MessageListTest, RepliesWithoutMessages)
{
    struct Case
    {
        const char *what;
        QByteArray body;
        QStringList rows;
    };
    // Status "0", a missing status, or a body that is not JSON gives one no-data row. Status 1
    // without a list under "c" gives no rows. An item lacking keys, or not an object, shows as a
    // lone newline; a numeric time shows as its digits.
    const Case cases[] = {
        {"status text 0", R"({"status":"0","c":[{"reply":"a","replytime":"t"}]})", {u"无信息"_s}},
        {"no status", R"({"c":[{"reply":"a","replytime":"t"}]})", {u"无信息"_s}},
        {"not JSON", "<html>502</html>", {u"无信息"_s}},
        {"data without c", R"({"status":1})", {}},
        {"c not a list", R"({"status":1,"c":{"ask":"a"}})", {}},
        {"items lacking keys", R"({"status":1,"c":[{"guestid":"1"},7,{"reply":"甲","replytime":3}]})", {u"\n"_s, u"\n"_s, u"甲\n3"_s}},
    };
    // The answered list: its callbacks hold it until the reply has been read.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.what);
        service().reply(kReplyList, 200, c.body);
        container = openContainer(QStringLiteral("1"));
        auto list = std::dynamic_pointer_cast<MessageListViewController>(container->viewControllers().at(2));
        container->setSelectedIndex(2);
        ASSERT_TRUE(service().waitForRequests(1));
        // The callbacks' copies are gone, so the reply has been fully handled before the rows are
        // read.
        ASSERT_TRUE(waitUntil([&] { return list.use_count() <= 2; }, 10000));
        ASSERT_TRUE(waitUntilSettled());
        EXPECT_EQ(rowTexts(list->lyTableView()), c.rows);
        // Only the single no-data row is tapped, and it opens a reply detail with empty fields.
        if (c.rows == QStringList{u"无信息"_s}) {
            // The no-data row opens an empty message.
            TableViewTestAccess::tapRow(list->lyTableView(), IndexPath{0, 0});
            auto detail = std::dynamic_pointer_cast<YhflyDetailViewController>(UiDriver::topScreen());
            ASSERT_NE(detail, nullptr);
            EXPECT_EQ(detail->view()->findChild<Label *>(u"guestLabel"_s)->text(), QString());
            EXPECT_EQ(detail->view()->findChild<Label *>(u"replyLabel"_s)->text(), QString());
            EXPECT_EQ(detail->view()->findChild<Label *>(u"timeCaption"_s)->text(), QStringLiteral("回复时间:"));
        }
        host->navigation()->popToRootViewController(false);
        container.reset();
        ASSERT_TRUE(waitForPostedEvents());
        service().clearRequests();
    }
}

TEST_F(MessageListTest, AFailedListShowsTheAlertAndNoRows)
{
    // The same failure is run on both list tabs.
    for (int tab : {1, 2}) {
        SCOPED_TRACE(tab);
        StandinReply dropped = StandinReply::json(R"({"status":1,"c":[{"ask":"a","reply":"a"}]})");
        dropped.drop = true;
        service().reply(tab == 1 ? kAskList : kReplyList, dropped);
        container = openContainer(QStringLiteral("1"));
        auto list = std::dynamic_pointer_cast<MessageListViewController>(container->viewControllers().at(tab));
        container->setSelectedIndex(tab);
        ASSERT_TRUE(waitUntil([] { return UiDriver::visibleAlert() != nullptr; }, 10000));
        EXPECT_EQ(UiDriver::visibleAlert()->title(), QStringLiteral("提示！"));
        // A dropped reply leaves the list with no rows, not a no-data row.
        EXPECT_EQ(list->lyTableView()->numberOfRowsInSection(0), 0);
        dismissAlerts();
        host->navigation()->popToRootViewController(false);
        container.reset();
        ASSERT_TRUE(waitForPostedEvents());
        service().clearRequests();
    }
}

TEST_F(MessageListTest, AListReplacedBeforeItsReplyIsNeverTouched)
{
    for (int tab : {1, 2}) {
        for (const bool fails : {false, true}) {
            SCOPED_TRACE(QStringLiteral("tab %1 %2").arg(tab).arg(fails ? QLatin1String("failure") : QLatin1String("reply")).toStdString());
            StandinReply reply = StandinReply::json(R"({"status":1,"c":[{"ask":"旧","reply":"旧"}]})");
            reply.drop = fails;
            HeldReply held;
            const QString path = tab == 1 ? kAskList : kReplyList;
            service().handle(path, held.handler(reply));
            container = openContainer(QStringLiteral("1"));
            std::weak_ptr<MessageListViewController> old =
                std::dynamic_pointer_cast<MessageListViewController>(container->viewControllers().at(tab));
            container->setSelectedIndex(tab);
            ASSERT_TRUE(service().waitForRequests(1));

            // A new answer replaces the list while its request is under way.
            container->rightNavBtn();
            answerPrompt(QStringLiteral("2"));
            auto fresh = std::dynamic_pointer_cast<MessageListViewController>(container->viewControllers().at(tab));
            // The unanswered list cancels its request with the screen; the answered one is kept until
            // its callbacks have run, and they update only that hidden screen.
            EXPECT_EQ(old.expired(), tab == 1);
            held.release();
            ASSERT_TRUE(waitUntil([&] { return old.expired(); }, 10000));
            ASSERT_TRUE(waitUntilSettled());
            // The replacement list got nothing from the old request and was never shown, so its
            // view is still unloaded.
            EXPECT_TRUE(fresh->items.isEmpty());
            EXPECT_FALSE(fresh->isViewLoaded());
            // A late failure of a request with callbacks still shows its alert.
            EXPECT_EQ(UiDriver::visibleAlert() != nullptr, fails && tab == 2);
            dismissAlerts();
            host->navigation()->popToRootViewController(false);
            container.reset();
            ASSERT_TRUE(waitForPostedEvents());
            service().clearRequests();
        }
    }
}

} // namespace
