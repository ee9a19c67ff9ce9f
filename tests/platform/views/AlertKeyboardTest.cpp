/*
 * Checks how AlertView handles the keyboard and its own layout over a shown screen whose line edit
 * has focus. Each test shows alerts through showAlert, sends keys with press to whatever widget
 * has focus as a user's keys would go, and watches a RecordingDelegate for the clicked index and
 * the alert's typed text. After an alert closes, the tests check that no key reached the field
 * beneath, that focus returns to the field that had it with its cursor and selection unchanged,
 * and that with no such field focus stays nowhere. A last test checks that long messages wrap
 * inside the panel above the buttons.
 */
#include "support/AppFixture.h"

#include "platform/views/AlertView.h"
#include "platform/navigation/Window.h"
#include "support/LineEditState.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace {

class RecordingDelegate : public AlertViewDelegate
{
public:
    // Records each click with the text of the alert's first field read at that moment, empty when
    // the alert has none.
    void clickedButtonAtIndex(AlertView *alertView, int buttonIndex) override
    {
        clicked.append(buttonIndex);
        const QLineEdit *field = alertView->textFieldAtIndex(0);
        typed = field ? field->text() : QString();
    }
    QList<int> clicked;
    QString typed;
};

class AlertKeyboardTest : public AppFixture
{
protected:
    void SetUp() override
    {
        show(std::make_shared<Screen>());
        // The window is activated so a widget in it can take focus; the wait lets focus arrive
        // through the event loop before any test runs.
        host->window()->activateWindow();
        // A field of the screen beneath has the keyboard, as a form has when its request fails.
        beneath = new QLineEdit(host->window());
        beneath->setObjectName(QStringLiteral("screenField"));
        beneath->show();
        beneath->setFocus();
        ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == beneath; }));
    }

    void TearDown() override
    {
        // Taps button 0 of every alert still showing, so none outlives its test and takes keys in
        // the next.
        while (UiDriver::visibleAlert())
            UiDriver::tapAlertButton(0);
        AppFixture::TearDown();
    }

    // Every alert reports to the shared delegate; the tests wait for a QPointer to go null after
    // closing, so a closed alert is expected to delete itself.
    AlertView *showAlert(const QString &cancel, const QStringList &others, bool textInput = false)
    {
        auto *alert = new AlertView(QStringLiteral("提示！"), QStringLiteral("消息"), delegate, cancel, others);
        if (textInput)
            alert->setAlertViewStyle(AlertView::Style::PlainTextInput);
        alert->show();
        return alert;
    }

    // A key as the user types it: to whatever has the keyboard.
    static void press(Qt::Key key)
    {
        QWidget *target = QApplication::focusWidget();
        // An ASSERT in a void helper only returns from press, but the failure is still recorded.
        ASSERT_NE(target, nullptr);
        QTest::keyClick(target, key);
    }

    std::shared_ptr<RecordingDelegate> delegate = std::make_shared<RecordingDelegate>();
    QLineEdit *beneath = nullptr;
};

