/*
 * Drives a TableView through a fixture that parents it to a 320×568 window, registers a counting
 * cell factory under "Cell", and wires one ListScreen in as both data source and delegate.
 * ListScreen answers from plain containers that the tests edit before showTable or reloadData. It
 * also records selections, drag releases and pulled-down offsets for the checks. A TableDriver
 * sends mouse drags, releases and taps, while TableViewTestAccess::tapRow taps a row without it.
 * The tests cover cell recycling, layout arithmetic, ownership of section views, sticky headers,
 * exact pull-down offsets, selection, and forgetting a destroyed data source or delegate; the last
 * test lays out a TableViewCell on its own.
 */
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "platform/lists/TableView.h"
#include "platform/lists/TableViewCell.h"
#include "platform/lists/TableViewDataSource.h"
#include "platform/lists/TableViewDelegate.h"
#include "support/FastClock.h"
#include "support/TableDriver.h"
#include "support/TableViewTestAccess.h"
#include "support/WaitUntil.h"

#include <QPointer>
#include <gtest/gtest.h>
#include <map>
#include <memory>

namespace {

// A cell that counts how often it was handed out again.
class CountingCell : public TableViewCell
{
public:
    // The identifier matches the one showTable registers the factory under and the one
    // cellForRowAtIndexPath dequeues, so these cells make up the pool the table recycles.
    CountingCell()
        : TableViewCell(Style::Default, QStringLiteral("Cell"))
    {
    }
    void prepareForReuse() override
    {
        TableViewCell::prepareForReuse();
        // Counts after the base reset, so reuses is the number of times the table handed this cell
        // out again; the first test sums it over all cells.
        ++reuses;
    }
    int reuses = 0;
};

// A screen's answers: sections of rows named "s.r", optional heights, header views and titles,
// and a record of the callbacks.
struct ListScreen : TableViewDataSource, TableViewDelegate
{
    // One entry per section giving its row count; the default is one section of 100 rows, 4400
    // points tall at the fixture's 44-point rows.
    std::vector<int> rows{100};
    std::map<int, QString> titles;
    std::map<int, QWidget *> headerViews;
    // A section missing here answers -1, as a missing header view answers nullptr.
    std::map<int, double> headerHeights;
    // Unset by default; a negative answer falls back to the table's row height, which is how
    // sections other than 2 in the layout test get 44 points.
    std::function<double(const IndexPath &)> rowHeight;
    // Bumped by the fixture's factory rather than by cellForRowAtIndexPath, so it counts cells
    // built, not rows served.
    int cellsMade = 0;

    QList<IndexPath> selections;
    QList<std::pair<double, bool>> releases; // offset, willDecelerate
    // Filled only with offsets above the top taken while a drag is in progress.
    QList<double> pulledOffsets;

    int numberOfSectionsInTableView(TableView *) override { return int(rows.size()); }
    int numberOfRowsInSection(TableView *, int section) override { return rows[section]; }
    QString titleForHeaderInSection(TableView *, int section) override
    {
        return titles.count(section) ? titles[section] : QString();
    }
    TableViewCell *cellForRowAtIndexPath(TableView *table, const IndexPath &indexPath) override
    {
        // A cell always comes back because "Cell" is registered: the table either recycles one or
        // calls the factory. The "s.r" text is what expectCellsMatchRows compares against.
        auto *cell = table->dequeueReusableCellWithIdentifier(QStringLiteral("Cell"));
        cell->textLabel()->setText(QStringLiteral("%1.%2").arg(indexPath.section).arg(indexPath.row));
        return cell;
    }
    double heightForRowAtIndexPath(TableView *, const IndexPath &indexPath) override
    {
        return rowHeight ? rowHeight(indexPath) : -1;
    }
    QWidget *viewForHeaderInSection(TableView *, int section) override
    {
        return headerViews.count(section) ? headerViews[section] : nullptr;
    }
    double heightForHeaderInSection(TableView *, int section) override
    {
        return headerHeights.count(section) ? headerHeights[section] : -1;
    }
    void didSelectRowAtIndexPath(TableView *, const IndexPath &indexPath) override { selections.append(indexPath); }
    void scrollViewDidScroll(ScrollView *view) override
    {
        // Records only while isDragging holds and the content is pulled below the top, so the pull
        // test sees the offsets the finger produced.
        if (view->isDragging() && view->contentOffset().y() < 0)
            pulledOffsets.append(view->contentOffset().y());
    }
    void scrollViewDidEndDragging(ScrollView *view, bool willDecelerate) override
    {
        releases.append({view->contentOffset().y(), willDecelerate});
    }
};

class TableViewTest : public ::testing::Test
{
protected:
    void SetUp() override
    {
        window = std::make_unique<QWidget>();
        window->setObjectName(QStringLiteral("testWindow"));
        // Taller than the 440-point table, so the whole table lies inside the window.
        window->resize(320, 568);
    }

