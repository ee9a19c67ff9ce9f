/*
 * Tests an alert view built from a title, a message, a delegate, a cancel title and further button
 * titles: where it is shown, the order of its buttons, whether widgets behind it can be tapped,
 * how typed text reaches the delegate, and how two alerts stack. Each test shows an alert, acts on
 * it through UiDriver, then checks the indices the delegate recorded and which alert, if any, is
 * still visible.
 */
#include "support/AppFixture.h"

#include "platform/views/AlertView.h"
#include "platform/views/Button.h"
#include "platform/navigation/Window.h"

#include <QLabel>
#include <QLineEdit>

namespace {

// Records each clicked index in order, together with the first text field's contents at the moment
// of that click.
struct RecordingDelegate : AlertViewDelegate
{
    void clickedButtonAtIndex(AlertView *alert, int index) override
    {
        clicks.append(index);
        // The field is read inside the callback, while the alert still exists. When the alert has
        // no text field this is null and the text is left as it was.
        if (QLineEdit *field = alert->textFieldAtIndex(0))
            text = field->text();
    }
    QList<int> clicks;
    QString text;
};

class AlertViewTest : public AppFixture
{
protected:
    // Puts a titled button on the root screen so that the modality test has a real widget under
    // the alert to tap.
    void SetUp() override
    {
        auto root = show(std::make_shared<Screen>());
        behind = new Button(QRect(10, 200, 120, 40), root->view());
        behind->setObjectName(QStringLiteral("behind"));
        behind->setTitle(QStringLiteral("behind"));
        behind->show();
    }

    // Returns an empty string when no label has that object name, so a missing label fails the
    // comparison instead of crashing the test.
    static QString labelText(AlertView *alert, const char *name)
    {
        auto *label = alert->findChild<QLabel *>(QString::fromLatin1(name));
        return label ? label->text() : QString();
    }

    Button *behind = nullptr;
};

TEST_F(AlertViewTest, ShowsTitleMessageAndButtonsWithTheCancelButtonFirst)
{
    auto delegate = std::make_shared<RecordingDelegate>();
    auto *alert = new AlertView(QStringLiteral("提示！"), QStringLiteral("正文"), delegate, QStringLiteral("取消"),
                                {QStringLiteral("确定"), QStringLiteral("再试")});
    alert->show();

    ASSERT_EQ(UiDriver::visibleAlert(), alert);
    EXPECT_EQ(alert->parentWidget(), Window::keyWindow());
    EXPECT_EQ(labelText(alert, "alertTitle"), QStringLiteral("提示！"));
    EXPECT_EQ(labelText(alert, "alertMessage"), QStringLiteral("正文"));
    // The cancel title comes first and the other titles follow in the given order, so the third
    // title here has index 2, the index checked after its tap.
    EXPECT_EQ(alert->buttonTitles(), QStringList({QStringLiteral("取消"), QStringLiteral("确定"), QStringLiteral("再试")}));
    EXPECT_EQ(alert->cancelButtonIndex(), 0);

    ASSERT_TRUE(UiDriver::tapAlertButton(QStringLiteral("再试")));
    EXPECT_EQ(delegate->clicks, QList<int>({2}));
    EXPECT_EQ(UiDriver::visibleAlert(), nullptr);
}

TEST_F(AlertViewTest, IsModalOverTheWindowUntilDismissed)
{
    int taps = 0;
    QObject::connect(behind, &QAbstractButton::clicked, behind, [&] { ++taps; });
    (new AlertView(QStringLiteral("t"), QStringLiteral("m"), {}, QStringLiteral("OK")))->show();

    // While the alert is up, the tap on the button behind it is refused and its clicked signal
    // never fires.
    EXPECT_FALSE(UiDriver::tap(behind));
    EXPECT_EQ(taps, 0);
    ASSERT_TRUE(UiDriver::tapAlertButton(0));
    EXPECT_TRUE(UiDriver::tap(behind));
    EXPECT_EQ(taps, 1);
}

TEST_F(AlertViewTest, TextInputStyleHandsTheTypedTextToTheDelegate)
{
    auto delegate = std::make_shared<RecordingDelegate>();
    auto *alert = new AlertView(QStringLiteral("请输入您的手机号码"), QStringLiteral(" "), delegate, QStringLiteral("取消"),
                                {QStringLiteral("确定")});
    alert->setAlertViewStyle(AlertView::Style::PlainTextInput);
    alert->show();
    QLineEdit *field = alert->findChild<QLineEdit *>(QStringLiteral("alertTextField"));
    ASSERT_NE(field, nullptr);
    EXPECT_TRUE(field->isVisible());
    field->setText(QStringLiteral("13800138000"));

    ASSERT_TRUE(UiDriver::tapAlertButton(1));
    EXPECT_EQ(delegate->clicks, QList<int>({1}));
    EXPECT_EQ(delegate->text, QStringLiteral("13800138000"));
}

TEST_F(AlertViewTest, ADelegateThatIsGoneIsNotCalledAndTheAlertStillCloses)
{
    auto delegate = std::make_shared<RecordingDelegate>();
    // A QPointer becomes null once the alert is deleted. The delegate is released before the tap,
    // so the alert's hold on it has expired by the time the button is pressed.
    QPointer<AlertView> alert = new AlertView(QStringLiteral("t"), QString(), delegate, QStringLiteral("OK"));
    alert->show();
    delegate.reset();

    ASSERT_TRUE(UiDriver::tapAlertButton(0));
    EXPECT_EQ(UiDriver::visibleAlert(), nullptr);
    // The test waits rather than checking at once, which allows the alert to be deleted after the
    // tap has returned.
    EXPECT_TRUE(waitUntil([&] { return alert.isNull(); }));
}

TEST_F(AlertViewTest, TheNewestOfTwoAlertsIsOnTop)
{
    auto *first = new AlertView(QStringLiteral("first"), QString(), {}, QStringLiteral("OK"));
    first->show();
    auto *second = new AlertView(QStringLiteral("second"), QString(), {}, QStringLiteral("OK"));
    second->show();

    EXPECT_EQ(UiDriver::visibleAlert(), second);
    ASSERT_TRUE(UiDriver::tapAlertButton(0));
    // Dismissing the newer alert leaves the older one visible again, so alerts come off in the
    // reverse of the order they were shown.
    EXPECT_EQ(UiDriver::visibleAlert(), first);
    ASSERT_TRUE(UiDriver::tapAlertButton(0));
    EXPECT_EQ(UiDriver::visibleAlert(), nullptr);
}

}
