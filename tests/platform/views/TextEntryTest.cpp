/*
 * Shows a FormScreen of two text fields and a text view through AppFixture, then drives it with
 * mouse clicks, key presses and input method events to check focus, typing, digit filtering,
 * composition, border drawing, UTF-16 length and property setters. FormScreen builds its widgets
 * in viewDidLoad; showForm shows it and waits for the window to become active, since focus and key
 * delivery depend on an active window. The type helper sends raw press and release pairs that
 * carry text, while compose sends a preedit event and then a commit event, the two stages of an
 * input method.
 */
#include "support/AppFixture.h"

#include "platform/views/Button.h"
#include "platform/views/Label.h"
#include "platform/views/TextField.h"
#include "platform/views/TextView.h"
#include "platform/views/ViewStyle.h"
#include "platform/navigation/Window.h"

#include <QApplication>
#include <QInputMethodEvent>
#include <QSignalSpy>
#include <QTest>

namespace {

// A form of two fields and a text view, laid out as the screens lay theirs.
class FormScreen : public Screen
{
public:
    void viewDidLoad() override
    {
        // The base class runs first, so view() is ready before any child is placed on it.
        Screen::viewDidLoad();
        plate = new TextField(QRect(160, 100, 150, 30), view());
        plate->setObjectName(QStringLiteral("hphm_3"));
        plate->setPlaceholderText(QStringLiteral("5位车牌号码"));
        plate->setBorderStyle(TextField::BorderStyle::RoundedRect);
        plate->setFontSize(12);
        // The clicks at (20, 15) in the tests are in each field's own coordinates, so they land
        // inside a 30-high field wherever it sits.
        phone = new TextField(QRect(10, 180, 300, 30), view());
        phone->setObjectName(QStringLiteral("phoneNum"));
        phone->setPlaceholderText(QStringLiteral("请输入11位手机号码！"));
        phone->setBorderStyle(TextField::BorderStyle::RoundedRect);
        // NumberPad is what the digit test relies on: only digits kept and Return ignored.
        phone->setKeyboardType(TextField::KeyboardType::NumberPad);
        question = new TextView(QRect(10, 240, 300, 150), view());
        question->setObjectName(QStringLiteral("askField"));
        // Eight UTF-16 units, the starting length the length test checks.
        question->setText(QStringLiteral("不要超过300字"));
    }

    // Null until viewDidLoad runs; the tests read them only after showForm.
    TextField *plate = nullptr;
    TextField *phone = nullptr;
    TextView *question = nullptr;
};

class TextEntryTest : public AppFixture
{
protected:
    // EXPECT rather than ASSERT, since gtest's ASSERT macros only work in functions returning
    // void.
    std::shared_ptr<FormScreen> showForm()
    {
        auto form = show(std::make_shared<FormScreen>());
        host->window()->activateWindow();
        EXPECT_TRUE(QTest::qWaitForWindowActive(host->window()));
        return form;
    }

    // Key presses for each character, as a keyboard types them (also those no key of the
    // test's keyboard map has).
    static void type(QWidget *receiver, const QString &text)
    {
        // Iterates UTF-16 units, so a character beyond U+FFFF would go out as two halves, each in
        // its own event.
        for (const QChar c : text) {
            QTest::sendKeyEvent(QTest::Press, receiver, Qt::Key_unknown, QString(c), Qt::NoModifier);
            QTest::sendKeyEvent(QTest::Release, receiver, Qt::Key_unknown, QString(c), Qt::NoModifier);
        }
    }

