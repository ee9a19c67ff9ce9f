/*
 * Checks lookup screens opened over the fixture's root screen: the background colour each form
 * draws, the licence form's captions fitting whole beside their fields, and the police-online
 * phone prompt confirmed by Return. The colour test opens its forms one after another on the same
 * navigation stack. It goes back to root between them so each form is opened from the same
 * starting point.
 */
#include "lookups/LookupScreenFixture.h"

#include "lookups/vehicle/JdccxViewController.h"
#include "lookups/police/JjzxViewController.h"
#include "lookups/licence/JszcxViewController.h"
#include "lookups/violation/WfjfcxViewController.h"
#include "lookups/police/ZxlyViewController.h"
#include "common/ui/PushWithEmptyBackTitle.h"
#include "platform/views/AlertView.h"
#include "platform/views/Label.h"
#include "platform/views/TextField.h"
#include "platform/navigation/Window.h"
#include "support/UiDriver.h"
#include "support/WaitUntil.h"

#include <QApplication>
#include <QLineEdit>
#include <QTest>
#include <gtest/gtest.h>
#include <functional>

namespace {

using FormLookTest = LookupScreenFixture;

// The forms' backgrounds, as drawn: the same light grey on every one.
TEST_F(FormLookTest, EveryFormIsPaintedTheSameLightGrey)
{
    // Factories rather than ready-made screens, so each form is built only when its turn comes and
    // released when the loop moves on.
    const struct
    {
        const char *title;
        std::function<std::shared_ptr<Screen>()> make;
    } forms[] = {
        {"机动车查询", [] { return std::make_shared<JdccxViewController>(); }},
        {"驾驶证查询", [] { return std::make_shared<JszcxViewController>(); }},
        {"违法代码查询", [] { return std::make_shared<WfjfcxViewController>(); }},
        {"在线留言", [] { return std::make_shared<ZxlyViewController>(); }},
    };
    for (const auto &form : forms) {
        // Each failure is labelled with the form's title, since the same assertions run four
        // times.
        SCOPED_TRACE(form.title);
        std::shared_ptr<Screen> screen = form.make();
        open(screen, QString::fromUtf8(form.title));
        // The view is rendered into an image, so the colour checked is the colour actually
        // painted. Comparing by name turns 170,170,170 into "#aaaaaa" and ignores alpha.
        const QImage drawn = screen->view()->grab().toImage();
        // The left margin, halfway down: no field or button reaches it.
        EXPECT_EQ(drawn.pixelColor(3, drawn.height() / 2).name(), QColor(170, 170, 170).name());
        UiDriver::tapBack();
        // Without this wait, the next form would be pushed on top of the one still leaving.
        ASSERT_TRUE(waitUntil([&] { return UiDriver::topScreen() == root; }));
    }
}

TEST_F(FormLookTest, TheLicenceFormsCaptionsShowWhole)
{
    auto form = std::make_shared<JszcxViewController>();
    open(form, QStringLiteral("驾驶证查询"));
    const struct
    {
        const char *label;
        const char *text;
        TextField *field;
    } captions[] = {
        {"fileNumLabel", "档案编号：", form->fileNum()},
        {"idNumLabel", "身份证号：", form->idNum()},
    };
    for (const auto &caption : captions) {
        SCOPED_TRACE(caption.label);
        auto *label = form->view()->findChild<Label *>(QString::fromUtf8(caption.label));
        ASSERT_NE(label, nullptr);
        ASSERT_NE(caption.field, nullptr);
        // A single entry equal to the whole text means the caption is neither wrapped nor cut
        // short.
        EXPECT_EQ(label->visibleLines(), QStringList{QString::fromUtf8(caption.text)});
        EXPECT_LE(label->geometry().right(), caption.field->geometry().left()) << "caption under its field";
        EXPECT_LE(caption.field->geometry().right(), 300) << "field beyond the search button's edge";
    }
}

// The police-online prompt's field: the phone number typed and Return confirm it like "确定".
TEST_F(FormLookTest, ReturnInThePhonePromptConfirmsIt)
{
    auto container = std::make_shared<JjzxViewController>();
    container->setTitle(QStringLiteral("交警在线"));
    pushWithEmptyBackTitle(root.get(), container);
    ASSERT_TRUE(waitUntil([] { return UiDriver::visibleAlert() != nullptr; }));
    // The alert's window must be active before its field can take keyboard focus.
    UiDriver::visibleAlert()->window()->activateWindow();
    QLineEdit *field = UiDriver::visibleAlert()->textFieldAtIndex(0);
    ASSERT_NE(field, nullptr);
    // Typing before focus arrives would send the keys to some other widget.
    ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == field; }));
    QTest::keyClicks(QApplication::focusWidget(), QStringLiteral("13800000000"));
    QTest::keyClick(QApplication::focusWidget(), Qt::Key_Return);
    ASSERT_TRUE(waitUntil([] { return UiDriver::visibleAlert() == nullptr; }));
    EXPECT_EQ(container->phoneNum(), QStringLiteral("13800000000"));
    EXPECT_EQ(container->viewControllers().size(), 3u);
}

} // namespace
