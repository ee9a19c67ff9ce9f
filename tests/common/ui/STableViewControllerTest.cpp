/*
 * Drives STableViewController through the small ProbeList subclass to check its pull-to-refresh
 * and load-more rules and the inset animation while refreshing. It also checks how header and
 * footer views are placed, replaced and deleted, and the selection reset on reappearing. Scrolling
 * is simulated with ScrollViewTestAccess drags and direct setContentOffset calls on a 320 by 400
 * table. Each check reads the counters that ProbeList keeps.
 */
#include "common/ui/STableViewController.h"

#include "platform/lists/TableView.h"
#include "platform/lists/TableViewCell.h"
#include "support/FastClock.h"
#include "support/ScrollViewTestAccess.h"
#include "support/WaitUntil.h"

#include <QElapsedTimer>
#include <QPointer>
#include <gtest/gtest.h>

namespace {

const QString kProbeCell = QStringLiteral("probe");

// A bare list on the base: rows of plain cells, and a count of the refreshes and loads it accepted.
class ProbeList : public STableViewController
{
public:
    // rows feeds numberOfRowsInSection. refreshes and loadMores grow only when the base accepts,
    // since a true bool adds 1 and a false one adds 0.
    int rows = 0;
    int refreshes = 0;
    int loadMores = 0;
    // Holds one entry per headerViewDidScroll call, in order, each saying whether the pull was
    // past the threshold.
    QList<bool> headerScrolls;

    void viewDidLoad() override
    {
        STableViewController::viewDidLoad();
        tableView()->registerClass(kProbeCell, [] {
            return new TableViewCell(TableViewCell::Style::Default, kProbeCell);
        });
        tableView()->setRowHeight(44);
    }
    bool refresh() override
    {
        const bool accepted = STableViewController::refresh();
        refreshes += accepted;
        return accepted;
    }
    bool loadMore() override
    {
        const bool accepted = STableViewController::loadMore();
        loadMores += accepted;
        return accepted;
    }
    void headerViewDidScroll(bool pastThreshold, ScrollView *) override { headerScrolls << pastThreshold; }
    int numberOfRowsInSection(TableView *, int) override { return rows; }
    TableViewCell *cellForRowAtIndexPath(TableView *table, const IndexPath &) override
    {
        return table->dequeueReusableCellWithIdentifier(kProbeCell);
    }
};

// reloadData after sizing makes contentSize reflect the rows at 44 points each. For example, 3
// rows give 132, less than the 400-point table.
std::shared_ptr<ProbeList> makeList(int rows)
{
    auto list = std::make_shared<ProbeList>();
    list->rows = rows;
    list->view()->resize(320, 400);
    list->tableView()->setGeometry(0, 0, 320, 400);
    list->tableView()->reloadData();
    return list;
}

QWidget *viewOfHeight(int height)
{
    auto *view = new QWidget;
    view->resize(320, height);
    return view;
}

// The drag begins, moves to the given offset and ends there. A negative offset pulls down past the
// top.
void pullAndRelease(TableView *table, double offset)
{
    ScrollViewTestAccess::beginDragging(table);
    ScrollViewTestAccess::dragTo(table, QPointF(0, offset));
    ScrollViewTestAccess::endDragging(table);
}

} // namespace

TEST(STableViewController, ReleaseRefreshesFromTheHeaderHeight)
{
    struct Case
    {
        int headerHeight; // -1: no header view
        double release;
        bool refreshes;
    };
    // The threshold is the header height when a header is taller than zero, else 48, and a release
    // must reach it exactly. With a 60 header, -60 refreshes but -59 and -48 do not. With no
    // header or a zero-height one, -48 refreshes but -47.5 does not.
    const Case cases[] = {
        {-1, -48, true}, {-1, -47, false}, {0, -48, true},   {0, -47.5, false},
        {60, -60, true}, {60, -59, false}, {60, -48, false}, {30, -30, true},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "header " << c.headerHeight << " release " << c.release);
        auto list = makeList(3);
        if (c.headerHeight >= 0)
            list->setHeaderView(viewOfHeight(c.headerHeight));
        pullAndRelease(list->tableView(), c.release);
        EXPECT_EQ(list->refreshes, c.refreshes ? 1 : 0);
        EXPECT_EQ(list->isRefreshing(), c.refreshes);
        // Releasing ends the drag whether or not it refreshed.
        EXPECT_FALSE(list->isDragging());
    }
}

