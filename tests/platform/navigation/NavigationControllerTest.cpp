/*
 * Tests NavigationController's stack, its bar and the ways a user goes back, using screens that
 * count their lifecycle calls or carry input fields. Each test shows a root screen through the
 * AppFixture host, pushes and pops on it, and reads the result through UiDriver. Tests that loop
 * over cases reset the host at the end of each case, so the next one starts from a fresh window.
 * Releases of popped screens are checked through weak pointers and QPointer, and are waited for
 * rather than checked at once. Going back is tried by keys, the mouse's back button, the bar's
 * back button and code. It is also tried under alerts and with focus held in text fields.
 */
#include "support/AppFixture.h"

#include "platform/navigation/BarButtonItem.h"
#include "platform/views/Button.h"
#include "platform/navigation/NavigationBar.h"
#include "platform/navigation/NavigationController.h"
#include "platform/navigation/NavigationItem.h"
#include "platform/navigation/Window.h"

#include "platform/lists/ListSelectionAlert.h"
#include "platform/lists/TableView.h"
#include "platform/views/AlertView.h"
#include "support/LineEditState.h"

#include <QApplication>
#include <QLineEdit>
#include <QPushButton>
#include <QTest>
#include <functional>

namespace {

// A screen that records its lifecycle calls.
class RecordingScreen : public Screen
{
public:
    explicit RecordingScreen(const QString &title) { setTitle(title); }

    // Each override calls the base first and then counts, so the counters show how often the
    // controller drove each step.
    void viewDidLoad() override
    {
        Screen::viewDidLoad();
        ++didLoad;
    }
    void viewWillAppear(bool animated) override
    {
        Screen::viewWillAppear(animated);
        ++willAppear;
    }
    void viewDidAppear(bool animated) override
    {
        Screen::viewDidAppear(animated);
        ++didAppear;
    }
    void viewWillDisappear(bool animated) override
    {
        Screen::viewWillDisappear(animated);
        ++willDisappear;
    }