    void TearDown() override
    {
        window.reset();
        // The window's destruction takes the table and its cells with it; spinning afterwards lets
        // queued events, such as deferred deletions, run before the next test.
        spinEventLoop();
    }

    // The table appears the way a screen shows it: set up, then its window is shown.
    TableView *showTable(TableView::Style style = TableView::Style::Plain)
    {
        // The window owns the table, so TearDown deletes it unless a test has already deleted it.
        table = new TableView(style, window.get());
        table->setGeometry(0, 0, 320, 440);
        // 44-point rows in a 440-point table: 10 rows fill the height before any margin.
        table->setRowHeight(44);
        table->registerClass(QStringLiteral("Cell"), [this] {
            ++screen.cellsMade;
            return new CountingCell;
        });
        table->setDataSource(&screen);
        table->setDelegate(&screen);
        // Shown only after data source and delegate are in place, as a screen does.
        window->show();
        return table;
    }

    static QString textOf(TableViewCell *cell) { return cell->textLabel()->text(); }

    // Every visible cell shows its own row and sits where its row is.
    void expectCellsMatchRows()
    {
        for (TableViewCell *cell : table->visibleCells()) {
            // Maps each cell's centre back to a row, then checks that the cell's text and the
            // table's cell for that row agree; a recycled cell left with an old row's text would
            // fail here.
            const auto indexPath = table->indexPathForRowAtPoint(table->contentFrame(cell).center());
            ASSERT_TRUE(indexPath.has_value());
            EXPECT_EQ(textOf(cell), QStringLiteral("%1.%2").arg(indexPath->section).arg(indexPath->row));
            EXPECT_EQ(table->cellForRowAtIndexPath(*indexPath), cell);
            EXPECT_TRUE(cell->isVisible());
        }
    }

