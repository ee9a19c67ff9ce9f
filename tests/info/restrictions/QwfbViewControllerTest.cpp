/*
 * Tests the 权威发布 menu, a two-row table whose rows push the city-restriction container and the news
 * screen. Each case reloads the table twice to check that reused cells keep one label and one
 * icon. It then taps the row and checks the pushed screen's type and title, and that the selection
 * is cleared once the menu is back on top.
 */
#include "info/restrictions/QwfbViewController.h"

#include "info/restrictions/CsxxViewController.h"
#include "info/news/JgxwViewController.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "platform/navigation/NavigationController.h"
#include "platform/lists/TableView.h"
#include "platform/lists/TableViewCell.h"
#include "support/RegisteredCells.h"
#include "support/ScreenFixture.h"
#include "support/TableDriver.h"
#include "support/UiDriver.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

namespace {

class OfficialReleasesTest : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // The pushed screens get an empty status-0 answer to whatever they request.
        service().setFallback([](const StandinRequest &) { return StandinReply::json(R"({"status":0})"); });
    }

    void releaseScreens() override
    {
        menu.reset();
    }

    std::shared_ptr<QwfbViewController> menu;
};

TEST_F(OfficialReleasesTest, TwoRowsOpenTheRestrictionsAndTheNews)
{
    menu = push(std::make_shared<QwfbViewController>(), QStringLiteral("权威发布"));
    ASSERT_EQ(UiDriver::topScreen(), menu);
    TableView *table = menu->topLevel();
    ASSERT_EQ(table->numberOfRowsInSection(0), 2);
    EXPECT_EQ(table->rowHeight(), 40);

    struct Case
    {
        int row;
        const char *text;
        bool opensRestrictions;
    };
    for (const Case c : {Case{0, "城市限行", true}, Case{1, "交管新闻", false}}) {
        SCOPED_TRACE(c.text);
        // Showing a row again leaves one icon and one label in it.
        for (int shown = 0; shown < 2; ++shown)
            table->reloadData();
        TableViewCell *cell = table->cellForRowAtIndexPath(IndexPath{0, c.row});
        ASSERT_NE(cell, nullptr);
        const auto labels = cell->contentView()->findChildren<Label *>(QStringLiteral("menuLabel"));
        const auto icons = cell->contentView()->findChildren<ImageView *>(QStringLiteral("menuIcon"));
        ASSERT_EQ(labels.size(), 1);
        ASSERT_EQ(icons.size(), 1);
        // Checks that the cell comes from the class registered with the table, so reloads reuse it
        // instead of building new ones.
        EXPECT_TRUE(madeByRegisteredClass(table, cell));
        EXPECT_EQ(labels.first()->text(), QString::fromUtf8(c.text));
        EXPECT_EQ(labels.first()->geometry(), QRect(65, 0, 180, 40));
        EXPECT_EQ(icons.first()->geometry(), QRect(20, 5, 30, 30));
        EXPECT_FALSE(icons.first()->image().isNull());
        EXPECT_EQ(cell->accessoryType(), TableViewCell::AccessoryType::DisclosureIndicator);

        TableDriver driver;
        ASSERT_TRUE(driver.tapRow(table, IndexPath{0, c.row}));
        // Waits until something else is on top, because the push completes after the tap.
        ASSERT_TRUE(waitUntil([this] { return host->navigation()->topViewController() != menu; }));
        const std::shared_ptr<Screen> opened = host->navigation()->topViewController();
        EXPECT_EQ(opened->title(), QString::fromUtf8(c.text));
        EXPECT_EQ(UiDriver::topTitle(), QString::fromUtf8(c.text));
        EXPECT_EQ(UiDriver::backButtonText(), QString());
        // Row 0 must open only the restrictions container, and row 1 only the news screen.
        EXPECT_EQ(std::dynamic_pointer_cast<CsxxViewController>(opened) != nullptr, c.opensRestrictions);
        EXPECT_EQ(std::dynamic_pointer_cast<JgxwViewController>(opened) != nullptr, !c.opensRestrictions);
        host->navigation()->popViewController(false);
        ASSERT_TRUE(waitUntil([this] { return host->navigation()->topViewController() == menu; }));
        // Unlike the 网上车管所 menu, this menu leaves no row selected after returning.
        EXPECT_FALSE(table->indexPathForSelectedRow().has_value());
    }
}

} // namespace
