/*
 * Runs ViewAnimation chains on a Button placed on a shown Screen and checks targets, the
 * completion flag, delay, touch blocking, interruption, any named property and a view deleted
 * midway. Each animation is made with new, configured through chained calls and started with
 * start(); the tests never delete one, since it removes itself when it ends. The completion gets
 * true when the animation ran to its end and false when it was cut short, as the interruption test
 * shows.
 */
#include "support/AppFixture.h"

#include "platform/views/Button.h"
#include "platform/views/ViewAnimation.h"
#include "platform/views/ViewStyle.h"

#include <QElapsedTimer>
#include <QPointer>

namespace {

class ViewAnimationTest : public AppFixture
{
protected:
    void SetUp() override
    {
        auto root = show(std::make_shared<Screen>());
        // The panel's own frame starts at (0, 100), 100 by 40; the tests measure moves against it.
        panel = new Button(QRect(0, 100, 100, 40), root->view());
        panel->setObjectName(QStringLiteral("panel"));
        panel->show();
    }

    Button *panel = nullptr;
};

TEST_F(ViewAnimationTest, TranslationAndOpacityReachTheirTargetsThenTheCompletionRuns)
{
    std::optional<bool> finished;
    (new ViewAnimation(0.1))
        ->translate(panel, QPointF(0, 200))
        .fade(panel, 0.5)
        .completion([&](bool done) { finished = done; })
        .start();
    // start() does not run the completion at once; it comes later from the event loop.
    EXPECT_FALSE(finished.has_value());

    ASSERT_TRUE(waitUntil([&] { return finished.has_value(); }));
    EXPECT_TRUE(*finished);
    EXPECT_EQ(ViewStyle::translation(panel), QPointF(0, 200));
    // The translation is added to the frame's position: 100 plus 200 gives y 300.
    EXPECT_EQ(panel->pos(), QPoint(0, 300));
    EXPECT_DOUBLE_EQ(ViewStyle::alpha(panel), 0.5);

    // Translating back restores the frame's own position.
    bool back = false;
    (new ViewAnimation(0.05))->translate(panel, QPointF()).completion([&](bool) { back = true; }).start();
    ASSERT_TRUE(waitUntil([&] { return back; }));
    EXPECT_EQ(panel->pos(), QPoint(0, 100));
}

TEST_F(ViewAnimationTest, DelayPostponesTheStart)
{
    QElapsedTimer clock;
    clock.start();
    qint64 finishedAfter = -1;
    (new ViewAnimation(0.05, 0.2))
        ->moveTo(panel, QRect(50, 50, 10, 10))
        .completion([&](bool) { finishedAfter = clock.elapsed(); })
        .start();
    // After one pass of the event loop the frame is still unchanged, because the delay has not
    // passed.
    spinEventLoop();
    EXPECT_EQ(panel->geometry(), QRect(0, 100, 100, 40));
    // The first step comes only once the delay has passed.
    ASSERT_TRUE(waitUntil([&] { return panel->geometry() != QRect(0, 100, 100, 40); }));
    EXPECT_GE(clock.elapsed(), 200);
    ASSERT_TRUE(waitUntil([&] { return finishedAfter >= 0; }));
    // A 0.2 s delay plus a 0.05 s run makes 250 ms, so completion cannot come before the 240
    // checked here.
    EXPECT_GE(finishedAfter, 240);
    EXPECT_EQ(panel->geometry(), QRect(50, 50, 10, 10));
}

TEST_F(ViewAnimationTest, TouchesDuringTheAnimationFollowTheOption)
{
    struct Case
    {
        const char *name;
        bool allowUserInteraction;
    };
    for (const Case &c : {Case{"blocked", false}, Case{"allowed", true}}) {
        SCOPED_TRACE(c.name);
        int taps = 0;
        auto connection = QObject::connect(panel, &QAbstractButton::clicked, panel, [&] { ++taps; });
        bool done = false;
        ViewAnimationOptions options;
        options.allowUserInteraction = c.allowUserInteraction;
        (new ViewAnimation(0.3, 0, options))->fade(panel, 0.9).completion([&](bool) { done = true; }).start();
        // Tapped while the fade runs: the click counts only when the option allows user
        // interaction.
        UiDriver::tap(panel);
        EXPECT_EQ(taps, c.allowUserInteraction ? 1 : 0);
        ASSERT_TRUE(waitUntil([&] { return done; }));
        EXPECT_TRUE(UiDriver::tap(panel)); // taken again once it ended
        QObject::disconnect(connection);
    }
}

TEST_F(ViewAnimationTest, ANewAnimationOfTheSameValueInterruptsTheRunningOne)
{
    struct Case
    {
        const char *name;
        bool beginFromCurrentState;
    };
    for (const Case &c : {Case{"from the current state", true}, Case{"from the model value", false}}) {
        SCOPED_TRACE(c.name);
        ViewStyle::setTranslation(panel, QPointF());
        std::optional<bool> first;
        std::optional<bool> second;
        (new ViewAnimation(1.0))->translate(panel, QPointF(1000, 0)).completion([&](bool f) { first = f; }).start();
        // Waits for the first step, so the second animation below interrupts a run already in
        // progress.
        ASSERT_TRUE(waitUntil([&] { return ViewStyle::translation(panel).x() > 0; }));
        const double reached = ViewStyle::translation(panel).x();
        // Still short of 1000, so the first animation is interrupted midway.
        ASSERT_LT(reached, 1000);

        ViewAnimationOptions options;
        options.beginFromCurrentState = c.beginFromCurrentState;
        (new ViewAnimation(0.3, 0, options))->translate(panel, QPointF()).completion([&](bool f) { second = f; }).start();
        // Either it starts where the first one got to, or the first one jumps to its end first.
        EXPECT_DOUBLE_EQ(ViewStyle::translation(panel).x(), c.beginFromCurrentState ? reached : 1000.0);

        ASSERT_TRUE(waitUntil([&] { return first.has_value() && second.has_value(); }));
        // The interrupted animation reports false and the one that ran to its end reports true.
        EXPECT_FALSE(*first);
        EXPECT_TRUE(*second);
        EXPECT_EQ(ViewStyle::translation(panel), QPointF());
    }
}

TEST_F(ViewAnimationTest, AnyPropertyCanBeAnimated)
{
    bool done = false;
    (new ViewAnimation(0.05))->property(panel, "minimumWidth", 77).completion([&](bool) { done = true; }).start();
    ASSERT_TRUE(waitUntil([&] { return done; }));
    // A plain int property ends exactly at its target.
    EXPECT_EQ(panel->minimumWidth(), 77);
}

TEST_F(ViewAnimationTest, AViewDestroyedMidwayEndsItsAnimationWithoutTheCompletion)
{
    bool called = false;
    QPointer<ViewAnimation> animation = new ViewAnimation(0.2);
    animation->fade(panel, 0).completion([&](bool) { called = true; }).start();
    ASSERT_TRUE(waitUntil([&] { return ViewStyle::alpha(panel) < 1.0; })) << "the fade has begun";
    // Deleted mid-fade; the pointer is nulled so nothing later touches the freed button.
    delete panel;
    panel = nullptr;
    // The animation deletes itself once it is over, finished or not.
    ASSERT_TRUE(waitUntil([&] { return animation.isNull(); }));
    spinEventLoop();
    // The animation ended because its view was gone, so its completion never ran.
    EXPECT_FALSE(called);
}

}