TEST_F(AlertKeyboardTest, ReturnTakesTheDefaultButtonAndEscapeTheCancelButton)
{
    struct Case
    {
        const char *name;
        QString cancel; // null: none
        QStringList others;
        Qt::Key key;
        int clicked; // -1: the alert stays
    };
    // With one button every key picks it; with cancel and another, Return picks the other (index
    // 1) and Escape the cancel (0); with two others and no cancel, Return picks the first and
    // Escape does nothing; a letter never picks a button.
    const Case cases[] = {
        {"one button, Return", QStringLiteral("OK"), {}, Qt::Key_Return, 0},
        {"one button, Enter", QStringLiteral("OK"), {}, Qt::Key_Enter, 0},
        {"one button, Escape", QStringLiteral("OK"), {}, Qt::Key_Escape, 0},
        {"one other button only, Escape", QString(), {QStringLiteral("确定")}, Qt::Key_Escape, 0},
        {"cancel and other, Return", QStringLiteral("取消"), {QStringLiteral("确定")}, Qt::Key_Return, 1},
        {"cancel and other, Escape", QStringLiteral("取消"), {QStringLiteral("确定")}, Qt::Key_Escape, 0},
        {"two others without cancel, Escape", QString(), {QStringLiteral("是"), QStringLiteral("否")}, Qt::Key_Escape, -1},
        {"two others without cancel, Return", QString(), {QStringLiteral("是"), QStringLiteral("否")}, Qt::Key_Return, 0},
        {"a letter does nothing", QStringLiteral("取消"), {QStringLiteral("确定")}, Qt::Key_A, -1},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        delegate->clicked.clear();
        // beneath is emptied so that any key leaking past the alert would show up in its text.
        beneath->setText(QString());
        QPointer<AlertView> alert = showAlert(c.cancel, c.others);
        press(c.key);
        // Lets queued events run so a leaked key or a late dismissal shows before the checks.
        spinEventLoop();
        EXPECT_EQ(beneath->text(), QString()) << "a key typed over the alert reached the screen";
        if (c.clicked < 0) {
            EXPECT_TRUE(delegate->clicked.isEmpty());
            EXPECT_EQ(UiDriver::visibleAlert(), alert.data());
            // An alert that stayed is closed by hand, so the wait below ends and the next case
            // starts with no alert.
            alert->dismissWithClickedButtonIndex(0, false);
        } else {
            EXPECT_EQ(delegate->clicked, QList<int>{c.clicked});
            EXPECT_EQ(UiDriver::visibleAlert(), nullptr);
        }
        // Both paths must end with the alert deleted, which nulls the QPointer.
        ASSERT_TRUE(waitUntil([&] { return alert.isNull(); }));
    }
}

TEST_F(AlertKeyboardTest, ReturnInTheTextFieldConfirmsWithWhatWasTyped)
{
    showAlert(QStringLiteral("取消"), {QStringLiteral("确定")}, true);
    // keyClicks goes to the focused widget, which must now be the alert's own text field and not
    // beneath.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("13800000000"));
    press(Qt::Key_Return);
    EXPECT_EQ(delegate->clicked, QList<int>{1});
    EXPECT_EQ(delegate->typed, QStringLiteral("13800000000"));
    EXPECT_EQ(beneath->text(), QString());
    EXPECT_EQ(UiDriver::visibleAlert(), nullptr);

    showAlert(QStringLiteral("取消"), {QStringLiteral("确定")}, true);
    delegate->clicked.clear();
    // Escape from inside the text field still picks the cancel button.
    press(Qt::Key_Escape);
    EXPECT_EQ(delegate->clicked, QList<int>{0});
}

TEST_F(AlertKeyboardTest, ReturnOnAButtonTheUserMovedToPressesThatButton)
{
    AlertView *alert = showAlert(QStringLiteral("取消"), {QStringLiteral("确定")});
    auto *cancel = alert->findChild<QPushButton *>(QStringLiteral("alertButton0"));
    ASSERT_NE(cancel, nullptr);
    // Focus moved onto the cancel button takes precedence over the default: Return presses the
    // focused button.
    cancel->setFocus();
    press(Qt::Key_Return);
    EXPECT_EQ(delegate->clicked, QList<int>{0});
}

// Two requests failing one after the other leave two alerts: Return closes one, then the other.
TEST_F(AlertKeyboardTest, TheAlertBeneathTakesTheKeysOnceTheTopOneIsGone)
{
    QPointer<AlertView> first = showAlert(QStringLiteral("OK"), {});
    QPointer<AlertView> second = showAlert(QStringLiteral("OK"), {});
    // Keys go to the top alert, the second one shown; once it closes, the first one takes them.
    press(Qt::Key_Return);
    EXPECT_EQ(UiDriver::visibleAlert(), first.data());
    press(Qt::Key_Escape);
    EXPECT_EQ(UiDriver::visibleAlert(), nullptr);
    EXPECT_EQ(delegate->clicked, (QList<int>{0, 0}));
    EXPECT_EQ(beneath->text(), QString());
}