    int didLoad = 0;
    int willAppear = 0;
    int didAppear = 0;
    int willDisappear = 0;
};

// A screen with a button in its view that pops the screen itself.
class SelfPoppingScreen : public Screen
{
public:
    void viewDidLoad() override
    {
        // The button is a child of the screen's own view, so its click pops the very screen that
        // owns the button.
        auto *button = new Button(QRect(20, 100, 100, 40), view());
        button->setObjectName(QStringLiteral("closeButton"));
        button->setTitle(QStringLiteral("close"));
        connect(button, &QAbstractButton::clicked, this, [this] { navigationController()->popViewController(true); });
    }
};

using NavigationControllerTest = AppFixture;

TEST_F(NavigationControllerTest, ViewLoadsOnceAndAppearsEachTimeItComesOnTop)
{
    auto root = show(std::make_shared<RecordingScreen>(QStringLiteral("root")));
    // Showing the root loads it and runs both appearance steps once.
    EXPECT_EQ(root->didLoad, 1);
    EXPECT_EQ(root->willAppear, 1);
    EXPECT_EQ(root->didAppear, 1);

    auto next = std::make_shared<RecordingScreen>(QStringLiteral("next"));
    host->navigation()->pushViewController(next, true);
    EXPECT_EQ(next->didLoad, 1);
    EXPECT_EQ(next->willAppear, 1);
    EXPECT_EQ(root->willDisappear, 1);

    host->navigation()->popViewController(true);
    host->navigation()->pushViewController(next, false);
    host->navigation()->popViewController(false);

    // After push, pop, push, pop the views have loaded only once. The root has appeared three
    // times: when shown, then after each pop. Next has appeared and left twice each.
    EXPECT_EQ(root->didLoad, 1);
    EXPECT_EQ(next->didLoad, 1);
    EXPECT_EQ(root->willAppear, 3);
    EXPECT_EQ(root->didAppear, 3);
    EXPECT_EQ(next->willAppear, 2);
    EXPECT_EQ(next->willDisappear, 2);
}

TEST_F(NavigationControllerTest, PushChangesTheStackAtOnceAndTheBarFollows)
{
    show(std::make_shared<RecordingScreen>(QStringLiteral("首页")));
    EXPECT_EQ(UiDriver::topTitle(), QStringLiteral("首页"));
    EXPECT_FALSE(UiDriver::backButtonVisible());

    auto next = std::make_shared<RecordingScreen>(QStringLiteral("出行参考"));
    host->navigation()->pushViewController(next, true);
    // The stack and the top screen change while the push is still animating, not after it ends.
    EXPECT_EQ(UiDriver::topScreen(), next);
    EXPECT_EQ(host->navigation()->viewControllers().size(), 2u);
    EXPECT_EQ(UiDriver::topTitle(), QStringLiteral("出行参考"));
    EXPECT_TRUE(next->view()->isVisible());

    // A title set on the top screen after the push shows on the bar straight away.
    next->setTitle(QStringLiteral("改名"));
    EXPECT_EQ(UiDriver::topTitle(), QStringLiteral("改名"));
}

TEST_F(NavigationControllerTest, BackButtonTitleComesFromThePreviousScreen)
{
    struct Case
    {
        const char *name;
        bool setBackItem;
        QString backItemTitle;
        QString expected;
    };
    const Case cases[] = {
        {"no back item: the previous title", false, QString(), QStringLiteral("首页")},
        {"back item with a title", true, QStringLiteral("返回"), QStringLiteral("返回")},
        {"back item with an empty title", true, QString(), QString()},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(c.name);
        auto root = show(std::make_shared<RecordingScreen>(QStringLiteral("首页")));
        if (c.setBackItem)
            root->navigationItem()->setBackBarButtonItem(new BarButtonItem(c.backItemTitle));
        host->navigation()->pushViewController(std::make_shared<RecordingScreen>(QStringLiteral("next")), true);
        EXPECT_TRUE(UiDriver::backButtonVisible());
        // Without a back item the back button shows the previous screen's title; a back item's
        // title, even an empty one, takes its place.
        EXPECT_EQ(UiDriver::backButtonText(), c.expected);
        host.reset();
    }
}

TEST_F(NavigationControllerTest, BackButtonPopsAndReleasesThePoppedScreen)
{
    auto root = show(std::make_shared<RecordingScreen>(QStringLiteral("root")));
    auto next = std::make_shared<RecordingScreen>(QStringLiteral("next"));
    QPointer<QWidget> nextView = next->view();
    std::weak_ptr<Screen> watch = next;
    // Moving the test's shared pointer into the push leaves the stack as the only owner. So the
    // weak pointer expiring and the view's QPointer going null show that the popped screen and its
    // view were released.
    host->navigation()->pushViewController(std::move(next), true);

    ASSERT_TRUE(UiDriver::tapBack());
    EXPECT_EQ(UiDriver::topScreen(), root);
    EXPECT_EQ(UiDriver::topTitle(), QStringLiteral("root"));
    EXPECT_FALSE(UiDriver::backButtonVisible());
    EXPECT_TRUE(waitUntil([&] { return watch.expired(); }));
    EXPECT_TRUE(nextView.isNull());
}

TEST_F(NavigationControllerTest, PoppedScreenHeldElsewhereKeepsItsDetachedView)
{
    show(std::make_shared<RecordingScreen>(QStringLiteral("root")));
    auto next = std::make_shared<RecordingScreen>(QStringLiteral("next"));
    host->navigation()->pushViewController(next, true);
    host->navigation()->popViewController(true);
    // Waits for the pop's transition to detach the view from the window.
    ASSERT_TRUE(waitUntil([&] { return next->view()->parentWidget() == nullptr; }));

    ASSERT_TRUE(next->isViewLoaded());
    EXPECT_FALSE(next->view()->isVisible());
    EXPECT_EQ(next->view()->parentWidget(), nullptr);
    EXPECT_EQ(next->navigationController(), nullptr);
    host.reset(); // the screen outlives the whole window
    EXPECT_TRUE(next->isViewLoaded());
}

TEST_F(NavigationControllerTest, ScreenMayPopItselfFromItsOwnButton)
{
    show(std::make_shared<RecordingScreen>(QStringLiteral("root")));
    auto next = std::make_shared<SelfPoppingScreen>();
    std::weak_ptr<Screen> watch = next;
    host->navigation()->pushViewController(std::move(next), false);
    spinEventLoop();

    // The stack drops to one screen at once, while the screen's release is only waited for.
    ASSERT_TRUE(UiDriver::tapButtonNamed(host->window(), QStringLiteral("closeButton")));
    EXPECT_EQ(host->navigation()->viewControllers().size(), 1u);
    EXPECT_TRUE(waitUntil([&] { return watch.expired(); }));
}

TEST_F(NavigationControllerTest, TranslucentBarOverlaysTheViewAndAnOpaqueOnePushesItDown)
{
    auto root = show(std::make_shared<RecordingScreen>(QStringLiteral("root")));
    const QRect window = host->window()->rect();
    QWidget *view = root->view();
    ASSERT_EQ(window.size(), QSize(320, 568));

    EXPECT_TRUE(host->navigation()->navigationBar()->isTranslucent());
    // A translucent bar lies over the view, which keeps the whole 320 × 568 window; an opaque bar
    // moves the view down by NavigationBar::Height and shortens it by as much.
    EXPECT_EQ(view->mapTo(host->window(), QPoint(0, 0)), QPoint(0, 0));
    EXPECT_EQ(view->size(), QSize(320, 568));

    host->navigation()->navigationBar()->setTranslucent(false);
    EXPECT_EQ(view->mapTo(host->window(), QPoint(0, 0)), QPoint(0, NavigationBar::Height));
    EXPECT_EQ(view->size(), QSize(320, 568 - NavigationBar::Height));

    // A screen pushed later gets the same room.
    auto next = std::make_shared<RecordingScreen>(QStringLiteral("next"));
    host->navigation()->pushViewController(next, true);
    EXPECT_EQ(next->view()->mapTo(host->window(), QPoint(0, 0)), QPoint(0, NavigationBar::Height));
    EXPECT_EQ(next->view()->height(), 568 - NavigationBar::Height);
}

TEST_F(NavigationControllerTest, RightBarButtonRunsItsAction)
{
    auto root = show(std::make_shared<RecordingScreen>(QStringLiteral("root")));
    int taps = 0;
    root->navigationItem()->setRightBarButtonItem(new BarButtonItem(QStringLiteral("手机号码"), [&] { ++taps; }));
    auto *right = host->window()->findChild<QPushButton *>(QStringLiteral("rightBarButton"));
    ASSERT_NE(right, nullptr);
    EXPECT_EQ(right->text(), QStringLiteral("手机号码"));
    EXPECT_TRUE(UiDriver::tap(right));
    EXPECT_EQ(taps, 1);
}

TEST_F(NavigationControllerTest, PopAtTheRootDoesNothing)
{
    auto root = show(std::make_shared<RecordingScreen>(QStringLiteral("root")));
    // Popping the only screen returns nullptr and tells the root nothing about disappearing.
    EXPECT_EQ(host->navigation()->popViewController(true), nullptr);
    EXPECT_EQ(UiDriver::topScreen(), root);
    EXPECT_EQ(root->willDisappear, 0);
}

// A form with a field that has the keyboard, as most pushed screens have.
class FormScreen : public RecordingScreen
{
public:
    FormScreen()
        : RecordingScreen(QStringLiteral("form"))
    {
    }
    void viewDidLoad() override
    {
        RecordingScreen::viewDidLoad();
        field = new QLineEdit(view());
        field->setObjectName(QStringLiteral("formField"));
        field->setGeometry(10, 100, 300, 30);
    }
    // Set when the view loads, null before.
    QLineEdit *field = nullptr;
};

// The desktop's other ways back, each sent to whatever has the keyboard or lies under the pointer.
struct WayBack
{
    const char *name;
    std::function<void(QWidget *)> use;
};

// Each entry sends its input straight to the widget it is given, so a test chooses whether the
// field or the screen's view receives it.
const WayBack waysBack[] = {
    {"Alt+Left", [](QWidget *target) { QTest::keyClick(target, Qt::Key_Left, Qt::AltModifier); }},
    {"Escape", [](QWidget *target) { QTest::keyClick(target, Qt::Key_Escape); }},
    {"the mouse's back button", [](QWidget *target) { QTest::mouseClick(target, Qt::BackButton); }},
};

class WaysBackTest : public AppFixture
{
protected:
    std::shared_ptr<FormScreen> showForm()
    {
        root = show(std::make_shared<RecordingScreen>(QStringLiteral("root")));
        // Activating the window lets the field take the keyboard focus that the key presses need.
        host->window()->activateWindow();
        auto form = std::make_shared<FormScreen>();
        // Animated, and used at once: the way back comes in the middle of the transition.
        host->navigation()->pushViewController(form, true);
        form->field->setFocus();
        EXPECT_TRUE(waitUntil([&] { return QApplication::focusWidget() == form->field; }));
        return form;
    }