    std::unique_ptr<QWidget> window;
    ListScreen screen;
    TableView *table = nullptr;
    TableDriver driver;
};

TEST_F(TableViewTest, CellsAreMadeForTheVisibleAreaAndReusedWhileScrolling)
{
    showTable();
    // 440 points of 44-point rows, plus the margin kept around the visible area.
    const int firstVisible = table->visibleCells().size();
    EXPECT_GE(firstVisible, 10);
    EXPECT_LE(firstVisible, 12);
    EXPECT_EQ(screen.cellsMade, firstVisible);
    expectCellsMatchRows();

    // The offsets jump both ways; 3960 is the bottom, 100 × 44 − 440, where row int(3960 / 44) + 1
    // = 91 is on screen.
    for (double offset : {300.0, 2000.0, 3960.0, 1000.0, 0.0}) {
        SCOPED_TRACE(offset);
        table->setContentOffset(QPointF(0, offset));
        expectCellsMatchRows();
        // The row just below the top edge must have a cell: offset 300 gives int(300 / 44) + 1 =
        // 7, whose rect 308–352 is visible.
        EXPECT_NE(table->cellForRowAtIndexPath(IndexPath{0, int(offset / 44) + 1}), nullptr);
    }
    // Across all five jumps at most two cells beyond the first screenful are ever built.
    EXPECT_LE(screen.cellsMade, firstVisible + 2) << "cells that scrolled out came back for new rows";

    int reuses = 0;
    // Sums prepareForReuse calls over every cell found under the table, relying on all of them
    // coming from the CountingCell factory.
    for (TableViewCell *cell : table->findChildren<TableViewCell *>())
        reuses += static_cast<CountingCell *>(cell)->reuses;
    EXPECT_GT(reuses, 50);

    // A drag with the mouse goes through the same recycling.
    driver.dragTo(table, 200);
    driver.release();
    expectCellsMatchRows();
    EXPECT_EQ(textOf(table->cellForRowAtIndexPath(IndexPath{0, 5})), QStringLiteral("0.5"));
}

TEST_F(TableViewTest, DequeueGivesCellsOnlyForRegisteredIdentifiers)
{
    showTable();
    // An unregistered identifier yields nullptr without calling the factory.
    EXPECT_EQ(table->dequeueReusableCellWithIdentifier(QStringLiteral("Unknown")), nullptr);
    const int made = screen.cellsMade;
    TableViewCell *fresh = table->dequeueReusableCellWithIdentifier(QStringLiteral("Cell"));
    ASSERT_NE(fresh, nullptr);
    EXPECT_EQ(screen.cellsMade, made + 1) << "no cell was free: the factory made one";
    EXPECT_EQ(fresh->reuseIdentifier(), QStringLiteral("Cell"));
}

TEST_F(TableViewTest, LayoutFollowsSectionsHeightsHeaderAndFooter)
{
    // Three sections: three default-height rows, none, and two 90-point rows.
    screen.rows = {3, 0, 2};
    screen.titles[0] = QStringLiteral("第一");
    screen.rowHeight = [](const IndexPath &indexPath) { return indexPath.section == 2 ? 90.0 : -1.0; };
    // A QPointer, so the test can see the table delete the banner later.
    QPointer<QWidget> banner = new QWidget;
    banner->setObjectName(QStringLiteral("sectionBanner"));
    screen.headerViews[1] = banner.data();
    // A 121-point header view for the empty middle section.
    screen.headerHeights[1] = 121;

    auto *tableHeader = new QWidget;
    tableHeader->resize(320, 30);
    auto *tableFooter = new QWidget;
    tableFooter->setObjectName(QStringLiteral("tableFooter"));
    tableFooter->resize(320, 50);
    showTable();
    // Header and footer are set after the table is shown, so the layout must take them in
    // afterwards.
    table->setTableHeaderView(tableHeader);
    table->setTableFooterView(tableFooter);

    // header 30 | title 22, 3 x 44 | banner 121 | 2 x 90 | footer 50
    EXPECT_EQ(table->contentSize(), QSizeF(320, 30 + 22 + 132 + 121 + 180 + 50));
    // Row 0.0 starts at 52: 30 for the table header plus 22 for section 0's title.
    EXPECT_EQ(table->rectForRowAtIndexPath(IndexPath{0, 0}), QRectF(0, 52, 320, 44));
    // Row 2.1 starts at 395: 30 + 22 + three rows of 44 + banner 121 + one 90-point row; section 2
    // has no title and no header height, so it adds no header space.
    EXPECT_EQ(table->rectForRowAtIndexPath(IndexPath{2, 1}), QRectF(0, 30 + 22 + 132 + 121 + 90, 320, 90));
    // The banner sits at 184 = 30 + 22 + 132 even though its section has no rows.
    EXPECT_EQ(table->contentFrame(banner.data()), QRect(0, 184, 320, 121));
    // The footer takes the last 50 of the 535-point content, starting at 485.
    EXPECT_EQ(table->contentFrame(tableFooter), QRect(0, 485, 320, 50));
    EXPECT_TRUE(banner->isVisible());
    EXPECT_EQ(table->numberOfRowsInSection(1), 0);
    auto *title = table->findChild<Label *>(QStringLiteral("tableSectionTitleLabel"));
    ASSERT_NE(title, nullptr);
    EXPECT_EQ(title->text(), QStringLiteral("第一"));

    // Data that changed shows after reloadData.
    screen.rows = {1};
    table->reloadData();
    // Now one section of one row: 146 = header 30 + title 22 + one row 44 + footer 50. Section 1
    // is gone, so its banner is no longer asked for.
    EXPECT_EQ(table->numberOfSections(), 1);
    EXPECT_EQ(table->visibleCells().size(), 1);
    EXPECT_EQ(table->contentSize().height(), 30 + 22 + 44 + 50);
    ASSERT_TRUE(waitUntil([&] { return banner.isNull(); })) << "a header view no longer asked for goes";
}

TEST_F(TableViewTest, TheTableOwnsItsSectionViewsAndDeletesTheOnesItReplaces)
{
    // As the restriction tabs build them: a new header view on every reload.
    QPointer<QWidget> first = new QWidget;
    screen.headerViews[0] = first.data();
    screen.headerHeights[0] = 40;
    showTable();
    // The table takes the returned view into its content view, which makes it the owner.
    EXPECT_EQ(first->parentWidget(), table->contentView());

    QPointer<QWidget> second = new QWidget;
    screen.headerViews[0] = second.data();
    table->reloadData();
    // A fresh view returned on reload replaces the old one and is shown.
    EXPECT_TRUE(second->isVisible());
    ASSERT_TRUE(waitUntil([&] { return first.isNull(); })) << "the replaced view is deleted";

    table->reloadData(); // the same view again stays
    spinEventLoop(); // a view the reload let go is deleted in this turn
    ASSERT_FALSE(second.isNull());
    EXPECT_TRUE(second->isVisible());
    // Deleting the table directly also removes it from the window, so TearDown does not delete it
    // again.
    delete table;
    EXPECT_TRUE(second.isNull()) << "the rest go with the table";
}

TEST_F(TableViewTest, PlainSectionHeaderStaysOnTopWhileItsRowsScroll)
{
    auto banner = std::make_unique<QWidget>();
    screen.headerViews[0] = banner.get();
    screen.headerHeights[0] = 121;
    showTable();
    // At 500 the section's 121-point header would have scrolled off, yet it stays pinned at the
    // table's top.
    table->setContentOffset(QPointF(0, 500));
    EXPECT_EQ(banner->mapTo(table, QPoint(0, 0)), QPoint(0, 0));
    // A negative offset pulls the content 30 points down, and the header follows it.
    table->setContentOffset(QPointF(0, -30));
    EXPECT_EQ(banner->mapTo(table, QPoint(0, 0)), QPoint(0, 30)) << "pulled down, it moves with the content";
}

TEST_F(TableViewTest, PullBelowTheTopReachesTheDelegateExactly)
{
    // The settling's pace is not checked here.
    FastClock fast(0.1);
    showTable();
    // The list base's pull-down header, placed above the content.
    auto *pullHeader = new QWidget(table->contentView());
    pullHeader->setObjectName(QStringLiteral("pullHeader"));
    // 48 points tall, ending exactly at the content's top edge.
    pullHeader->setGeometry(0, -48, 320, 48);
    pullHeader->show();

    // A drag may start where an animation left the content, between two whole points.
    const std::pair<double, double> drags[] = {{0, -48}, {0, -47}, {-30.37, -48}, {12.6, -47}, {0, -120}};
    for (const auto &[start, release] : drags) {
        SCOPED_TRACE(start);
        SCOPED_TRACE(release);
        table->setContentOffset(QPointF(0, start));
        screen.releases.clear();
        screen.pulledOffsets.clear();
        driver.dragTo(table, release);
        // Doubles compared exactly: the offset must equal the release value, not merely come
        // close.
        EXPECT_EQ(table->contentOffset().y(), release);
        // The header's top in table coordinates is -48 minus the offset: release -48 gives 0,
        // release -120 gives 72. qRound turns the double into the int a QPoint holds.
        EXPECT_EQ(pullHeader->mapTo(table, QPoint(0, 0)).y(), qRound(-48 - release)) << "the header comes down with the content";
        ASSERT_FALSE(screen.pulledOffsets.isEmpty());
        // The last offset seen during the drag is the release one, so the delegate saw the full
        // pull.
        EXPECT_EQ(screen.pulledOffsets.last(), release);
        driver.release();
        ASSERT_EQ(screen.releases.size(), 1);
        EXPECT_EQ(screen.releases[0].first, release);
        // A pull below the top ends with deceleration pending; the wait below checks it settles
        // back at 0 before the next pair starts.
        EXPECT_TRUE(screen.releases[0].second);
        ASSERT_TRUE(waitUntil([&] { return table->contentOffset().y() == 0; }));
    }
}

TEST_F(TableViewTest, TapsSelectRowsAndDeselectionClearsThem)
{
    showTable();
    ASSERT_TRUE(driver.tapRow(table, IndexPath{0, 2}));
    ASSERT_EQ(screen.selections.size(), 1);
    EXPECT_EQ(screen.selections[0], (IndexPath{0, 2}));
    EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{0, 2}));
    TableViewCell *cell = table->cellForRowAtIndexPath(IndexPath{0, 2});
    EXPECT_TRUE(cell->isSelected());

    // Deselecting with animation still clears the table's record and the cell's state at once.
    table->deselectRowAtIndexPath(IndexPath{0, 2}, true);
    EXPECT_FALSE(table->indexPathForSelectedRow().has_value());
    EXPECT_FALSE(cell->isSelected());

    // A drag that starts on a row is no tap.
    driver.dragTo(table, 100);
    driver.release();
    EXPECT_EQ(screen.selections.size(), 1);

    // A selected row that scrolls out and back is shown selected.
    TableViewTestAccess::tapRow(table, IndexPath{0, 3});
    // Scrolling to 3000 and back recycles the cells, so row 3's selection must be applied again
    // from the table's record, and row 4's cell must not carry it.
    table->setContentOffset(QPointF(0, 3000));
    table->setContentOffset(QPointF(0, 0));
    EXPECT_TRUE(table->cellForRowAtIndexPath(IndexPath{0, 3})->isSelected());
    EXPECT_FALSE(table->cellForRowAtIndexPath(IndexPath{0, 4})->isSelected());

    table->setAllowsSelection(false);
    ASSERT_TRUE(driver.tapRow(table, IndexPath{0, 1}));
    // With selection off the tap still lands, but no selection callback comes, so the count stays
    // at 2.
    EXPECT_EQ(screen.selections.size(), 2);
}

