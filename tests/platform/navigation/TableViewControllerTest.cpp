/*
 * Tests a table screen that is its own table's data source and delegate, through MenuScreen, a
 * menu of three sections. MenuScreen answers counts, header titles and cells from its sections
 * list, reuses cells by style, and on a tap records the index path, may deselect it, and pushes a
 * screen titled after the row. The fixture shows the menu and waits until cells are laid out;
 * TableDriver taps rows and UiDriver goes back.
 */
#include "support/AppFixture.h"
#include "support/TableDriver.h"

#include "platform/views/Label.h"
#include "platform/navigation/NavigationBar.h"
#include "platform/navigation/NavigationController.h"
#include "platform/lists/TableViewCell.h"
#include "platform/navigation/TableViewController.h"
#include "platform/navigation/Window.h"

#include <QStringList>

namespace {

// A menu as the screens build them: titled sections, one cell style per section, rows that open
// the next screen and deselect with animation.
class MenuScreen : public TableViewController
{
public:
    struct Section
    {
        QString title;
        TableViewCell::Style style;
        QStringList rows;
    };
    // The third section has no title, so only two section headers are expected to show.
    QList<Section> sections{
        {QStringLiteral("道路救援"), TableViewCell::Style::Default, {QStringLiteral("爱车俱乐部")}},
        {QStringLiteral("现场报警"), TableViewCell::Style::Subtitle, {QStringLiteral("事故报警"), QStringLiteral("高速公路报警")}},
        {QString(), TableViewCell::Style::Value1, {QStringLiteral("城市限行")}},
    };
    // Every tapped index path, in tap order.
    QList<IndexPath> selections;
    // When false the tapped row stays selected, leaving clearsSelectionOnViewWillAppear to decide
    // whether it is cleared on return.
    bool deselects = true;

    int numberOfSectionsInTableView(TableView *) override { return int(sections.size()); }
    int numberOfRowsInSection(TableView *, int section) override { return int(sections[section].rows.size()); }
    QString titleForHeaderInSection(TableView *, int section) override { return sections[section].title; }

    TableViewCell *cellForRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override
    {
        const Section &section = sections[indexPath.section];
        // The identifier comes from the style, so a cell is only reused for rows of the same
        // style, and each style is used by one section only.
        const QString identifier = QStringLiteral("Cell%1").arg(int(section.style));
        TableViewCell *cell = tableView->dequeueReusableCellWithIdentifier(identifier);
        if (!cell) {
            cell = new TableViewCell(section.style, identifier);
            cell->setAccessoryType(TableViewCell::AccessoryType::DisclosureIndicator);
            // Set only when a cell is made, which holds since section 0 is the only Default
            // section: its reused cells keep Gray and the rest keep Blue.
            cell->setSelectionStyle(indexPath.section == 0 ? TableViewCell::SelectionStyle::Gray
                                                            : TableViewCell::SelectionStyle::Blue);
        }
        cell->textLabel()->setText(section.rows[indexPath.row]);
        // Default cells get no detail text; the tests expect their detail label hidden.
        if (section.style != TableViewCell::Style::Default)
            cell->detailTextLabel()->setText(QStringLiteral("12122"));
        return cell;
    }

    void didSelectRowAtIndexPath(TableView *tableView, const IndexPath &indexPath) override
    {
        selections.append(indexPath);
        if (deselects)
            tableView->deselectRowAtIndexPath(indexPath, true);
        auto next = std::make_shared<Screen>();
        next->setTitle(sections[indexPath.section].rows[indexPath.row]);
        // Pushed without animation, so the new title is on top as soon as the tap returns.
        navigationController()->pushViewController(next, false);
    }
};

class TableViewControllerTest : public AppFixture
{
protected:
    std::shared_ptr<MenuScreen> showMenu()
    {
        auto menu = show(std::make_shared<MenuScreen>());
        menu->setTitle(QStringLiteral("事故处理"));
        // Cells may be laid out after show returns, so the menu is only handed back once some are
        // visible.
        waitUntil([&] { return !menu->tableView()->visibleCells().isEmpty(); });
        return menu;
    }

    static QStringList sectionTitles(TableView *table)
    {
        QStringList titles;
        // Header labels are found by object name; only those visible within the table count,
        // sorted so their order does not matter.
        const auto labels = table->findChildren<Label *>(QStringLiteral("tableSectionTitleLabel"));
        for (Label *label : labels) {
            if (label->isVisibleTo(table))
                titles.append(label->text());
        }
        titles.sort();
        return titles;
    }