TEST(STableViewController, PullPastThresholdIsReportedWhileDragging)
{
    auto list = makeList(3);
    ScrollViewTestAccess::beginDragging(list->tableView());
    ScrollViewTestAccess::dragTo(list->tableView(), QPointF(0, -20));
    // -20 is short of the 48 threshold and -49 is past it, so the first report is false and the
    // last is true.
    ScrollViewTestAccess::dragTo(list->tableView(), QPointF(0, -49));
    EXPECT_TRUE(list->isDragging());
    ASSERT_GE(list->headerScrolls.size(), 2);
    EXPECT_FALSE(list->headerScrolls.first());
    EXPECT_TRUE(list->headerScrolls.last());
    ScrollViewTestAccess::endDragging(list->tableView());
}

TEST(STableViewController, PullWhileRefreshingIsIgnored)
{
    auto list = makeList(3);
    pullAndRelease(list->tableView(), -60);
    ASSERT_EQ(list->refreshes, 1);
    list->headerScrolls.clear();

    // While a refresh runs, a new drag is not taken up. isDragging stays false, no header scroll
    // is reported, and releasing at -70 starts nothing.
    ScrollViewTestAccess::beginDragging(list->tableView());
    EXPECT_FALSE(list->isDragging());
    ScrollViewTestAccess::dragTo(list->tableView(), QPointF(0, -70));
    ScrollViewTestAccess::endDragging(list->tableView());
    EXPECT_EQ(list->refreshes, 1);
    EXPECT_TRUE(list->headerScrolls.isEmpty());

    // refreshCompleted clears the running refresh, so the same pull is accepted again.
    list->refreshCompleted();
    pullAndRelease(list->tableView(), -60);
    EXPECT_EQ(list->refreshes, 2);
}

TEST(STableViewController, PullDisabledNeverRefreshes)
{
    auto list = makeList(3);
    list->setPullToRefreshEnabled(false);
    pullAndRelease(list->tableView(), -100);
    EXPECT_EQ(list->refreshes, 0);
}

TEST(STableViewController, LoadsMoreWhenTheGapFallsBelowTheFooter)
{
    struct Case
    {
        int rows;
        int footerHeight;
        double gapAboveFooter; // the gap left below the view, minus the footer's height
        bool canLoadMore;
        bool loads;
    };
    const Case cases[] = {
        {30, 48, -1, true, true},  {30, 48, 0, true, false},   {30, 0, -0.5, true, true},
        {30, 0, 0, true, false},   {30, 48, -1, false, false}, {30, 48, -200, false, false},
    };
    for (const Case &c : cases) {
        SCOPED_TRACE(testing::Message() << "rows " << c.rows << " footer " << c.footerHeight
                                        << " gap-footer " << c.gapAboveFooter);
        auto list = makeList(c.rows);
        if (c.footerHeight > 0)
            list->setFooterView(viewOfHeight(c.footerHeight));
        list->setCanLoadMore(c.canLoadMore);
        TableView *table = list->tableView();
        EXPECT_EQ(list->footerLoadMoreHeight(), c.footerHeight);
        // The offset leaves footerHeight + gap points of content below the view. Loading starts
        // only when that is strictly less than footerLoadMoreHeight. With a 48 footer and a gap of
        // -1, 47 points remain and it loads; with a gap of 0, 48 remain and it does not. Without a
        // footer that height is 0, so -0.5 loads. canLoadMore false blocks even a gap of -200.
        const double offset = table->contentSize().height() - table->height() - c.footerHeight
                              - c.gapAboveFooter;
        table->setContentOffset(QPointF(0, offset));
        EXPECT_EQ(list->loadMores, c.loads ? 1 : 0);
    }
}