// A form whose request failed: the user closes the alert and goes on typing where they were.
TEST_F(AlertKeyboardTest, TheKeyboardGoesBackToTheFieldThatHadIt)
{
    // The field that has the keyboard is not the first one of the window, where it would land anyway.
    auto *phone = new QLineEdit(host->window());
    phone->setObjectName(QStringLiteral("phoneField"));
    // phone is created after beneath, so beneath comes first in the window's tab order and focus
    // must be given back to phone explicitly.
    phone->move(0, 200);
    phone->show();
    beneath->stackUnder(phone);

    struct Case
    {
        const char *name;
        QStringList others;
        std::function<void()> close;
    };
    const Case cases[] = {
        {"Return", {}, [] { press(Qt::Key_Return); }},
        {"Escape", {QStringLiteral("确定")}, [] { press(Qt::Key_Escape); }},
        {"a click on a button", {QStringLiteral("确定")}, [] {
             auto *button = UiDriver::visibleAlert()->findChild<QPushButton *>(QStringLiteral("alertButton1"));
             ASSERT_NE(button, nullptr);
             QTest::mouseClick(button, Qt::LeftButton);
         }},
        {"the screen dismissing it", {}, [] { UiDriver::visibleAlert()->dismissWithClickedButtonIndex(0, true); }},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        phone->clear();
        phone->setFocus();
        ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == phone; }));
        QPointer<AlertView> alert = showAlert(QStringLiteral("OK"), c.others);
        // The alert must take focus from phone when shown, or the check after closing would prove
        // nothing.
        ASSERT_NE(QApplication::focusWidget(), phone);
        c.close();
        ASSERT_TRUE(waitUntil([&] { return alert.isNull(); }));
        EXPECT_EQ(QApplication::focusWidget(), phone);
        QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("138"));
        // Typing after the alert must land in phone and nowhere else.
        EXPECT_EQ(phone->text(), QStringLiteral("138"));
        EXPECT_EQ(beneath->text(), QString());
    }
}

// Typing on after an alert goes on from where the user was: Qt would hand the keyboard along the
// tab order to the first field, with its whole text selected, and the next key would replace it.
TEST_F(AlertKeyboardTest, TheFieldThatHadTheKeyboardKeepsItsCursorAndSelection)
{
    struct Way
    {
        const char *name;
        QStringList others;
        bool textInput;
        std::function<void()> close;
    };
    const Way ways[] = {
        {"Return", {}, false, [] { press(Qt::Key_Return); }},
        {"Escape", {QStringLiteral("确定")}, false, [] { press(Qt::Key_Escape); }},
        {"a click on a button", {QStringLiteral("确定")}, false, [] { ASSERT_TRUE(UiDriver::tapAlertButton(1)); }},
        {"the screen dismissing it", {}, false, [] { UiDriver::visibleAlert()->dismissWithClickedButtonIndex(0, true); }},
        {"typed into its own field, then Return", {QStringLiteral("确定")}, true, [] {
             ASSERT_TRUE(UiDriver::type(QStringLiteral("138")));
             press(Qt::Key_Return);
         }},
        {"its own field, Escape", {QStringLiteral("确定")}, true, [] { press(Qt::Key_Escape); }},
    };
    struct Entry
    {
        const char *name;
        QList<QPair<Qt::Key, Qt::KeyboardModifiers>> keys; // after "12345"
        LineEditState left;
        QString thenTyped; // after "x"
    };
    const Qt::KeyboardModifiers none = Qt::NoModifier;
    const Qt::KeyboardModifiers shift = Qt::ShiftModifier;
    // From the end of 12345: three Lefts leave the cursor at 2; Home then two Shift+Right select
    // "12" forwards, cursor at 2; Left then two Shift+Left select "34" backwards, cursor at 2.
    // Typing x then inserts at the cursor or replaces the selection, giving for example 12x5.
    const Entry entries[] = {
        {"cursor inside the text", {{Qt::Key_Left, none}, {Qt::Key_Left, none}, {Qt::Key_Left, none}},
         {QStringLiteral("12345"), 2, -1, 0}, QStringLiteral("12x345")},
        {"cursor at the end", {}, {QStringLiteral("12345"), 5, -1, 0}, QStringLiteral("12345x")},
        {"selected forwards", {{Qt::Key_Home, none}, {Qt::Key_Right, shift}, {Qt::Key_Right, shift}},
         {QStringLiteral("12345"), 2, 0, 2}, QStringLiteral("x345")},
        {"selected backwards", {{Qt::Key_Left, none}, {Qt::Key_Left, shift}, {Qt::Key_Left, shift}},
         {QStringLiteral("12345"), 2, 2, 2}, QStringLiteral("12x5")},
    };
    for (const Way &way : ways) {
        for (const Entry &entry : entries) {
            SCOPED_TRACE(std::string(way.name) + ", " + entry.name);
            beneath->clear();
            beneath->setFocus();
            ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == beneath; }));
            ASSERT_TRUE(UiDriver::type(QStringLiteral("12345")));
            for (const auto &[key, modifiers] : entry.keys)
                ASSERT_TRUE(UiDriver::press(key, modifiers));
            ASSERT_EQ(LineEditState::of(beneath), entry.left);

            QPointer<AlertView> alert = showAlert(QStringLiteral("OK"), way.others, way.textInput);
            // The alert must have taken focus from beneath.
            ASSERT_NE(QApplication::focusWidget(), beneath);
            way.close();
            ASSERT_TRUE(waitUntil([&] { return alert.isNull(); }));
            EXPECT_EQ(QApplication::focusWidget(), beneath);
            // The same text, cursor and selection must be back, so the next key continues the text
            // rather than replacing it.
            EXPECT_EQ(LineEditState::of(beneath), entry.left);
            ASSERT_TRUE(UiDriver::type(QStringLiteral("x")));
            EXPECT_EQ(beneath->text(), entry.thenTyped);
        }
    }
}

