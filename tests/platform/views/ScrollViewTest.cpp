/*
 * Drives a ScrollView in a 320 by 568 window through the test driver and checks what its delegate
 * hears: drag steps, the release, animated settling into range or onto a page, inset animation,
 * animated offsets, and drags over a button or a nested scroll view. Each test gets a fresh
 * fixture: SetUp builds the window, a 320 by 400 view over 1000-high content and a ScrollRecorder
 * as its delegate, and TearDown destroys the window before spinning the event loop. The
 * table-driven drag and paging tests reset the offset and replace the recorder before every case,
 * so counts and offsets belong to that case alone.
 */
#include "platform/views/Button.h"
#include "platform/views/ScrollView.h"
#include "platform/views/ScrollViewDelegate.h"
#include "platform/views/ViewAnimation.h"
#include "support/FastClock.h"
#include "support/TableDriver.h"
#include "support/WaitUntil.h"

#include <QThread>
#include <gtest/gtest.h>
#include <memory>

namespace {

// Writes down every callback with the offset the view had when it came.
struct ScrollRecorder : ScrollViewDelegate
{
    // One entry per scrollViewDidScroll, holding the offset at that call; the tests count entries
    // to tell an animated settle, with many steps, from a jump.
    QList<QPointF> scrolls;
    int beganDragging = 0;
    QList<std::pair<QPointF, bool>> endedDragging; // offset at release, willDecelerate
    // settled() in the fixture keys off this count; the offset beside it is the one the view had
    // when its deceleration ended.
    int endedDecelerating = 0;
    QPointF offsetAtEndOfDeceleration;

    void scrollViewDidScroll(ScrollView *view) override { scrolls.append(view->contentOffset()); }
    void scrollViewWillBeginDragging(ScrollView *) override { ++beganDragging; }
    void scrollViewDidEndDragging(ScrollView *view, bool willDecelerate) override
    {
        endedDragging.append({view->contentOffset(), willDecelerate});
    }
    void scrollViewDidEndDecelerating(ScrollView *view) override
    {
        ++endedDecelerating;
        offsetAtEndOfDeceleration = view->contentOffset();
    }
};

class ScrollViewTest : public ::testing::Test
{
protected:
    // The view is built with the window as its parent, so destroying the window in TearDown frees
    // the view as well.
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        window->setObjectName(QStringLiteral("testWindow"));
        window->resize(320, 568);
        view = new ScrollView(window.get());
        view->setObjectName(QStringLiteral("scrollView"));
        view->setGeometry(0, 0, 320, 400);
        view->setContentSize(QSizeF(320, 1000));
        // The recorder is a fixture member declared before the window, so it outlives the view
        // that calls it; TearDown also resets the window explicitly first.
        view->setDelegate(&recorder);
        window->show();
    }

    // Destroys the window, and with it the view, while the recorder is still alive, then spins the
    // event loop before the next test starts.
    void TearDown() override
    {
        window.reset();
        spinEventLoop();
    }

    // True once the view has reported the end of a deceleration; the drag and paging cases replace
    // the recorder first, so it starts false each time.
    bool settled() { return recorder.endedDecelerating > 0; }

    ScrollRecorder recorder;
    std::unique_ptr<QWidget> window;
    ScrollView *view = nullptr;
    TableDriver driver;
};

TEST_F(ScrollViewTest, MouseDragReportsEveryStepAndSettlesIntoRange)
{
    struct Case
    {
        double dragTo;
        bool willDecelerate;
        double restsAt;
    };
    // Content 1000 high in a 400 high view: offsets from 0 to 600 are in range.
    const Case cases[] = {{-60, true, 0}, {250, false, 250}, {700, true, 600}, {-1, true, 0}};
    // Worked cases: -60 is above the top, so the release decelerates back to 0; 250 is in range
    // and the release stops dead; 700 is past 600, the largest offset, and settles there; -1, just
    // above the top, still bounces back to 0.
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dragTo);
        view->setContentOffset(QPointF(0, 0));
        recorder = ScrollRecorder();

        // While the finger is down the offset follows it exactly, even outside 0 to 600, and the
        // latest scroll callback carries that same offset.
        driver.dragTo(view, c.dragTo);
        EXPECT_TRUE(view->isDragging());
        EXPECT_EQ(view->contentOffset(), QPointF(0, c.dragTo));
        EXPECT_EQ(recorder.beganDragging, 1);
        ASSERT_FALSE(recorder.scrolls.isEmpty());
        EXPECT_EQ(recorder.scrolls.last(), QPointF(0, c.dragTo));

        driver.release();
        EXPECT_FALSE(view->isDragging());
        ASSERT_EQ(recorder.endedDragging.size(), 1);
        EXPECT_EQ(recorder.endedDragging[0].first, QPointF(0, c.dragTo)) << "the release offset reaches the delegate";
        EXPECT_EQ(recorder.endedDragging[0].second, c.willDecelerate);
        // Only a decelerating release is waited on; for 250 nothing is waited for, so the offset
        // must already equal the drag point when the release returns.
        if (c.willDecelerate) {
            ASSERT_TRUE(waitUntil([&] { return settled(); }));
            EXPECT_EQ(recorder.offsetAtEndOfDeceleration, QPointF(0, c.restsAt));
            EXPECT_GT(recorder.scrolls.size(), 3) << "the settling is animated, with a scroll callback per step";
        }
        EXPECT_EQ(view->contentOffset(), QPointF(0, c.restsAt));
    }
}