TEST(STableViewController, ShortListAsksForMoreOnEveryScrollUntilOneRuns)
{
    // Two rows leave the content shorter than the table, so every offset is already past the
    // footer threshold.
    auto list = makeList(2);
    list->setFooterView(viewOfHeight(48));
    list->tableView()->setContentOffset(QPointF(0, 1));
    EXPECT_EQ(list->loadMores, 1);
    EXPECT_TRUE(list->isLoadingMore());
    list->tableView()->setContentOffset(QPointF(0, 2));
    // The second scroll is refused while the first load runs. After loadMoreCompleted, even
    // scrolling back to 0 starts a new load.
    EXPECT_EQ(list->loadMores, 1);
    list->loadMoreCompleted();
    list->tableView()->setContentOffset(QPointF(0, 0));
    EXPECT_EQ(list->loadMores, 2);
}

TEST(STableViewController, PinAndUnpinAnimateTheInset)
{
    // The 0.3 s of each animation pass in a quarter of that; at least two thirds of it must pass.
    FastClock fast(0.25);
    auto list = makeList(3);
    list->setHeaderView(viewOfHeight(40));
    TableView *table = list->tableView();
    QElapsedTimer clock;
    clock.start();
    ASSERT_TRUE(list->refresh());
    // Right after refresh the top inset has only begun moving toward the header's 40 points. It
    // arrives no sooner than the scaled duration allows.
    EXPECT_LT(table->contentInset().top(), 40);
    ASSERT_TRUE(waitUntil([&] { return table->contentInset().top() == 40; }, 2000));
    EXPECT_GE(clock.elapsed(), 50);

    clock.restart();
    list->allLoadingCompleted();
    EXPECT_FALSE(list->isRefreshing());
    // Unpinning takes the inset from 40 back to 0 with the same animation, even though
    // isRefreshing is already false.
    EXPECT_GT(table->contentInset().top(), 0);
    ASSERT_TRUE(waitUntil([&] { return table->contentInset().top() == 0; }, 2000));
    EXPECT_GE(clock.elapsed(), 50);
}

TEST(STableViewController, HeaderSitsAboveTheContentAndIsReplaced)
{
    auto list = makeList(3);
    QPointer<QWidget> first = viewOfHeight(30);
    first->move(5, 0);
    list->setHeaderView(first);
    // The header frame sits just above the content: its y is minus its height, and it keeps the
    // view's own x of 5. The refresh threshold becomes its height of 30.
    EXPECT_EQ(list->headerViewFrame(), QRectF(5, -30, 320, 30));
    EXPECT_EQ(list->headerRefreshHeight(), 30);

    QPointer<QWidget> second = viewOfHeight(50);
    list->setHeaderView(second);
    // Replacing the header deletes the previous view. Clearing it deletes the current one and puts
    // the threshold back at 48.
    EXPECT_TRUE(first.isNull());
    EXPECT_EQ(list->headerView(), second.data());
    EXPECT_EQ(list->headerViewFrame(), QRectF(0, -50, 320, 50));

    list->setHeaderView(nullptr);
    EXPECT_TRUE(second.isNull());
    EXPECT_EQ(list->headerRefreshHeight(), 48);
}

TEST(STableViewController, ViewsGivenBeforeTheTableAreDropped)
{
    // This list is built without makeList, so its table is not set up when the header and footer
    // arrive. Both views are deleted at once and nothing is kept.
    ProbeList list;
    QPointer<QWidget> header = viewOfHeight(30);
    QPointer<QWidget> footer = viewOfHeight(30);
    list.setHeaderView(header);
    list.setFooterView(footer);
    EXPECT_TRUE(header.isNull());
    EXPECT_TRUE(footer.isNull());
    EXPECT_EQ(list.headerView(), nullptr);
    EXPECT_EQ(list.footerLoadMoreHeight(), 0);
}

TEST(STableViewController, ReappearingClearsTheSelectionWhenAsked)
{
    for (const bool clears : {true, false}) {
        SCOPED_TRACE(clears);
        auto list = makeList(3);
        list->setClearsSelectionOnViewWillAppear(clears);
        // Row 1 of section 0 is selected before viewWillAppear, and it survives only when clearing
        // is off.
        list->tableView()->selectRowAtIndexPath(IndexPath{0, 1}, false);
        list->viewWillAppear(false);
        EXPECT_EQ(list->tableView()->indexPathForSelectedRow().has_value(), !clears);
    }
}