// A screen that goes while its table lives on (its view is torn down later, or kept by a container):
// neither a reload, nor a scroll, nor a tap, nor the reload the setting scheduled reaches it.
TEST_F(TableViewTest, ADataSourceAndDelegateThatGoAreForgotten)
{
    showTable();
    // Waits until rows from screen are on screen before the sources are swapped.
    ASSERT_TRUE(waitUntil([&] { return !table->visibleCells().isEmpty(); }));
    // Never shown and without a parent, so only its own data source and delegate links are under
    // test.
    auto other = std::make_unique<TableView>(TableView::Style::Plain);
    auto gone = std::make_unique<ListScreen>();
    for (TableView *user : {table, other.get()}) {
        user->setDataSource(gone.get());
        user->setDelegate(gone.get());
    }
    // Given again: still one notice for the table.
    table->setDataSource(gone.get());
    table->reloadData();
    // Destroying the screen must clear it from both tables at once.
    gone.reset();

    for (TableView *user : {table, other.get()}) {
        EXPECT_EQ(user->dataSource(), nullptr);
        EXPECT_EQ(user->tableDelegate(), nullptr);
        // delegate() is checked as well as tableDelegate(): one object was given as both, and each
        // link must be cleared.
        EXPECT_EQ(user->delegate(), nullptr);
    }
    // The rows laid out before are still there to tap and drag.
    TableViewTestAccess::tapRow(table, IndexPath{0, 1});
    EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{0, 1}));
    driver.dragTo(table, 200);
    driver.release();
    spinEventLoop();
    table->reloadData();
    // A reload with no data source reports no sections.
    EXPECT_EQ(table->numberOfSections(), 0);

    // A data source that outlives its table, and the one it was set on before, go quietly.
    other.reset();
    auto later = std::make_unique<ListScreen>();
    table->setDataSource(later.get());
    // later is replaced by screen before later is destroyed, so the end of the old source must
    // leave the current one in place.
    table->setDataSource(&screen);
    later.reset();
    EXPECT_EQ(table->dataSource(), &screen);
}