TEST_F(ScrollViewTest, SubviewsKeepContentCoordinatesAboveTheTopToo)
{
    // The settling's pace is not checked here.
    FastClock fast(0.1);
    // The header sits 48 above the content's top, where only a pull past the top shows it.
    auto *header = new QWidget(view->contentView());
    header->setObjectName(QStringLiteral("pullHeader"));
    header->setGeometry(0, -48, 320, 48);
    header->show();
    auto *row = new QWidget(view->contentView());
    row->setObjectName(QStringLiteral("row"));
    row->setGeometry(0, 100, 320, 44);
    row->show();

    // Origin of a subview in the scroll view's coordinates: with offset o a content y shows at y -
    // o, so the row at 100 shows at 20 when o is 80.
    const auto shownAt = [&](QWidget *w) { return w->mapTo(view, QPoint(0, 0)); };
    for (double offset : {0.0, -48.0, -20.0, 80.0}) {
        SCOPED_TRACE(offset);
        driver.dragTo(view, offset);
        EXPECT_EQ(shownAt(header), QPoint(0, int(-48 - offset)));
        EXPECT_EQ(shownAt(row), QPoint(0, int(100 - offset)));
        EXPECT_EQ(view->contentFrame(header), QRect(0, -48, 320, 48));
        driver.release();
        // Waits until the view has stopped and reached its resting offset, so each drag starts
        // from rest rather than from a bounce in progress.
        ASSERT_TRUE(waitUntil([&] { return !view->isDragging() && view->contentOffset() == view->restingContentOffset(); }));
    }
    EXPECT_TRUE(header->visibleRegion().isEmpty()) << "at rest the header lies above the visible area";

    // A subview placed while the content is scrolled is placed in content coordinates.
    view->setContentOffset(QPointF(0, 200));
    // Geometry set on a child of the content view is read as content coordinates: at offset 200
    // the row at 300 shows at 100.
    row->setGeometry(0, 300, 320, 44);
    EXPECT_EQ(shownAt(row), QPoint(0, 100));
    auto *late = new QWidget(view->contentView());
    late->setGeometry(10, 250, 50, 50);
    late->show();
    EXPECT_EQ(shownAt(late), QPoint(10, 50));
    EXPECT_EQ(view->contentFrame(late), QRect(10, 250, 50, 50));
}

TEST_F(ScrollViewTest, ContentInsetAnimationPinsAndUnpinsTheTop)
{
    // Pulls 60 above the top, so the release starts a bounce back and the inset animation below
    // runs during it.
    driver.dragTo(view, -60);
    driver.release();
    // What a pull-to-refresh list does on such a release: it pins its header.
    view->animateContentInset(QMarginsF(0, 48, 0, 0), 0.3);
    // A busy main thread: few steps come, one near the end of the inset's animation, one after it.
    // The thread is kept busy on purpose, as a loaded machine would; nothing waits for a result here.
    QThread::msleep(200);
    spinEventLoop();
    QThread::msleep(120);
    // Waits for the bounce to report its end before checking where the inset left the content.
    ASSERT_TRUE(waitUntil([&] { return settled(); }));
    // The bounce back and the inset animate together; both end with the content below the header.
    EXPECT_TRUE(waitUntil([&] {
        // With a top inset of 48 the resting offset is -48, so the content's top sits just under
        // the 48-high header.
        return view->contentInset() == QMarginsF(0, 48, 0, 0) && view->contentOffset() == QPointF(0, -48);
    })) << "the content rests below the pinned header, not at " << view->contentOffset().y();

    // Unpinning brings the content back to the top, step by step.
    const int scrollsBefore = recorder.scrolls.size();
    // Removing the inset animates too: more than one new scroll callback must arrive, and the
    // offset must end at 0.
    view->animateContentInset(QMarginsF(), 0.3);
    ASSERT_TRUE(waitUntil([&] { return view->contentInset() == QMarginsF(); }));
    EXPECT_EQ(view->contentOffset(), QPointF(0, 0));
    EXPECT_GT(recorder.scrolls.size(), scrollsBefore + 1);
}

