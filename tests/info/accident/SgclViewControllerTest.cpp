/*
 * Checks the accident-handling menu: the order of its sections, the rows and icons it shows, the
 * screen each row opens and the numbers those screens dial. The fixture pushes the menu under a
 * clock four times faster and waits for its table. tapRow then taps a row once the table accepts
 * the tap, lets the posted events run, and reports the screen pushed or null, while back waits for
 * the menu to return to the top. Numbers are checked through the addresses Application records as
 * opened.
 */
#include "info/accident/SgclViewController.h"

#include "common/ui/LaunchScreenSize.h"
#include "common/ui/WebPageViewController.h"
#include "info/accident/TjzrViewController.h"
#include "info/accident/XcbjViewController.h"
#include "platform/navigation/Application.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "platform/navigation/NavigationController.h"
#include "platform/resources/PropertyList.h"
#include "platform/lists/TableView.h"
#include "platform/lists/TableViewCell.h"
#include "support/FastClock.h"
#include "support/RegisteredCells.h"
#include "support/ScreenFixture.h"
#include "support/TableDriver.h"
#include "support/UiDriver.h"
#include "support/WaitUntil.h"

#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Wraps a fragment in the plist header and root element, so tests write only the dict or array.
PropertyList plist(const QString &body)
{
    return PropertyList::fromData(
        (QStringLiteral("<?xml version=\"1.0\" encoding=\"UTF-8\"?><plist version=\"1.0\">") + body +
         QStringLiteral("</plist>")).toUtf8());
}

// The menu with the same place of every section as the shipped one, but other titles and extra
// rows under sections 0, 1 and 3.
PropertyList renamedMenuWithExtraRows()
{
    // Taken in the order written, the sections hold 2, 3, 2 and 2 rows against the shipped 1, 2, 2
    // and 1, so the extras sit at (0,1), (1,2) and (3,1).
    return plist(QStringLiteral(
        "<dict><key>D</key><array><string>d0</string><string>d1</string></array>"
        "<key>A</key><array><string>a0</string><string>a1</string><string>a2</string></array>"
        "<key>B</key><array><string>b0</string><string>b1</string></array>"
        "<key>C</key><array><string>c0</string><string>c1</string></array></dict>"));
}

class SgclViewControllerTest : public ScreenFixture
{
protected:
    // The slides between the screens run four times faster; no test here measures them.
    FastClock m_fastClock{0.25};

    void SetUp() override
    {
        ScreenFixture::SetUp();
        // Records the launch screen size and clears opened addresses before the menu is pushed, so
        // each test's expected list starts empty.
        LaunchScreenSize::record();
        Application::clearOpenedUrls();
        menu = push(std::make_shared<SgclViewController>(), QStringLiteral("事故处理"));
        // The table is made as the screen loads, so both its existence and its visibility are
        // waited for.
        ASSERT_TRUE(waitUntil([&] { return menu->tableView() && menu->tableView()->isVisible(); }));
    }

    void releaseScreens() override { menu.reset(); }

    TableViewCell *cellAt(TableView *table, int section, int row)
    {
        TableViewCell *cell = nullptr;
        // Waits for the row to have a cell and returns null if it never does; callers assert on
        // that.
        waitUntil([&] { return (cell = table->cellForRowAtIndexPath(IndexPath{section, row})) != nullptr; });
        return cell;
    }

    // Taps the row and returns the screen it pushed, or null when nothing was pushed.
    std::shared_ptr<Screen> tapRow(int section, int row)
    {
        // A push is seen as the stack growing, since the menu stays on top when nothing opens.
        const size_t before = host->navigation()->viewControllers().size();
        // The menu may still be sliding back in from the last screen.
        EXPECT_TRUE(waitUntil([&] { return TableDriver().tapRow(menu->tableView(), IndexPath{section, row}); }));
        // A row opens its screen as it is tapped; what the tap posted runs first.
        EXPECT_TRUE(waitForPostedEvents());
        if (host->navigation()->viewControllers().size() == before)
            return nullptr;
        return UiDriver::topScreen();
    }

    void back()
    {
        UiDriver::tapBack();
        // Waits for the menu to be on top so the next tapRow starts from it.
        EXPECT_TRUE(waitOnTop(menu));
    }

    std::shared_ptr<SgclViewController> menu;
};

