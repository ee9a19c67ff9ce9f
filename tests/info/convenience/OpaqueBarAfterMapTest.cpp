/*
 * Checks that list screens keep their geometry in the window whether the navigation bar is
 * translucent, or opaque after the map screen has been opened once. The fixture records the launch
 * screen size, answers any unregistered request with status 0, and gives the travel list a 20-item
 * page. Each test measures first under the translucent bar, then opens the map through the
 * convenience menu and measures again. Positions are mapped into window coordinates and compared
 * against the navigation stack's page area, so the same checks apply under both bars.
 */
#include "info/travel/CxckTableViewController.h"
#include "info/convenience/RootViewController.h"
#include "info/accident/SgclViewController.h"
#include "info/accident/TjzrDetailViewController.h"

#include "common/ui/PushWithEmptyBackTitle.h"
#include "common/ui/LaunchScreenSize.h"
#include "platform/navigation/BarButtonItem.h"
#include "platform/views/ImageView.h"
#include "platform/views/Label.h"
#include "platform/navigation/NavigationBar.h"
#include "platform/navigation/NavigationController.h"
#include "platform/navigation/NavigationItem.h"
#include "platform/lists/TableView.h"
#include "platform/lists/TableViewCell.h"
#include "platform/navigation/Window.h"
#include "support/ScreenFixture.h"
#include "support/TableViewTestAccess.h"
#include "support/UiDriver.h"
#include "support/WaitUntil.h"

#include <QJsonArray>
#include <QJsonDocument>
#include <QJsonObject>
#include <gtest/gtest.h>

using namespace Qt::StringLiterals;

namespace {

// Builds a compact JSON page of count news items with ids from count down to 1, each with a
// numbered title and description. For example, travelPage(20) gives ids 20 to 1, matching the 20
// rows the list is expected to show.
QByteArray travelPage(int count)
{
    QJsonArray news;
    for (int id = count; id > 0; --id) {
        news.append(QJsonObject{{u"id"_s, id},
                                {u"title"_s, QStringLiteral("标题%1").arg(id)},
                                {u"inputtime"_s, QStringLiteral("2014-05-01")},
                                {u"desc"_s, QStringLiteral("描述%1").arg(id)}});
    }
    return QJsonDocument(QJsonObject{{u"status"_s, 1}, {u"news"_s, news}}).toJson(QJsonDocument::Compact);
}

// A list screen and its city panel, seen before the map has been opened (the bar translucent)
// and after (the map leaves the bar opaque for good).
class OpaqueBarAfterMapTest : public ScreenFixture
{
protected:
    void SetUp() override
    {
        ScreenFixture::SetUp();
        // As launch records them; the accident menu sizes its view by them.
        LaunchScreenSize::record();
        // Any request without a reply of its own gets a status 0 answer, so no screen opened along
        // the way is left waiting.
        service().setFallback([](const StandinRequest &) { return StandinReply::json(R"({"status":0})"); });
        // The travel list's first page, whose twenty items are the 20 rows openTravelReference
        // waits for.
        service().reply(QStringLiteral("/phone/vemo/content?catid=65&city=130"), 200, travelPage(20));
    }

    // Drops the fixture's own reference to the list screen.
    void releaseScreens() override { list.reset(); }

    // Through the convenience menu, as a user does, and back to the root.
    void openTheMapOnce()
    {
        // The menu is made locally, so popping to the root lets it go; the opaque bar it leaves
        // behind is checked by the callers.
        auto menu = std::make_shared<RootViewController>();
        menu->setTitle(QStringLiteral("便民服务"));
        pushWithEmptyBackTitle(root.get(), menu);
        ASSERT_TRUE(waitUntil([&] { return UiDriver::topScreen() == menu; }));
        // Row 0 of the convenience menu opens the map, recognised by its title.
        TableViewTestAccess::tapRow(menu->tableView(), IndexPath{0, 0});
        ASSERT_TRUE(waitUntil([] { return UiDriver::topTitle() == QStringLiteral("地图检索"); }));
        host->navigation()->popToRootViewController(false);
        ASSERT_TRUE(waitUntil([&] { return UiDriver::topScreen() == root; }));
    }