    // What an input method sends: a composition in progress, then the composed text.
    static void compose(QWidget *receiver, const QString &preedit, const QString &commit)
    {
        // No attributes: only the preedit string is carried, with no cursor or formatting.
        QInputMethodEvent composing(preedit, {});
        QApplication::sendEvent(receiver, &composing);
        // A default event with only a commit string ends the composition and inserts the committed
        // text.
        QInputMethodEvent committing;
        committing.setCommitString(commit);
        QApplication::sendEvent(receiver, &committing);
    }
};

TEST_F(TextEntryTest, TextFieldKeepsTheTextAsTypedAndTheReturnKeyEndsEditing)
{
    auto form = showForm();
    TextField *plate = form->plate;
    EXPECT_EQ(plate->placeholderText(), QStringLiteral("5位车牌号码"));
    EXPECT_EQ(plate->font().pixelSize(), 12);
    QSignalSpy ended(plate, &TextField::editingDidEndOnExit);

    QTest::mouseClick(plate, Qt::LeftButton, {}, QPoint(20, 15));
    ASSERT_TRUE(plate->isFirstResponder());
    // Leading, inner and trailing spaces are all kept: the field does not trim.
    QTest::keyClicks(plate, QStringLiteral("  ab 12 "));
    EXPECT_EQ(plate->text(), QStringLiteral("  ab 12 "));

    // Return ends editing, emits editingDidEndOnExit once and gives up first responder, while the
    // text stays as typed.
    QTest::keyClick(plate, Qt::Key_Return);
    EXPECT_EQ(ended.count(), 1);
    EXPECT_FALSE(plate->isFirstResponder());
    EXPECT_EQ(plate->text(), QStringLiteral("  ab 12 "));
    EXPECT_FALSE(plate->resignFirstResponder()) << "nothing left to end";

    // Ending the editing from the screen, as the return action does.
    QTest::mouseClick(plate, Qt::LeftButton, {}, QPoint(20, 15));
    ASSERT_TRUE(plate->isFirstResponder());
    // Returns true only when there was editing to end, unlike the call above made after Return.
    EXPECT_TRUE(plate->resignFirstResponder());
    EXPECT_FALSE(plate->hasFocus());
}

// A form's "query" button beside its fields: clicking it leaves the typing in the field.
TEST_F(TextEntryTest, ClickingAButtonLeavesTheKeyboardWithTheField)
{
    auto form = showForm();
    auto *button = new Button(QRect(10, 430, 300, 40), form->view());
    button->setTitle(QStringLiteral("查询"));
    button->show();
    QSignalSpy clicked(button, &QAbstractButton::clicked);

    QTest::mouseClick(form->phone, Qt::LeftButton, {}, QPoint(20, 15));
    ASSERT_TRUE(form->phone->hasFocus());
    // Keys go to whatever widget holds focus, so a click that stole focus would send the later
    // digits elsewhere.
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("138"));
    // The button click must leave focus in the phone field: the next 00 lands there, giving 13800.
    QTest::mouseClick(button, Qt::LeftButton);
    EXPECT_EQ(clicked.count(), 1);
    EXPECT_EQ(QApplication::focusWidget(), form->phone);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("00"));
    EXPECT_EQ(form->phone->text(), QStringLiteral("13800"));

    // The fields themselves still take the keyboard on a click.
    QTest::mouseClick(form->plate, Qt::LeftButton, {}, QPoint(20, 15));
    EXPECT_EQ(QApplication::focusWidget(), form->plate);
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("ab"));
    EXPECT_EQ(form->plate->text(), QStringLiteral("ab"));
    EXPECT_EQ(form->phone->text(), QStringLiteral("13800"));
}

TEST_F(TextEntryTest, NumberPadTakesDigitsOnlyAndHasNoReturnKey)
{
    auto form = showForm();
    TextField *phone = form->phone;
    QSignalSpy ended(phone, &TextField::editingDidEndOnExit);
    QTest::mouseClick(phone, Qt::LeftButton, {}, QPoint(20, 15));
    ASSERT_TRUE(phone->isFirstResponder());
    // Worked input: 138 kept, the a and the space dropped, 00 kept, the hyphen dropped, 1 kept,
    // the full-width three dropped, 8 kept, giving 1380018.
    type(phone, QStringLiteral("138a 00-1３8"));
    // The composed 京 is dropped and the 000 committed with no preedit is kept, so the text becomes
    // 1380018000.
    compose(phone, QStringLiteral("jing"), QStringLiteral("京"));
    compose(phone, QString(), QStringLiteral("000"));
    EXPECT_EQ(phone->text(), QStringLiteral("1380018000"));
    EXPECT_TRUE(phone->inputMethodQuery(Qt::ImHints).toInt() & Qt::ImhDigitsOnly);

    // On a number pad Return emits nothing and leaves the field first responder.
    QTest::keyClick(phone, Qt::Key_Return);
    EXPECT_EQ(ended.count(), 0);
    EXPECT_TRUE(phone->isFirstResponder());

    // Switching back to Default lets letters through and keeps the text already there.
    phone->setKeyboardType(TextField::KeyboardType::Default);
    QTest::keyClicks(phone, QStringLiteral("x"));
    EXPECT_EQ(phone->text(), QStringLiteral("1380018000x"));
}

TEST_F(TextEntryTest, ChineseComesInThroughTheInputMethod)
{
    auto form = showForm();
    TextField *plate = form->plate;
    QTest::mouseClick(plate, Qt::LeftButton, {}, QPoint(20, 15));
    compose(plate, QStringLiteral("ji"), QStringLiteral("冀"));
    QTest::keyClicks(plate, QStringLiteral("A"));

    // While composing, the composition shows but is not yet the field's text.
    QInputMethodEvent composing(QStringLiteral("xiao"), {});
    QApplication::sendEvent(plate, &composing);
    EXPECT_EQ(plate->text(), QStringLiteral("冀A"));
    QInputMethodEvent committing;
    committing.setCommitString(QStringLiteral("小型 "));
    QApplication::sendEvent(plate, &committing);
    EXPECT_EQ(plate->text(), QStringLiteral("冀A小型 "));

    TextView *question = form->question;
    // Mouse events for the text view go to its viewport, not to the view itself.
    QTest::mouseClick(question->viewport(), Qt::LeftButton, {}, QPoint(100, 100));
    ASSERT_TRUE(question->isFirstResponder());
    // With all text selected, the commit replaces it whole, so the starting text is gone.
    question->selectAll();
    compose(question, QStringLiteral("wen"), QStringLiteral("请问限行"));
    EXPECT_EQ(question->text(), QStringLiteral("请问限行"));
}