TEST(SgclSectionOrderTest, SectionsFollowTheFixedOrderWhateverOrderTheResourceKeeps)
{
    const QStringList order = {u"道路救援"_s, u"现场处置"_s, u"处理流程"_s, u"保险理赔"_s};
    // Case two: from 其他, 现场处置 and 道路救援 the result is 道路救援, 现场处置, 其他, with the absent known titles
    // dropped and the unknown one last. A root array or an empty body gives no titles.
    const struct { QString dict; QStringList expected; } cases[] = {
        {u"<dict><key>保险理赔</key><array/><key>处理流程</key><array/><key>道路救援</key><array/><key>现场处置</key><array/></dict>"_s,
         order},
        {u"<dict><key>其他</key><array/><key>现场处置</key><array/><key>道路救援</key><array/></dict>"_s,
         {u"道路救援"_s, u"现场处置"_s, u"其他"_s}},
        {u"<array><string>道路救援</string></array>"_s, {}},
        {u""_s, {}},
    };
    for (const auto &c : cases)
        EXPECT_EQ(SgclViewController::sectionTitlesInOrder(plist(c.dict), order), c.expected) << c.dict.toStdString();
}

TEST_F(SgclViewControllerTest, ShowsTheResourcesSectionsAndRowsWithTheirIcons)
{
    TableView *table = menu->tableView();
    EXPECT_EQ(menu->listData(), QStringList({u"道路救援"_s, u"现场处置"_s, u"处理流程"_s, u"保险理赔"_s}));
    ASSERT_EQ(table->numberOfSections(), 4);
    // The shipped resource yields the four known sections in the fixed order with 1, 2, 2 and 1
    // rows.
    const QList<QStringList> rows = {{u"道路救援"_s}, {u"现场报警"_s, u"图解责任"_s}, {u"事故认定流程"_s, u"交警调解流程"_s}, {u"报险理赔流程"_s}};
    for (int section = 0; section < 4; ++section) {
        ASSERT_EQ(table->numberOfRowsInSection(section), rows[section].size());
        for (int row = 0; row < rows[section].size(); ++row) {
            TableViewCell *cell = cellAt(table, section, row);
            ASSERT_NE(cell, nullptr);
            EXPECT_EQ(cell->contentView()->findChild<Label *>(u"title"_s)->text(), rows[section][row]);
            EXPECT_FALSE(cell->contentView()->findChild<ImageView *>(u"icon"_s)->image().isNull()) << section << row;
            EXPECT_EQ(cell->accessoryType(), TableViewCell::AccessoryType::DisclosureIndicator);
            EXPECT_TRUE(madeByRegisteredClass(table, cell));
        }
    }
}

TEST_F(SgclViewControllerTest, WhatARowOpensDependsOnlyOnItsPlace)
{
    // Replacing data and titles, then reloading, leaves every row's target the same: taps go by
    // section and row, never by title.
    menu->setDictData(renamedMenuWithExtraRows());
    menu->setListData(menu->dictData().keys());
    menu->tableView()->reloadData();

    auto rescue = std::dynamic_pointer_cast<XcbjViewController>(tapRow(0, 0));
    ASSERT_NE(rescue, nullptr);
    EXPECT_EQ(rescue->title(), QStringLiteral("道路救援"));
    EXPECT_EQ(rescue->phoneNum(), QStringList({u"4008215299"_s}));
    EXPECT_EQ(rescue->phoneName(), QStringList({u"爱车俱乐部道路救援"_s}));
    back();

    auto alarm = std::dynamic_pointer_cast<XcbjViewController>(tapRow(1, 0));
    ASSERT_NE(alarm, nullptr);
    EXPECT_EQ(alarm->title(), QStringLiteral("现场报警"));
    EXPECT_EQ(alarm->phoneNum(), QStringList({u"122"_s, u"12122"_s}));
    EXPECT_EQ(alarm->phoneName(), QStringList({u"事故报警"_s, u"高速公路报警"_s}));
    back();

    auto diagrams = std::dynamic_pointer_cast<TjzrViewController>(tapRow(1, 1));
    ASSERT_NE(diagrams, nullptr);
    EXPECT_EQ(diagrams->title(), QStringLiteral("图解责任"));
    back();

    // Page rows open a web page titled as the shipped row, whatever title the renamed menu shows.
    const struct { int section, row; const char *title; QString path; } pages[] = {
        {2, 0, "事故认定流程", u"/phone/vemo/show?catid=194&id=15893"_s},
        {2, 1, "交警调解流程", u"/phone/vemo/show?catid=194&id=15894"_s},
        {3, 0, "报险理赔流程", u"/phone/vemo/show?catid=195&id=15883"_s},
    };
    for (const auto &p : pages) {
        auto page = std::dynamic_pointer_cast<WebPageViewController>(tapRow(p.section, p.row));
        ASSERT_NE(page, nullptr) << p.title;
        EXPECT_EQ(page->title(), QString::fromUtf8(p.title));
        EXPECT_EQ(page->url(), url(p.path));
        back();
    }

    // Extra rows show their title, and their icon name has no image; they open nothing.
    for (const auto &[section, row] : {std::pair{0, 1}, std::pair{1, 2}, std::pair{3, 1}}) {
        TableViewCell *cell = cellAt(menu->tableView(), section, row);
        ASSERT_NE(cell, nullptr);
        EXPECT_FALSE(cell->contentView()->findChild<Label *>(u"title"_s)->text().isEmpty());
        EXPECT_TRUE(cell->contentView()->findChild<ImageView *>(u"icon"_s)->image().isNull());
        EXPECT_EQ(tapRow(section, row), nullptr) << section << row;
    }
}