    void openTravelReference()
    {
        list = std::make_shared<CxckTableViewController>();
        list->setTitle(QStringLiteral("出行参考"));
        pushWithEmptyBackTitle(root.get(), list);
        // Waits for the list on top with all twenty rows and no refresh running, so nothing is
        // measured mid-load.
        ASSERT_TRUE(waitUntil([&] { return UiDriver::topScreen() == list && rows() == 20 && !list->isRefreshing(); }));
    }

    void closeTravelReference()
    {
        host->navigation()->popToRootViewController(false);
        ASSERT_TRUE(waitUntil([&] { return UiDriver::topScreen() == root; }));
        // Also drops the test's reference, so the next open makes a new screen.
        list.reset();
    }

    int rows() const { return list->tableView()->numberOfRowsInSection(0); }

    QRect inWindow(QWidget *widget) const
    {
        // Maps the widget's origin into window coordinates and keeps its size.
        return QRect(widget->mapTo(host->window(), QPoint(0, 0)), widget->size());
    }

    // The part of the window where a screen's view shows: the navigation stack's page area.
    QRect pageArea() const { return inWindow(host->window()->findChild<QWidget *>(QStringLiteral("navigationPages"))); }

    // As far as a finger can scroll the list.
    void scrollToTheEnd()
    {
        TableView *table = list->tableView();
        // Jumps far past the end, then settles at the resting offset the table would come back to.
        // Reaching the end may load more rows and move the end, so after that load the jump and
        // settle are repeated.
        table->setContentOffset(QPointF(0, 1e6));
        table->setContentOffset(table->restingContentOffset());
        ASSERT_TRUE(waitUntil([&] { return !list->isLoadingMore(); }));
        table->setContentOffset(QPointF(0, 1e6));
        table->setContentOffset(table->restingContentOffset());
    }

    // Where a user sees the list and its city panel, in the window.
    void expectTheListWhole(const char *bar)
    {
        SCOPED_TRACE(bar);
        TableView *table = list->tableView();
        EXPECT_EQ(inWindow(table).top(), NavigationBar::Height + 1) << "the list starts right under the bar";

        scrollToTheEnd();
        // rows() is read after scrolling because loading more may have added rows.
        TableViewCell *last = table->cellForRowAtIndexPath(IndexPath{0, rows() - 1});
        ASSERT_NE(last, nullptr) << "the last row can be scrolled into view";
        // The whole last row must fit in the page area and must not start above the bar's bottom.
        EXPECT_TRUE(pageArea().contains(inWindow(last))) << inWindow(last).y() << "+" << last->height();
        EXPECT_GE(inWindow(last).top(), NavigationBar::Height);

        // The right bar button is triggered twice: the first shows the city panel, the second at
        // the end hides it again.
        list->navigationItem()->rightBarButtonItem()->trigger();
        auto *backdrop = list->view()->findChild<ImageView *>(QStringLiteral("_clearImg"));
        ASSERT_NE(backdrop, nullptr);
        ASSERT_TRUE(backdrop->isVisible());
        // A fixed rectangle in window coordinates, so the panel must not shift when the bar turns
        // opaque.
        EXPECT_EQ(inWindow(backdrop), QRect(0, NavigationBar::Height, 320, 504))
            << "the panel covers the list under the bar";
        auto *firstCity = list->view()->findChild<QWidget *>(QStringLiteral("sjzSelect"));
        ASSERT_NE(firstCity, nullptr);
        EXPECT_EQ(inWindow(firstCity).top(), NavigationBar::Height);
        list->navigationItem()->rightBarButtonItem()->trigger();
    }