TEST_F(ScrollViewTest, PagingSettlesOnTheNearestPage)
{
    // The settling's pace is not checked here.
    FastClock fast(0.1);
    view->setGeometry(0, 0, 320, 120);
    view->setContentSize(QSizeF(5 * 320, 120));
    view->setPagingEnabled(true);
    // Content exactly as high as the view and five widths wide leaves room to scroll only
    // horizontally.
    ASSERT_EQ(view->scrollAxis(), Qt::Horizontal);

    struct Case
    {
        double dragTo;
        double page;
    };
    // Pages are 320 wide: 448 is 1.4 pages and settles on page 1, 500 is about 1.56 and settles on
    // page 2, -40 settles on page 0, and 1400 lies past 1280, the last page's start, so it settles
    // on page 4.
    const Case cases[] = {{448, 1}, {500, 2}, {-40, 0}, {1400, 4}};
    for (const Case &c : cases) {
        SCOPED_TRACE(c.dragTo);
        view->setContentOffset(QPointF(0, 0));
        recorder = ScrollRecorder();
        driver.dragHorizontallyTo(view, c.dragTo);
        EXPECT_EQ(view->contentOffset(), QPointF(c.dragTo, 0));
        driver.release();
        ASSERT_TRUE(waitUntil([&] { return settled(); }));
        EXPECT_EQ(view->contentOffset(), QPointF(c.page * 320, 0));
    }
}

TEST_F(ScrollViewTest, AnimatedOffsetReportsEveryStep)
{
    // As high as the 400-high view and five widths wide, so an x of 640 is in range.
    view->setContentSize(QSizeF(5 * 320, 400));
    bool finished = false;
    (new ViewAnimation(0.3))->property(view, "contentOffset", QPointF(640, 0)).completion([&](bool) { finished = true; }).start();
    // Animating contentOffset as a plain property must still go through scrolling: several scroll
    // callbacks arrive, the last at the target.
    ASSERT_TRUE(waitUntil([&] { return finished; }));
    EXPECT_EQ(view->contentOffset(), QPointF(640, 0));
    EXPECT_GT(recorder.scrolls.size(), 2);
    EXPECT_EQ(recorder.scrolls.last(), QPointF(640, 0));

    // Passing true animates the change; no drag callback arrives, since no finger is involved.
    view->setContentOffset(QPointF(320, 0), true);
    ASSERT_TRUE(waitUntil([&] { return view->contentOffset() == QPointF(320, 0); }));
    EXPECT_EQ(recorder.beganDragging, 0);
}

TEST_F(ScrollViewTest, DragOverAButtonScrollsWithoutClickingIt)
{
    // The button covers the top 200 of the content, so the drag below starts on it.
    auto *button = new Button(QRect(0, 0, 320, 200), view->contentView());
    button->setObjectName(QStringLiteral("contentButton"));
    button->show();
    int clicks = 0;
    QObject::connect(button, &QAbstractButton::clicked, button, [&] { ++clicks; });

    driver.dragTo(view, 100);
    driver.release();
    EXPECT_EQ(view->contentOffset(), QPointF(0, 100));
    EXPECT_EQ(clicks, 0);
    EXPECT_FALSE(button->isDown());

    driver.tap(view, QPoint(160, 50)); // the button now lies from -100 to 100
    // After the 100 scroll, the tap at view y 50 hits content y 150, still on the button, and this
    // time it clicks.
    EXPECT_EQ(clicks, 1);
}

TEST_F(ScrollViewTest, NestedViewsShareDragsByDirection)
{
    // The inner view's content is as high as its frame, as in the paging test, so it has no
    // vertical room of its own.
    auto *banner = new ScrollView(view->contentView());
    banner->setObjectName(QStringLiteral("banner"));
    banner->setGeometry(0, 0, 320, 120);
    banner->setContentSize(QSizeF(1600, 120));
    banner->show();

    // A horizontal drag on the inner view moves only the inner view.
    driver.dragHorizontallyTo(banner, 200);
    driver.release();
    EXPECT_EQ(banner->contentOffset(), QPointF(200, 0));
    EXPECT_EQ(view->contentOffset(), QPointF(0, 0));

    driver.dragTo(banner, -30); // vertical on the banner: the outer view scrolls
    EXPECT_EQ(view->contentOffset(), QPointF(0, -30));
    EXPECT_EQ(banner->contentOffset(), QPointF(200, 0));
    // The release comes after the checks so they see the outer view while the drag is still held
    // at -30.
    driver.release();
}

} // namespace
