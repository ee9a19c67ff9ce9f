// Replies of 100,000 entries on the information lists with one section per entry: the airport bus
// lines (titled sections) and the road conditions. The window keeps answering, memory goes to the
// data and not to a view per section, and the road conditions still log every entry.
#include "common/ui/PushWithEmptyBackTitle.h"
#include "info/convenience/FindBusDetailViewController.h"
#include "info/roads/SslkCustomCell.h"
#include "info/roads/SslkTableViewController.h"
#include "platform/network/HttpClient.h"
#include "platform/views/AlertView.h"
#include "platform/views/Label.h"
#include "platform/core/SystemLog.h"
#include "platform/network/ReplyLimits.h"
#include "platform/lists/TableView.h"
#include "support/HugeListBodies.h"
#include "support/MainThreadCost.h"
#include "support/SectionTitles.h"
#include "support/ScreenFixture.h"
#include "support/UiDriver.h"
#include "support/WaitUntil.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace {

using namespace HugeListBodies;

constexpr qint64 kLongestStallMs = 3000;
constexpr qint64 kMemoryGrowthMegabytes = 200;

class HugeRepliesTest : public ScreenFixture
{
protected:
    void releaseScreens() override { screen.reset(); }

    // The reply as the service sends it: within what the client accepts, so that it is shown.
    StandinReply whole(const QByteArray &body)
    {
        EXPECT_LT(body.size(), ReplyLimits::MaximumBodyBytes);
        return StandinReply::json(body);
    }

    // Waits until the table holds the reply's sections, or a failure alert shows.
    static void waitForSections(TableView *table, int sections)
    {
        ASSERT_TRUE(waitUntil([&] { return table->numberOfSections() == sections || UiDriver::visibleAlert(); },
                              kShownDeadlineMs));
        ASSERT_EQ(UiDriver::visibleAlert(), nullptr);
        spinEventLoop();
    }

    void open(const std::shared_ptr<Screen> &opened, const QString &title)
    {
        screen = opened;
        screen->setTitle(title);
        pushWithEmptyBackTitle(root.get(), screen);
        ASSERT_TRUE(waitUntil([&] { return UiDriver::topScreen() == screen; }));
    }

    static void expectCheap(const MainThreadCost &cost)
    {
        std::printf("[   COST   ] %s\n", qPrintable(cost.summary()));
        EXPECT_LT(cost.longestStallMs(), kLongestStallMs) << cost.summary().toStdString();
        EXPECT_LT(cost.peakGrowthMegabytes(), kMemoryGrowthMegabytes) << cost.summary().toStdString();
    }

    static void scrollTo(TableView *table, const IndexPath &row)
    {
        table->setContentOffset(QPointF(0, table->rectForRowAtIndexPath(row).top() - table->contentInset().top()));
        spinEventLoop();
    }


    std::shared_ptr<Screen> screen;
};

} // namespace

TEST_F(HugeRepliesTest, AHundredThousandAirportBusLines)
{
    service().reply(QStringLiteral("/phone/vemo_service/jcbs"), whole(busLines(kEntries)));
    MainThreadCost cost;
    auto lines = std::make_shared<FindBusDetailViewController>();
    lines->setTypeids(QStringLiteral("11"));
    open(lines, QStringLiteral("机场大巴"));
    TableView *table = lines->mainMenu();
    waitForSections(table, kEntries);
    expectCheap(cost);
    EXPECT_LT(sectionTitleViewCount(table), 30) << "a view for every section title, seen or not";

    scrollTo(table, IndexPath{kEntries - 1, 0});
    EXPECT_TRUE(shownSectionTitles(table).contains(QStringLiteral("大巴%1线").arg(kEntries)))
        << shownSectionTitles(table).join(u'|').toStdString();
    EXPECT_LT(sectionTitleViewCount(table), 30);
}

TEST_F(HugeRepliesTest, AHundredThousandRoadReportsAreShownAndLoggedWithoutHoldingTheWindow)
{
    service().setFallback([](const StandinRequest &) { return StandinReply::json(R"({"status":0})"); });
    service().reply(QStringLiteral("/phone/vemo/sslk?city=3364"), whole(roadReports(kEntries)));
    SystemLog::Capture log;
    MainThreadCost cost;
    auto reports = std::make_shared<SslkTableViewController>();
    open(reports, QStringLiteral("高速实时路况"));
    TableView *table = reports->tableView();
    waitForSections(table, kEntries);
    expectCheap(cost);

    // Each report's type, then its id, in reply order.
    QStringList logged = log.lines();
    const qsizetype first = logged.indexOf(QString::number(kEntries)) - 1;
    ASSERT_GE(first, 0);
    logged = logged.mid(first, 2 * kEntries);
    ASSERT_EQ(logged.size(), 2 * kEntries);
    EXPECT_EQ(logged.mid(0, 4), (QStringList{QString::number(kEntries % 3), QString::number(kEntries),
                                             QString::number((kEntries - 1) % 3), QString::number(kEntries - 1)}));
    EXPECT_EQ(logged.mid(2 * kEntries - 2), (QStringList{QStringLiteral("1"), QStringLiteral("1")}));

    // The last report, scrolled to, shows its time and text.
    scrollTo(table, IndexPath{kEntries - 1, 0});
    auto *last = qobject_cast<SslkCustomCell *>(table->cellForRowAtIndexPath(IndexPath{kEntries - 1, 0}));
    ASSERT_NE(last, nullptr);
    EXPECT_EQ(last->titleDate->text(), QStringLiteral("11-05 08:01"));
    EXPECT_EQ(last->detailLabel->text(), QStringLiteral("路况1"));
}