    std::shared_ptr<CxckTableViewController> list;
};

TEST_F(OpaqueBarAfterMapTest, AListKeepsItsRowsAndItsCityPanelUnderEitherBar)
{
    // The expected rectangles assume a 568-pixel-high window.
    ASSERT_EQ(host->window()->height(), 568);
    openTravelReference();
    expectTheListWhole("translucent bar");
    closeTravelReference();

    openTheMapOnce();
    // Opening the map has left the bar opaque; the same checks must still pass.
    ASSERT_FALSE(host->navigation()->navigationBar()->isTranslucent());
    openTravelReference();
    expectTheListWhole("opaque bar, after the map");
}

// The accident menu sizes its own view to the screen as it appears; the stack still lays it out
// below an opaque bar, and its last row can be scrolled fully into view.
TEST_F(OpaqueBarAfterMapTest, TheAccidentMenusLastRowCanBeScrolledIntoViewUnderEitherBar)
{
    // The same last-row check for the accident menu, run before and after the map has been opened.
    for (const bool afterMap : {false, true}) {
        SCOPED_TRACE(afterMap ? "opaque bar, after the map" : "translucent bar");
        if (afterMap)
            openTheMapOnce();
        auto menu = std::make_shared<SgclViewController>();
        menu->setTitle(QStringLiteral("事故处理"));
        pushWithEmptyBackTitle(root.get(), menu);
        ASSERT_TRUE(waitUntil([&] { return UiDriver::topScreen() == menu; }));
        // The view that sizes itself must still match the page area the stack gives it.
        EXPECT_EQ(inWindow(menu->view()), pageArea());

        TableView *table = menu->tableView();
        const int section = table->numberOfSections() - 1;
        // Guards against an empty table, where the last section index would be -1.
        ASSERT_GE(section, 0);
        const IndexPath last{section, table->numberOfRowsInSection(section) - 1};
        table->setContentOffset(QPointF(0, 1e6));
        table->setContentOffset(table->restingContentOffset());
        TableViewCell *cell = table->cellForRowAtIndexPath(last);
        ASSERT_NE(cell, nullptr);
        EXPECT_TRUE(pageArea().contains(inWindow(cell))) << inWindow(cell).y() << "+" << cell->height();
        EXPECT_GE(inWindow(cell).top(), NavigationBar::Height);

        host->navigation()->popToRootViewController(false);
        ASSERT_TRUE(waitUntil([&] { return UiDriver::topScreen() == root; }));
    }
}

// The liability diagram's title, picture and explanation keep their places in the window, the
// explanation down to the window's bottom, under either bar.
TEST_F(OpaqueBarAfterMapTest, TheLiabilityDiagramKeepsItsPartsInPlaceUnderEitherBar)
{
    // Frames measured under the translucent bar; the opaque pass must reproduce them exactly.
    QList<QRect> translucentFrames;
    for (const bool afterMap : {false, true}) {
        SCOPED_TRACE(afterMap ? "opaque bar, after the map" : "translucent bar");
        if (afterMap)
            openTheMapOnce();
        auto detail = std::make_shared<TjzrDetailViewController>();
        // The same row is set in both passes so their frames can be compared.
        detail->setRow(1);
        detail->setTitle(QStringLiteral("图解责任"));
        pushWithEmptyBackTitle(root.get(), detail);
        ASSERT_TRUE(waitUntil([&] { return UiDriver::topScreen() == detail; }));
        const QList<QRect> frames{inWindow(detail->titleLabel()), inWindow(detail->detailImage()),
                                  inWindow(detail->detailLabel())};
        for (const QRect &frame : frames)
            EXPECT_TRUE(pageArea().contains(frame)) << frame.y() << "+" << frame.height();
        if (afterMap) {
            EXPECT_EQ(frames, translucentFrames);
        } else {
            translucentFrames = frames;
        }
        // Returns through the bar's back button so the next pass starts at the root.
        ASSERT_TRUE(UiDriver::tapBack());
        ASSERT_TRUE(waitUntil([&] { return UiDriver::topScreen() == root; }));
    }
}

} // namespace
