/*
 * Pushes the menu screen at set-up, with every request answered by a status 0 body, then checks
 * its four fixed rows and what tapping each does. releaseScreens drops the fixture's pointer to
 * the menu.
 */
#include "info/novice/XsxtViewController.h"

#include "info/novice/XsbdViewController.h"
#include "platform/network/HttpClient.h"
#include "platform/views/Label.h"
#include "platform/lists/TableView.h"
#include "platform/lists/TableViewCell.h"
#include "support/ScreenFixture.h"
#include "support/TableDriver.h"
#include "support/UiDriver.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

class NoviceSchoolTest : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        service().setFallback([](const StandinRequest &) { return StandinReply::json(R"({"status":0})"); });
        menu = push(std::make_shared<XsxtViewController>(), QStringLiteral("新手学堂"));
    }

    void releaseScreens() override
    {
        menu.reset();
    }

    TableView *table() const { return menu->tableView(); }

    std::shared_ptr<XsxtViewController> menu;
};

TEST_F(NoviceSchoolTest, ListsTheMenuInFileOrderAndOnlyTheFirstRowOpensTheHandbook)
{
    ASSERT_EQ(table()->numberOfRowsInSection(0), 4);
    const QStringList labels{u"新手宝典"_s, u"驾考须知"_s, u"安全驾驶常识"_s, u"车辆保养常识"_s};
    for (int row = 0; row < labels.size(); ++row) {
        TableViewCell *cell = table()->cellForRowAtIndexPath(IndexPath{0, row});
        ASSERT_NE(cell, nullptr) << row;
        EXPECT_EQ(cell->textLabel()->text(), labels[row]);
        EXPECT_EQ(cell->accessoryType(), TableViewCell::AccessoryType::DisclosureIndicator);
    }

    // The other rows open nothing and stay highlighted.
    TableDriver driver;
    // A row other than the first is only selected; waitUntilSettled gives any push time to happen
    // before the top screen is checked.
    ASSERT_TRUE(driver.tapRow(table(), IndexPath{0, 2}));
    ASSERT_TRUE(waitUntilSettled());
    EXPECT_EQ(UiDriver::topScreen(), menu);
    EXPECT_EQ(table()->indexPathForSelectedRow(), (IndexPath{0, 2}));

    ASSERT_TRUE(driver.tapRow(table(), IndexPath{0, 0}));
    ASSERT_TRUE(waitUntil([] { return UiDriver::topTitle() == QStringLiteral("新手宝典"); }));
    EXPECT_NE(std::dynamic_pointer_cast<XsbdViewController>(UiDriver::topScreen()), nullptr);
    EXPECT_TRUE(UiDriver::backButtonText().isEmpty());
    // Waits for the handbook's first load to end before going back, so no request is left running.
    ASSERT_TRUE(waitUntil([] { return HttpClient::instance().runningCount() == 0; }));

    // Back on the menu, the handbook's row is still the selected one.
    ASSERT_TRUE(UiDriver::tapBack());
    ASSERT_TRUE(waitUntil([this] { return UiDriver::topScreen() == menu; }));
    ASSERT_TRUE(waitUntilSettled());
    // Coming back does not clear the selection made before the push.
    EXPECT_EQ(table()->indexPathForSelectedRow(), (IndexPath{0, 0}));
    TableViewCell *handbookRow = table()->cellForRowAtIndexPath(IndexPath{0, 0});
    ASSERT_NE(handbookRow, nullptr);
    EXPECT_TRUE(handbookRow->isSelected());
}

} // namespace