TEST_F(TextEntryTest, RoundedRectBorderIsDrawnInsideTheFrame)
{
    auto form = showForm();
    QWidget *root = form->view();
    // A red background makes any pixel the field leaves undrawn show up as red.
    ViewStyle::setBackgroundColor(root, Qt::red);
    // An empty field with no placeholder glyphs near the sampled pixels keeps the samples to the
    // border and fill.
    form->plate->setText(QString());
    // Grabbing the field's rectangle from the root gives an image in the field's own coordinates,
    // with (0, 0) at its corner.
    const QImage image = root->grab(form->plate->geometry()).toImage();
    const QColor corner = image.pixelColor(0, 0);
    const QColor edge = image.pixelColor(image.width() / 2, 0);
    const QColor inside = image.pixelColor(image.width() - 3, image.height() / 2);
    EXPECT_GT(corner.red(), 200) << "the rounded corner shows what is behind";
    EXPECT_LT(corner.green(), 120);
    EXPECT_LT(edge.red(), 230) << "a grey line runs along the edge";
    EXPECT_GT(edge.green(), 150);
    EXPECT_EQ(inside, QColor(Qt::white));

    form->plate->setBorderStyle(TextField::BorderStyle::None);
    // With no border the top middle pixel shows the red root, so the grey line came from the
    // rounded style.
    EXPECT_EQ(root->grab(form->plate->geometry()).toImage().pixelColor(image.width() / 2, 0), QColor(Qt::red));
}

TEST_F(TextEntryTest, TextViewEditsLinesAndCountsUtf16Units)
{
    auto form = showForm();
    TextView *question = form->question;
    EXPECT_EQ(question->text(), QStringLiteral("不要超过300字"));
    // 不要超过 is 4 units, 300 is 3 and 字 is 1, giving 8.
    EXPECT_EQ(question->length(), 8);

    QTest::mouseClick(question->viewport(), Qt::LeftButton, {}, QPoint(100, 100));
    ASSERT_TRUE(question->isFirstResponder());
    question->selectAll();
    QTest::keyClicks(question, QStringLiteral(" a b"));
    // In a text view Return inserts a line feed rather than ending editing.
    QTest::keyClick(question, Qt::Key_Return);
    // Sent through type because the no-break space has no key of its own.
    type(question, QStringLiteral("c\u00a0"));
    EXPECT_EQ(question->text(), QStringLiteral(" a b\nc\u00a0"));
    // Space, a, space, b, line feed, c and the no-break space: 7 units.
    EXPECT_EQ(question->length(), 7);

    question->setText(QStringLiteral("车\U0001F697"));
    EXPECT_EQ(question->length(), 3) << "a character beyond U+FFFF is two units";

    EXPECT_TRUE(question->resignFirstResponder());
    EXPECT_FALSE(question->hasFocus());
    // Nothing is left to end, so a second call returns false.
    EXPECT_FALSE(question->resignFirstResponder());
}

TEST_F(TextEntryTest, PropertiesServeAnInterfaceLoader)
{
    auto form = showForm();
    // A stack object with a Qt parent: it is destroyed at the end of the test and removes itself
    // from its parent then.
    TextField field(form->view());
    // QObject::setProperty returns true only for declared properties, so each ASSERT proves the
    // name is one.
    ASSERT_TRUE(field.setProperty("text", QStringLiteral(" 冀 ")));
    ASSERT_TRUE(field.setProperty("placeholderText", QStringLiteral("车辆代码后4位")));
    ASSERT_TRUE(field.setProperty("fontSize", 12));
    // Enum values are given by name as strings, as a loader reading text would pass them.
    ASSERT_TRUE(field.setProperty("keyboardType", QStringLiteral("NumberPad")));
    ASSERT_TRUE(field.setProperty("borderStyle", QStringLiteral("RoundedRect")));
    EXPECT_EQ(field.text(), QStringLiteral(" 冀 "));
    EXPECT_EQ(field.placeholderText(), QStringLiteral("车辆代码后4位"));
    EXPECT_EQ(field.fontSize(), 12);
    EXPECT_EQ(field.keyboardType(), TextField::KeyboardType::NumberPad);
    EXPECT_EQ(field.borderStyle(), TextField::BorderStyle::RoundedRect);

    TextView view(form->view());
    ASSERT_TRUE(view.setProperty("text", QStringLiteral("不要超过300字")));
    ASSERT_TRUE(view.setProperty("fontSize", 14));
    EXPECT_EQ(view.text(), QStringLiteral("不要超过300字"));
    EXPECT_EQ(view.fontSize(), 14);
}

} // namespace
