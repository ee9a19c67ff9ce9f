/*
 * Checks that while another screen covers the home screen, the banner keeps turning pages but
 * jumps straight from one page offset to the next and paints nothing, and that its turns are
 * animated again once the screen is uncovered. PaintCounter counts paint events through event
 * filters. recordOffsets collects each x offset of the page scroll view. betweenPages flags any
 * offset that is not a whole number of page widths, which only an animation frame produces.
 */
#include "home/HomeServiceFixture.h"

#include "home/AdvertHeaderView.h"
#include "home/AdvertHeaderViewTestAccess.h"
#include "home/ViewController.h"
#include "platform/views/Button.h"
#include "platform/navigation/NavigationController.h"
#include "platform/views/PageControl.h"
#include "platform/views/ScrollView.h"
#include "support/FastClock.h"
#include "support/WindowHost.h"
#include "support/UiDriver.h"
#include "support/WaitUntil.h"

#include <QEvent>
#include <QTimer>
#include <algorithm>
#include <cmath>
#include <memory>

namespace {

// One page's width in content offset; betweenPages and the page-offset check depend on it.
constexpr double W = 320;

// Counts the paints of a widget and its children.
class PaintCounter : public QObject
{
public:
    explicit PaintCounter(QWidget *root)
    {
        // Filters are installed only on the widgets that exist now; children added later are not
        // counted.
        root->installEventFilter(this);
        for (QWidget *child : root->findChildren<QWidget *>())
            child->installEventFilter(this);
    }
    int paints = 0;

protected:
    bool eventFilter(QObject *, QEvent *event) override
    {
        if (event->type() == QEvent::Paint)
            ++paints;
        // Returning false lets every paint go on as normal; the filter only counts.
        return false;
    }
};

class BannerCoveredTest : public HomeServiceFixture
{
protected:
    void TearDown() override
    {
        host.reset();
        // Posted events, such as deferred deletions of the host's widgets, run before the fixture
        // tears down.
        waitForPostedEvents();
        HomeServiceFixture::TearDown();
    }

    // The offsets the banner's pages went through, from now on.
    void recordOffsets(AdvertHeaderView *banner)
    {
        offsets.clear();
        // The banner is the connection's context, so the connection ends when the banner is
        // destroyed.
        QObject::connect(AdvertHeaderViewTestAccess::scrollView(*banner), &ScrollView::contentOffsetChanged, banner,
                         [this](const QPointF &offset) { offsets.append(offset.x()); });
    }

    // For example, 640 gives fmod 0, a page offset, while 500 gives 180, an animation frame.
    static bool betweenPages(double x) { return std::fmod(x, W) != 0; }

    std::unique_ptr<WindowHost> host;
    QList<double> offsets;
};

TEST_F(BannerCoveredTest, ACoveredBannerTurnsItsPagesWithoutFramesAndAnimatesAgainOnceUncovered)
{
    // Ticks of 0.3 s: a page turn every 1.5 s, each turn 0.24 s long.
    FastClock clock(0.3);
    serveSlides(slides(5));
    auto home = std::make_shared<ViewController>(QStringLiteral("Products"));
    host = std::make_unique<WindowHost>(home);
    AdvertHeaderView *banner = nullptr;
    ASSERT_TRUE(waitUntil([&] { return (banner = home->advertHeaderView()) && banner->isVisible(); }));
    // Five buttons in the content view means all five slides have been built.
    ASSERT_TRUE(waitUntil([&] { return AdvertHeaderViewTestAccess::scrollView(*banner)->contentView()->findChildren<Button *>().size() == 5; }, 15000));

    host->navigation()->pushViewController(std::make_shared<Screen>(), false);
    ASSERT_TRUE(waitUntil([&] { return !banner->isVisible(); }));
    // Spinning once lets any pending paints run before counting starts, so they are not counted as
    // paints under the cover.
    spinEventLoop();
    PaintCounter paints(banner);
    recordOffsets(banner);
    const int tickAtCover = AdvertHeaderViewTestAccess::timeNum(*banner);

    // Two page turns under the cover: the timer goes on, the pages move, nothing is drawn.
    ASSERT_TRUE(waitUntil([&] { return AdvertHeaderViewTestAccess::timeNum(*banner) >= tickAtCover + 11; }, 20000));
    EXPECT_TRUE(AdvertHeaderViewTestAccess::timer(*banner)->isActive());
    ASSERT_GE(offsets.size(), 2) << "the pages did not turn under the cover";
    for (double x : offsets)
        EXPECT_FALSE(betweenPages(x)) << "an animation frame at " << x;
    // The final offset sits exactly on the current page, e.g. page 2 gives (640, 0).
    EXPECT_EQ(AdvertHeaderViewTestAccess::scrollView(*banner)->contentOffset(), QPointF(AdvertHeaderViewTestAccess::pageControl(*banner)->currentPage() * W, 0));
    EXPECT_EQ(paints.paints, 0);

    // Back on the home menu the next turn is animated again, frame by frame.
    host->navigation()->popViewController(false);
    ASSERT_TRUE(waitUntil([&] { return banner->isVisible(); }));
    recordOffsets(banner);
    // Any offset between pages proves a frame of the animation was drawn.
    ASSERT_TRUE(waitUntil([&] { return std::any_of(offsets.begin(), offsets.end(), betweenPages); }, 20000));
    EXPECT_GT(paints.paints, 0);
}

} // namespace