TEST_F(SgclViewControllerTest, TheAlarmListShowsItsNumbersAndDialsTheTappedOne)
{
    // Section 1 row 0 is the alarm row: two sections, one number each, headed by their names.
    auto alarm = std::dynamic_pointer_cast<XcbjViewController>(tapRow(1, 0));
    ASSERT_NE(alarm, nullptr);
    TableView *table = alarm->tableView();
    ASSERT_TRUE(waitUntil([&] { return table->isVisible(); }));
    ASSERT_EQ(table->numberOfSections(), 2);
    const QStringList names = {u"事故报警"_s, u"高速公路报警"_s};
    const QStringList numbers = {u"122"_s, u"12122"_s};
    for (int section = 0; section < 2; ++section) {
        EXPECT_EQ(table->dataSource()->titleForHeaderInSection(table, section), names[section]);
        EXPECT_EQ(table->numberOfRowsInSection(section), 1);
        TableViewCell *cell = cellAt(table, section, 0);
        ASSERT_NE(cell, nullptr);
        EXPECT_EQ(cell->contentView()->findChild<Label *>(u"number"_s)->text(), QStringLiteral("电话号码：") + numbers[section]);
        EXPECT_EQ(cell->accessoryType(), TableViewCell::AccessoryType::None);
        EXPECT_TRUE(madeByRegisteredClass(table, cell));
    }

    // Handed lists changed after loading do not change what is shown or dialled.
    alarm->setPhoneNum({u"110"_s});
    // Retried until the tap lands, since the list may still be sliding in.
    ASSERT_TRUE(waitUntil([&] { return TableDriver().tapRow(table, IndexPath{1, 0}); }));
    ASSERT_TRUE(TableDriver().tapRow(table, IndexPath{0, 0}));
    EXPECT_EQ(Application::openedUrls(), QStringList({u"tel://12122"_s, u"tel://122"_s}));
}

TEST_F(SgclViewControllerTest, TheRoadRescueListHasOneEntry)
{
    // The rescue row's screen has one section headed by the rescue name and holding its one
    // number, which a tap dials.
    auto rescue = std::dynamic_pointer_cast<XcbjViewController>(tapRow(0, 0));
    ASSERT_NE(rescue, nullptr);
    TableView *table = rescue->tableView();
    ASSERT_TRUE(waitUntil([&] { return table->isVisible(); }));
    ASSERT_EQ(table->numberOfSections(), 1);
    EXPECT_EQ(table->dataSource()->titleForHeaderInSection(table, 0), QStringLiteral("爱车俱乐部道路救援"));
    TableViewCell *cell = cellAt(table, 0, 0);
    ASSERT_NE(cell, nullptr);
    EXPECT_EQ(cell->contentView()->findChild<Label *>(u"number"_s)->text(), QStringLiteral("电话号码：4008215299"));
    ASSERT_TRUE(waitUntil([&] { return TableDriver().tapRow(table, IndexPath{0, 0}); }));
    EXPECT_EQ(Application::openedUrls(), QStringList({u"tel://4008215299"_s}));
}

}