// With no field to go back to, the keyboard goes nowhere: no field takes it with its text selected.
TEST_F(AlertKeyboardTest, WithoutAFieldToGoBackToNoFieldTakesTheKeyboard)
{
    ASSERT_TRUE(UiDriver::type(QStringLiteral("12345")));
    beneath->clearFocus();
    // No widget has focus before the alert opens.
    ASSERT_EQ(QApplication::focusWidget(), nullptr);
    QPointer<AlertView> alert = showAlert(QStringLiteral("OK"), {});
    press(Qt::Key_Return);
    ASSERT_TRUE(waitUntil([&] { return alert.isNull(); }));
    EXPECT_EQ(QApplication::focusWidget(), nullptr);
    // beneath keeps its text with the cursor at 5 and nothing selected, so no focus change
    // selected it on the way.
    EXPECT_EQ(LineEditState::of(beneath), (LineEditState{QStringLiteral("12345"), 5, -1, 0}));
}

// The wrapped message gets the height its lines need at the panel's width, and the panel holds it.
TEST_F(AlertKeyboardTest, TheAlertGrowsToShowItsWholeMessage)
{
    // The suffix starts with a line break, so every failure message runs to several lines, and the
    // 80-character Chinese line must wrap at the panel's width.
    const QString failure = QStringLiteral("\n请确保网络连接正确！");
    const QString messages[] = {
        QStringLiteral("短消息"),
        QStringLiteral("The request failed because it redirected too many times") + failure,
        QStringLiteral("The reply is larger than the client accepts") + failure,
        QStringLiteral("一二三四五六七八九十").repeated(8) + failure,
    };
    for (const QString &text : messages) {
        SCOPED_TRACE(text.toStdString());
        // A null delegate: only the layout is checked.
        QPointer<AlertView> alert = new AlertView(QStringLiteral("提示！"), text, {}, QStringLiteral("OK"));
        alert->show();
        auto *message = alert->findChild<QLabel *>(QStringLiteral("alertMessage"));
        auto *panel = alert->findChild<QWidget *>(QStringLiteral("alertPanel"));
        ASSERT_NE(message, nullptr);
        ASSERT_NE(panel, nullptr);
        spinEventLoop();
        // The label is at least as tall as its wrapped text needs at its current width.
        EXPECT_GE(message->height(), message->heightForWidth(message->width()));
        EXPECT_TRUE(panel->rect().contains(message->geometry())) << "message cut by the panel";
        EXPECT_TRUE(alert->rect().contains(panel->geometry()));
        for (QPushButton *button : panel->findChildren<QPushButton *>()) {
            // Each button sits below the message's bottom edge and inside the panel.
            EXPECT_GE(button->y(), message->geometry().bottom());
            EXPECT_TRUE(panel->rect().contains(button->geometry()));
        }
        alert->dismissWithClickedButtonIndex(0, false);
        ASSERT_TRUE(waitUntil([&] { return alert.isNull(); }));
    }
}

} // namespace