TEST(TableViewCellTest, LabelsImageAndAccessoryShareTheRow)
{
    struct Case
    {
        TableViewCell::Style style;
        bool image;
        bool disclosure;
    };
    // Four of the style, image and disclosure combinations, each style both with and without an
    // accessory.
    const Case cases[] = {{TableViewCell::Style::Default, false, false},
                          {TableViewCell::Style::Default, true, true},
                          {TableViewCell::Style::Subtitle, false, true},
                          {TableViewCell::Style::Subtitle, true, false}};
    for (const Case &c : cases) {
        // Gives each case its own trace number: the image and disclosure flags fill the two low
        // bits, and the style value fills the rest.
        SCOPED_TRACE(int(c.style) * 4 + c.image * 2 + c.disclosure);
        TableViewCell cell(c.style, QStringLiteral("Cell"));
        cell.resize(320, 60);
        cell.textLabel()->setText(QStringLiteral("标题"));
        cell.detailTextLabel()->setText(QStringLiteral("detail"));
        if (c.image) {
            QImage image(40, 40, QImage::Format_ARGB32);
            image.fill(Qt::red);
            cell.imageView()->setImage(image);
        }
        if (c.disclosure)
            cell.setAccessoryType(TableViewCell::AccessoryType::DisclosureIndicator);
        // Lays out directly, without showing the cell.
        cell.layoutSubviews();

        const QRect content = cell.contentView()->geometry();
        const QRect text = cell.textLabel()->geometry();
        const QRect detail = cell.detailTextLabel()->geometry();
        // The content view narrows below the cell's 320 only when a disclosure indicator is set.
        EXPECT_EQ(content.width() < 320, c.disclosure) << "the accessory keeps its own place";
        EXPECT_TRUE(content.contains(text));
        if (c.image) {
            EXPECT_GE(text.left(), cell.imageView()->geometry().right()) << "text starts after the image";
        }
        // isVisibleTo is used because the cell itself is never shown; only the subtitle style
        // shows the detail line.
        EXPECT_EQ(cell.detailTextLabel()->isVisibleTo(&cell), c.style == TableViewCell::Style::Subtitle);
        if (c.style == TableViewCell::Style::Subtitle) {
            EXPECT_TRUE(content.contains(detail));
            EXPECT_GE(detail.top(), text.bottom()) << "the detail line lies under the title";
        }
    }
}

} // namespace
