/*
 * Drives the police question screen over the platform HTTP connection to check that the question
 * POST to kAsk goes out once and that a failed transfer ends in the failure alert. SetUp pushes a
 * JjzxViewController, answers the alert it raises with a phone number, then takes its first child
 * as the ZxlyViewController form and waits for the form's send button. Each test registers the
 * reply for kAsk before calling sendAndExpectTheFailureAlert, which types a question, taps send
 * and checks the alert. TearDown dismisses every alert still visible before it releases the
 * screens and the fixture.
 */
#include "lookups/police/JjzxViewController.h"
#include "lookups/police/ZxlyViewController.h"

#include "common/ui/PushWithEmptyBackTitle.h"
#include "platform/views/AlertView.h"
#include "platform/views/Button.h"
#include "platform/network/HttpRequest.h"
#include "platform/views/TextView.h"
#include "support/HttpTestSupport.h"
#include "support/ScreenFixture.h"
#include "support/UiDriver.h"
#include "support/WaitUntil.h"

#include <QLineEdit>
#include <gtest/gtest.h>

namespace {

const QString kAsk = QStringLiteral("/phone/vemo/ask");

// The question POST on the platform URL connection: one tap on "发送" sends the question once,
// and a transfer that fails (a connection closed unanswered, a body that does not inflate) shows
// the failure alert.
class QuestionPostTransportTest : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        container = std::make_shared<JjzxViewController>();
        container->setTitle(QStringLiteral("交警在线"));
        pushWithEmptyBackTitle(root.get(), container);
        // The container's alert must be answered before the form is looked up, so SetUp waits for
        // it, fills its first text field and taps "确定".
        ASSERT_TRUE(waitUntil([] { return UiDriver::visibleAlert() != nullptr; }));
        UiDriver::visibleAlert()->textFieldAtIndex(0)->setText(QStringLiteral("13800000000"));
        ASSERT_TRUE(UiDriver::tapAlertButton(QStringLiteral("确定")));
        // dynamic_pointer_cast gives null when the first child is not a ZxlyViewController, and
        // the ASSERT then ends SetUp.
        form = std::dynamic_pointer_cast<ZxlyViewController>(container->viewControllers().at(0));
        ASSERT_TRUE(form);
        ASSERT_TRUE(waitUntil([&] { return form->sendBtn != nullptr; }));
    }

    void TearDown() override
    {
        // Taps the first button of each visible alert until none is left, so no alert outlives the
        // test.
        while (UiDriver::visibleAlert())
            UiDriver::tapAlertButton(0);
        form.reset();
        container.reset();
        ScreenFixture::TearDown();
    }

    void sendAndExpectTheFailureAlert()
    {
        form->askField->setText(QStringLiteral("请问驾驶证到期怎么换证呢"));
        ASSERT_TRUE(UiDriver::tap(form->sendBtn));
        // The limit is 15000 ms because the alert only appears once the transfer has ended in
        // failure.
        ASSERT_TRUE(waitUntil([] { return UiDriver::visibleAlert() != nullptr; }, 15000));
        AlertView *alert = UiDriver::visibleAlert();
        EXPECT_EQ(alert->title(), QStringLiteral("提示！"));
        // Only the ending of the message is checked, and the full text is streamed when the check
        // fails.
        EXPECT_TRUE(alert->message().endsWith(QStringLiteral("\n请确保网络连接正确！"))) << alert->message().toStdString();
        UiDriver::tapAlertButton(0);
    }

    std::shared_ptr<JjzxViewController> container;
    std::shared_ptr<ZxlyViewController> form;
};

} // namespace

TEST_F(QuestionPostTransportTest, AQuestionWhoseKeptAliveConnectionClosesIsSentOnceAndFails)
{
    // The /warm GET is awaited to its end first, so a connection has already been used before the
    // ask POST goes out.
    service().reply(QStringLiteral("/warm"), 200, R"({"status":1})");
    auto warm = getRecording(url(QStringLiteral("/warm")));
    ASSERT_TRUE(waitForEnd(warm));
    StandinReply closing = StandinReply::json(R"({"status":"1"})");
    closing.closeReused = true;
    service().reply(kAsk, closing);

    sendAndExpectTheFailureAlert();
    // Exactly one request reaching kAsk shows the POST was not sent again after its connection
    // closed.
    EXPECT_EQ(service().requestsTo(kAsk).size(), 1);
}

TEST_F(QuestionPostTransportTest, AReplyThatDoesNotInflateShowsTheFailureAlert)
{
    StandinReply notGzip = StandinReply::json(R"({"status":"1"})");
    // The reply declares gzip encoding while its body is plain JSON, so inflating it fails.
    notGzip.encodedAs = "gzip";
    service().reply(kAsk, notGzip);

    sendAndExpectTheFailureAlert();
    EXPECT_EQ(service().requestsTo(kAsk).size(), 1);
}
