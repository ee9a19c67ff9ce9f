/*
 * Tests the convenience menu pushed over the root screen: its three rows with icon, title and
 * disclosure, and what each row opens. The fixture pushes one menu per test and returns to it
 * after each opened screen. This shows that the map screen is kept and reused, while the bus list
 * is built anew on each tap.
 */
#include "info/convenience/FindBusViewController.h"
#include "info/map/POIViewController.h"
#include "info/convenience/RootViewController.h"

#include "common/ui/WebPageViewController.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "platform/navigation/NavigationController.h"
#include "platform/lists/TableView.h"
#include "platform/lists/TableViewCell.h"
#include "support/RegisteredCells.h"
#include "support/ScreenFixture.h"
#include "support/TableViewTestAccess.h"
#include "support/UiDriver.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

namespace {

class ConvenienceMenuTest : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        menu = push(std::make_shared<RootViewController>(), QStringLiteral("便民服务"));
    }

    void releaseScreens() override
    {
        menu.reset();
    }

    // Taps the row and waits until another screen is on top, then returns it. Callers cast it to
    // the expected type, so a null cast means the row opened the wrong kind of screen.
    std::shared_ptr<Screen> openRow(int row)
    {
        TableViewTestAccess::tapRow(menu->tableView(), IndexPath{0, row});
        EXPECT_TRUE(waitUntil([&] { return UiDriver::topScreen() != menu; }));
        return UiDriver::topScreen();
    }

    // Taps back and waits for the menu on top, so the next openRow starts from the menu.
    void back()
    {
        ASSERT_TRUE(UiDriver::tapBack());
        ASSERT_TRUE(waitOnTop(menu));
    }

    std::shared_ptr<RootViewController> menu;
};

TEST_F(ConvenienceMenuTest, ShowsThreeRowsWithIconsAndTitles)
{
    EXPECT_EQ(UiDriver::topTitle(), QStringLiteral("便民服务"));
    TableView *table = menu->tableView();
    ASSERT_EQ(table->numberOfSections(), 1);
    ASSERT_EQ(table->numberOfRowsInSection(0), 3);
    const QStringList titles{QStringLiteral("地图检索"), QStringLiteral("机场巴士查询"), QStringLiteral("高速公路服务区查询")};
    for (int row = 0; row < 3; ++row) {
        SCOPED_TRACE(row);
        TableViewCell *cell = table->cellForRowAtIndexPath(IndexPath{0, row});
        ASSERT_NE(cell, nullptr);
        auto *title = cell->contentView()->findChild<Label *>(QStringLiteral("menuTitle"));
        auto *icon = cell->contentView()->findChild<ImageView *>(QStringLiteral("menuIcon"));
        ASSERT_TRUE(title && icon);
        EXPECT_EQ(title->text(), titles.at(row));
        // Fixed frames inside the content view: the title from x 65 across 180, the icon a
        // 30-pixel square at x 20.
        EXPECT_EQ(title->geometry(), QRect(65, 0, 180, 40));
        EXPECT_EQ(title->font().pixelSize(), 14);
        EXPECT_EQ(title->numberOfLines(), 20);
        EXPECT_EQ(icon->geometry(), QRect(20, 5, 30, 30));
        EXPECT_FALSE(icon->image().isNull());
        EXPECT_EQ(cell->accessoryType(), TableViewCell::AccessoryType::DisclosureIndicator);
        // Exactly one title label, so the cell carries no duplicate.
        EXPECT_EQ(cell->contentView()->findChildren<Label *>(QStringLiteral("menuTitle")).size(), 1);
        // The cell comes from the class registered with the table.
        EXPECT_TRUE(madeByRegisteredClass(table, cell));
    }
}

TEST_F(ConvenienceMenuTest, EachRowOpensItsServiceAndTheMapIsKept)
{
    auto map = std::dynamic_pointer_cast<POIViewController>(openRow(0));
    ASSERT_NE(map, nullptr);
    EXPECT_EQ(map->title(), QStringLiteral("地图检索"));
    // The menu keeps the screen it showed, which is what later visits get back.
    EXPECT_EQ(map, menu->mapScreen());
    EXPECT_TRUE(UiDriver::backButtonText().isEmpty());
    back();
    EXPECT_EQ(openRow(0), map) << "the same map on every visit";
    back();

    // One group in the reply, so the bus list settles at one row.
    service().reply(QStringLiteral("/phone/vemo_service/type"), 200, R"({"status":1,"xx":[{"name":"机场大巴","typeid":"1"}]})");
    auto buses = std::dynamic_pointer_cast<FindBusViewController>(openRow(1));
    ASSERT_NE(buses, nullptr);
    EXPECT_EQ(buses->title(), QStringLiteral("机场巴士查询"));
    ASSERT_TRUE(waitUntil([&] { return buses->mainMenu()->numberOfRowsInSection(0) == 1; }));
    back();
    // A second tap yields a different FindBusViewController object.
    EXPECT_NE(openRow(1), buses) << "the bus list is made anew";
    back();

    auto page = std::dynamic_pointer_cast<WebPageViewController>(openRow(2));
    ASSERT_NE(page, nullptr);
    EXPECT_EQ(page->title(), QStringLiteral("高速公路服务区查询"));
    // The third row opens a web page at a fixed path resolved through the fixture's url helper.
    EXPECT_EQ(page->url(), url(QStringLiteral("/phone/vemo/show?catid=68&id=15752&siteid=1")));
}

} // namespace