    TableDriver driver;
};

TEST_F(TableViewControllerTest, OneTableFillsTheViewBelowATranslucentBar)
{
    auto menu = showMenu();
    TableView *table = menu->tableView();
    ASSERT_NE(table, nullptr);
    EXPECT_EQ(table->dataSource(), menu.get());
    EXPECT_EQ(table->tableDelegate(), menu.get());
    EXPECT_EQ(table->geometry(), menu->view()->rect());
    EXPECT_EQ(menu->view()->size(), host->window()->size());

    // The first section's header starts right under the bar, not behind it.
    ASSERT_TRUE(host->navigation()->navigationBar()->isTranslucent());
    TableViewCell *firstCell = table->cellForRowAtIndexPath(IndexPath{0, 0});
    ASSERT_NE(firstCell, nullptr);
    const QPoint firstRowInWindow = firstCell->mapTo(host->window(), QPoint(0, 0));
    // The first row sits 22 below the bar's bottom edge, the space taken by the first section's
    // header.
    EXPECT_EQ(firstRowInWindow.y(), NavigationBar::Height + 22);

    // The table follows its view's size after a resize.
    menu->view()->resize(300, 400);
    EXPECT_EQ(table->geometry(), QRect(0, 0, 300, 400));
}

TEST_F(TableViewControllerTest, CellStylesAccessoriesAndPlainSectionTitlesShow)
{
    auto menu = showMenu();
    TableView *table = menu->tableView();
    EXPECT_EQ(sectionTitles(table), (QStringList{QStringLiteral("现场报警"), QStringLiteral("道路救援")}));

    struct Expected
    {
        IndexPath indexPath;
        QString text;
        bool detailShown;
        TableViewCell::SelectionStyle selection;
    };
    const Expected rows[] = {
        {{0, 0}, QStringLiteral("爱车俱乐部"), false, TableViewCell::SelectionStyle::Gray},
        {{1, 1}, QStringLiteral("高速公路报警"), true, TableViewCell::SelectionStyle::Blue},
        {{2, 0}, QStringLiteral("城市限行"), true, TableViewCell::SelectionStyle::Blue},
    };
    for (const Expected &row : rows) {
        SCOPED_TRACE(row.text.toStdString());
        TableViewCell *cell = table->cellForRowAtIndexPath(row.indexPath);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->textLabel()->text(), row.text);
        EXPECT_EQ(cell->detailTextLabel()->isVisibleTo(cell), row.detailShown);
        EXPECT_EQ(cell->accessoryType(), TableViewCell::AccessoryType::DisclosureIndicator);
        EXPECT_EQ(cell->selectionStyle(), row.selection);
    }

    // A value cell keeps its value at the right and the text beside it, apart.
    TableViewCell *value = table->cellForRowAtIndexPath(IndexPath{2, 0});
    const QRect text = value->textLabel()->geometry();
    const QRect detail = value->detailTextLabel()->geometry();
    // The text ends before the value begins, and the value ends 16 short of the content view's
    // right edge.
    EXPECT_LE(text.right(), detail.left());
    EXPECT_EQ(detail.right(), value->contentView()->width() - 16);
    EXPECT_EQ(value->detailTextLabel()->visibleLines(), QStringList{QStringLiteral("12122")});
}

TEST_F(TableViewControllerTest, TappedRowOpensItsScreenAndFadesOut)
{
    auto menu = showMenu();
    TableView *table = menu->tableView();
    ASSERT_TRUE(driver.tapRow(table, IndexPath{1, 1}));
    ASSERT_EQ(menu->selections, (QList<IndexPath>{IndexPath{1, 1}}));
    // The delegate deselects the row itself, so no row is left selected.
    EXPECT_FALSE(table->indexPathForSelectedRow().has_value());
    EXPECT_EQ(UiDriver::topTitle(), QStringLiteral("高速公路报警"));
    ASSERT_TRUE(UiDriver::tapBack());
    waitUntil([&] { return UiDriver::topScreen() == menu; });
    // Coming back, the tapped row's cell shows no selection.
    EXPECT_FALSE(table->cellForRowAtIndexPath(IndexPath{1, 1})->isSelected());
}

TEST_F(TableViewControllerTest, ARowLeftSelectedIsClearedWhenTheMenuComesBackUnlessAsked)
{
    // Runs once clearing and once keeping; host.reset at the end of each pass lets the next pass
    // show a new menu in a new window.
    for (const bool clears : {true, false}) {
        SCOPED_TRACE(clears);
        auto menu = showMenu();
        // The delegate leaves the row selected, so only the return to the menu can clear it.
        menu->deselects = false;
        menu->setClearsSelectionOnViewWillAppear(clears);
        TableView *table = menu->tableView();
        ASSERT_TRUE(driver.tapRow(table, IndexPath{0, 0}));
        EXPECT_EQ(table->indexPathForSelectedRow(), (IndexPath{0, 0}));
        ASSERT_TRUE(UiDriver::tapBack());
        waitUntil([&] { return UiDriver::topScreen() == menu; });
        // With clearing on the row is unselected on return; with it off (0,0) is still selected.
        EXPECT_EQ(table->indexPathForSelectedRow().has_value(), !clears);
        EXPECT_EQ(table->cellForRowAtIndexPath(IndexPath{0, 0})->isSelected(), !clears);
        host.reset();
    }
}

} // namespace