    // Kept so the tests can compare the top screen with the root after going back.
    std::shared_ptr<RecordingScreen> root;
};

TEST_F(WaysBackTest, EachGoesBackOneScreenAsTheBackButtonDoes)
{
    for (const WayBack &way : waysBack) {
        for (bool fromField : {true, false}) {
            SCOPED_TRACE(std::string(way.name) + (fromField ? " in the field" : " over the screen"));
            std::weak_ptr<Screen> watch = showForm();
            auto form = std::static_pointer_cast<FormScreen>(watch.lock());
            QWidget *target = fromField ? static_cast<QWidget *>(form->field) : form->view();
            // The local shared pointer is reset before going back, leaving the navigation stack as
            // the only strong owner, so the weak pointer can expire once the popped form is
            // released.
            form.reset();
            way.use(target);
            EXPECT_EQ(UiDriver::topScreen(), root);
            EXPECT_EQ(UiDriver::topTitle(), QStringLiteral("root"));
            EXPECT_FALSE(UiDriver::backButtonVisible());
            EXPECT_TRUE(waitUntil([&] { return watch.expired(); })) << "the screen that went is not released";

            // At the root there is no way back: nothing happens.
            way.use(root->view());
            EXPECT_EQ(host->navigation()->viewControllers().size(), 1u);
            // Still 1 from pushing the form; a way back at the root must not start another
            // disappearance.
            EXPECT_EQ(root->willDisappear, 1);
            host.reset();
        }
    }
}

// An alert is modal: Escape is its cancel, and no way back reaches the screen beneath it.
TEST_F(WaysBackTest, NoneGoesBackUnderAnAlert)
{
    struct Picker
    {
        std::unique_ptr<ListSelectionAlert> alert;
        int cancels = 0;
    };
    for (const WayBack &way : waysBack) {
        for (bool list : {false, true}) {
            SCOPED_TRACE(std::string(way.name) + (list ? " under a list" : " under an alert"));
            auto form = showForm();
            Picker picker;
            QPointer<AlertView> alert;
            if (list) {
                // A list alert with no rows; its completion counts cancels.
                picker.alert = std::make_unique<ListSelectionAlert>(
                    QStringLiteral("Choose an option..."), QStringLiteral("Cancel"), [] { return 0; },
                    [](TableView *, const IndexPath &) { return nullptr; });
                picker.alert->setCompletion([&] { ++picker.cancels; });
                picker.alert->show();
            } else {
                alert = new AlertView(QStringLiteral("提示！"), QStringLiteral("消息"), {}, QStringLiteral("OK"));
                alert->show();
            }
            // Sent to the widget holding focus while the alert shows.
            way.use(QApplication::focusWidget());
            // Of these ways only Escape dismisses the alert, counting one cancel for the list; the
            // others leave it shown, and every way leaves the form on top.
            const bool escape = std::string(way.name) == "Escape";
            EXPECT_EQ(UiDriver::topScreen(), form) << "the screen beneath the alert went back";
            if (list) {
                EXPECT_EQ(picker.alert->isShown(), !escape);
                EXPECT_EQ(picker.cancels, escape ? 1 : 0);
                // Closes the list whether or not Escape already did, so the next step runs with no
                // alert up.
                picker.alert->cancel();
            } else {
                EXPECT_EQ(UiDriver::visibleAlert() != nullptr, !escape);
                if (alert)
                    alert->dismissWithClickedButtonIndex(0, false);
                // Waits until the QPointer clears, that is, until the AlertView object has been
                // deleted.
                ASSERT_TRUE(waitUntil([&] { return alert.isNull(); }));
            }
            // Once the alert is gone, the ways back work again.
            way.use(QApplication::focusWidget() ? QApplication::focusWidget() : form->view());
            EXPECT_EQ(UiDriver::topScreen(), root);
            picker.alert.reset(); // before the window it lies in
            host.reset();
        }
    }
}

// A form of two fields, as the lookups have.
class TwoFieldScreen : public RecordingScreen
{
public:
    TwoFieldScreen()
        : RecordingScreen(QStringLiteral("two fields"))
    {
    }
    void viewDidLoad() override
    {
        RecordingScreen::viewDidLoad();
        // Two fields stacked at y 100 and 140; comparing the loop's pointer with &first picks each
        // field's name and row.
        for (QLineEdit **field : {&first, &second}) {
            *field = new QLineEdit(view());
            (*field)->setObjectName(field == &first ? QStringLiteral("firstField") : QStringLiteral("secondField"));
            (*field)->setGeometry(10, field == &first ? 100 : 140, 300, 30);
        }
    }
    QLineEdit *first = nullptr;
    QLineEdit *second = nullptr;
};

using FocusAfterGoingBackTest = AppFixture;

// Back on a screen, the user types on in the field they left, as they left it: the keyboard is not
// handed to the first field, nor does any field's text get selected on the way.
TEST_F(FocusAfterGoingBackTest, TheFieldThatHadTheKeyboardHasItAgainAsItWasLeft)
{
    // The desktop ways, plus the bar's back button, animated and immediate pops, and popping to
    // the root. The form is the root here, so every way returns to it.
    std::vector<WayBack> ways(std::begin(waysBack), std::end(waysBack));
    ways.push_back({"the back button", [](QWidget *) { ASSERT_TRUE(UiDriver::tapBack()); }});
    ways.push_back({"popped by code", [](QWidget *) { UiDriver::navigation()->popViewController(true); }});
    ways.push_back({"popped at once", [](QWidget *) { UiDriver::navigation()->popViewController(false); }});
    ways.push_back({"back to the root", [](QWidget *) { UiDriver::navigation()->popToRootViewController(true); }});
    // Traced: after "111" and two Left presses the cursor stands at 1, so "99" gives "19911". In
    // the second field End puts it back after "222", giving "22299". Two Shift+Right presses from
    // 1 select "22", which "99" replaces to give "299".
    const struct
    {
        const char *name;
        bool second;
        bool selection;
        LineEditState left;
        QString thenTyped;
    } entries[] = {
        {"first field, cursor inside", false, false, {QStringLiteral("111"), 1, -1, 0}, QStringLiteral("19911")},
        {"second field, cursor at the end", true, false, {QStringLiteral("222"), 3, -1, 0}, QStringLiteral("22299")},
        {"second field, a selection", true, true, {QStringLiteral("222"), 3, 1, 2}, QStringLiteral("299")},
    };
    for (const WayBack &way : ways) {
        for (const auto &entry : entries) {
            SCOPED_TRACE(std::string(way.name) + ", " + entry.name);
            auto form = show(std::make_shared<TwoFieldScreen>());
            host->window()->activateWindow();
            form->first->setFocus();
            ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == form->first; }));
            ASSERT_TRUE(UiDriver::type(QStringLiteral("111")));
            QLineEdit *field = form->first;
            if (entry.second) {
                field = form->second;
                // A click moves focus to the second field, leaving the first holding "111".
                QTest::mouseClick(field, Qt::LeftButton);
                ASSERT_EQ(QApplication::focusWidget(), field);
                ASSERT_TRUE(UiDriver::type(QStringLiteral("222")));
            }
            ASSERT_TRUE(UiDriver::press(Qt::Key_Left));
            ASSERT_TRUE(UiDriver::press(Qt::Key_Left));
            if (entry.selection) {
                ASSERT_TRUE(UiDriver::press(Qt::Key_Right, Qt::ShiftModifier));
                ASSERT_TRUE(UiDriver::press(Qt::Key_Right, Qt::ShiftModifier));
            } else if (entry.second) {
                ASSERT_TRUE(UiDriver::press(Qt::Key_End));
            }
            ASSERT_EQ(LineEditState::of(field), entry.left);
            // The other field's state is kept too, to check that going back changes nothing there,
            // selection included.
            const LineEditState other = LineEditState::of(field == form->first ? form->second : form->first);

            // The next screen has a field of its own, which the keyboard goes to.
            auto next = std::make_shared<FormScreen>();
            host->navigation()->pushViewController(next, true);
            // The pushed form's field takes the keyboard, so returning has to hand focus back
            // rather than find it still in place.
            ASSERT_TRUE(waitUntil([&] { return QApplication::focusWidget() == next->field; }));
            ASSERT_TRUE(UiDriver::type(QStringLiteral("next")));
            // Sent to the next form's field, which holds focus at this point.
            way.use(QApplication::focusWidget());
            ASSERT_EQ(UiDriver::topScreen(), form);

            // Focus returns to the field that was left, with its text, cursor and selection
            // unchanged, and typing goes on from there.
            EXPECT_EQ(QApplication::focusWidget(), field);
            EXPECT_EQ(LineEditState::of(field), entry.left);
            EXPECT_EQ(LineEditState::of(field == form->first ? form->second : form->first), other);
            ASSERT_TRUE(UiDriver::type(QStringLiteral("99")));
            EXPECT_EQ(field->text(), entry.thenTyped);
            next.reset();
            host.reset();
        }
    }
}

}
