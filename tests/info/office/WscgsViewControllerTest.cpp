/*
 * Tests the 网上车管所 menu screen, which lists three services in a table and pushes the matching
 * screen when a row is tapped. SetUp pushes the menu and answers every request with status 0,
 * because the opened services each send a request. releaseScreens pops back to the root and waits
 * for those requests and posted events before dismissing any alerts they raised.
 */
#include "info/office/WscgsViewController.h"

#include "info/office/BsznViewController.h"
#include "info/office/JgbmViewController.h"
#include "lookups/violation/WfjfcxViewController.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "platform/navigation/NavigationController.h"
#include "platform/resources/Resources.h"
#include "platform/lists/TableView.h"
#include "platform/lists/TableViewCell.h"
#include "support/FastClock.h"
#include "support/RegisteredCells.h"
#include "support/ScreenFixture.h"
#include "support/TableViewTestAccess.h"
#include "support/UiDriver.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class WscgsViewControllerTest : public ScreenFixture
{
protected:
    // The slides between the screens run four times faster; no test here measures them.
    FastClock m_fastClock{0.25};

    void SetUp() override
    {
        ScreenFixture::SetUp();
        // The services opened from the menu get this empty answer; no test here checks their
        // contents.
        service().setFallback([](const StandinRequest &) { return StandinReply::json(R"({"status":0})"); });
        menu = push(std::make_shared<WscgsViewController>(), QStringLiteral("网上车管所"));
    }

    void releaseScreens() override
    {
        // The services opened ask the stand-in once; let those requests end first.
        host->navigation()->popToRootViewController(false);
        menu.reset();
        // Popping happens first, so the pushed services' requests finish before alerts are
        // dismissed.
        EXPECT_TRUE(waitUntilNothingPending());
        EXPECT_TRUE(waitForPostedEvents());
        dismissAlerts();
    }

    TableView *table() const { return menu->tableView(); }

    std::shared_ptr<WscgsViewController> menu;
};

TEST_F(WscgsViewControllerTest, ListsTheThreeServicesInFileOrderEachWithItsIcon)
{
    const QStringList labels{u"办事指南"_s, u"交管部门联系方式"_s, u"违法计分查询"_s};
    EXPECT_EQ(menu->listData(), labels);
    ASSERT_EQ(table()->numberOfRowsInSection(0), 3);
    // Reloading hands the same cells out again: each keeps one icon and one label.
    for (int pass = 0; pass < 3; ++pass) {
        table()->reloadData();
        ASSERT_TRUE(waitForPostedEvents());
        for (int row = 0; row < 3; ++row) {
            SCOPED_TRACE(row);
            TableViewCell *cell = table()->cellForRowAtIndexPath(IndexPath{0, row});
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->accessoryType(), TableViewCell::AccessoryType::DisclosureIndicator);
            const auto icons = cell->contentView()->findChildren<ImageView *>(QStringLiteral("icon"));
            const auto texts = cell->contentView()->findChildren<Label *>(QStringLiteral("label"));
            ASSERT_EQ(icons.size(), 1);
            ASSERT_EQ(texts.size(), 1);
            EXPECT_EQ(texts[0]->text(), labels[row]);
            EXPECT_EQ(texts[0]->geometry(), QRect(65, 0, 180, 40));
            EXPECT_EQ(texts[0]->numberOfLines(), 20);
            EXPECT_EQ(icons[0]->geometry(), QRect(20, 5, 30, 30));
            // Row n expects the image resource "wscgs<n>.png", and the null check ensures the
            // comparison is not between two empty images.
            const QImage expected = Resources::image(QStringLiteral("wscgs%1.png").arg(row));
            ASSERT_FALSE(expected.isNull());
            EXPECT_EQ(icons[0]->image(), expected);
        }
    }
    // Checks that the cells come from the class registered with the table, not from an ad-hoc
    // cell.
    EXPECT_TRUE(madeByRegisteredClass(table(), table()->cellForRowAtIndexPath(IndexPath{0, 0})));
}

TEST_F(WscgsViewControllerTest, EachRowOpensItsServiceAndStaysHighlighted)
{
    const struct { int row; QString title; std::function<bool(Screen *)> isExpected; } cases[] = {
        {0, QStringLiteral("办事指南"), [](Screen *s) { return dynamic_cast<BsznViewController *>(s) != nullptr; }},
        {1, QStringLiteral("交管部门联系方式"), [](Screen *s) { return dynamic_cast<JgbmViewController *>(s) != nullptr; }},
        {2, QStringLiteral("违法计分查询"), [](Screen *s) { return dynamic_cast<WfjfcxViewController *>(s) != nullptr; }},
    };
    for (const auto &c : cases) {
        SCOPED_TRACE(c.row);
        TableViewTestAccess::tapRow(table(), IndexPath{0, c.row});
        // Three screens are the root, the menu and the opened service.
        ASSERT_TRUE(waitUntil([] { return UiDriver::navigation()->viewControllers().size() == 3; }));
        EXPECT_TRUE(c.isExpected(UiDriver::topScreen().get()));
        EXPECT_EQ(UiDriver::topTitle(), c.title);
        // The pushed service shows no text on its back button.
        EXPECT_TRUE(UiDriver::backButtonText().isEmpty());
        ASSERT_TRUE(UiDriver::tapBack());
        ASSERT_TRUE(waitOnTop(menu));
        ASSERT_TRUE(waitForTransition());
        ASSERT_TRUE(waitForPostedEvents());
        // Unlike the 权威发布 menu, this menu keeps the tapped row selected after returning from the
        // service.
        EXPECT_EQ(table()->indexPathForSelectedRow(), (IndexPath{0, c.row}));
    }
}

TEST_F(WscgsViewControllerTest, ARowBeyondTheThreeOpensNothing)
{
    // Row 3 is one past the last entry and is called directly, since the table shows no such row
    // to tap.
    menu->didSelectRowAtIndexPath(table(), IndexPath{0, 3});
    ASSERT_TRUE(waitForPostedEvents());
    // Two screens means only the root and the menu remain, so nothing was pushed.
    EXPECT_EQ(host->navigation()->viewControllers().size(), 2u);
}

} // namespace
