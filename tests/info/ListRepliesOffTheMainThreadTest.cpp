// Replies of 100,000 entries on the information lists with one row per entry: the reply is read,
// and its rows made, away from the main thread, so showing it costs the main thread little
// whatever its length.
#include "info/accident/TjzrViewController.h"
#include "info/convenience/FindBusViewController.h"
#include "info/office/BsznDetailViewController.h"
#include "info/office/BsznViewController.h"
#include "info/office/JgbmViewController.h"
#include "info/restrictions/XxcxViewController.h"
#include "platform/lists/TableView.h"
#include "platform/lists/TableViewCell.h"
#include "platform/network/ReplyLimits.h"
#include "platform/views/Label.h"
#include "support/HugeListBodies.h"
#include "support/MainThreadCost.h"
#include "support/TableOf.h"
#include "support/ScreenFixture.h"
#include "support/UiDriver.h"
#include "support/WaitUntil.h"

#include <cstdio>
#include <functional>
#include <gtest/gtest.h>

namespace {

using HugeListBodies::kEntries;
using HugeListBodies::kShownDeadlineMs;

// Reading such a reply on the main thread costs it seconds with the sanitizers; taking the rows
// that were made elsewhere, a small part of that.
constexpr qint64 kLongestStallMs = 800;

struct HugeList
{
    const char *name;
    const char *what;
    QByteArray (*body)(int entries);
    std::function<std::shared_ptr<Screen>()> make;
    std::function<TableView *(Screen *)> table;
    // The text of the last row: the reply's last entry, or its first on a list shown last first.
    QString lastRow;
};

class ListRepliesOffTheMainThreadTest : public ScreenFixture, public ::testing::WithParamInterface<HugeList>
{
protected:
    void releaseScreens() override { screen.reset(); }

    std::shared_ptr<Screen> screen;
};

} // namespace

TEST_P(ListRepliesOffTheMainThreadTest, AHundredThousandRowsCostTheMainThreadLittle)
{
    const HugeList &list = GetParam();
    const QByteArray body = list.body(kEntries);
    ASSERT_LT(body.size(), ReplyLimits::MaximumBodyBytes);
    service().setFallback([body](const StandinRequest &) { return StandinReply::json(body); });
    MainThreadCost cost;
    screen = push(list.make());
    TableView *table = list.table(screen.get());
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(waitUntil([&] { return table->numberOfRowsInSection(0) == kEntries || UiDriver::visibleAlert(); },
                          kShownDeadlineMs));
    ASSERT_EQ(UiDriver::visibleAlert(), nullptr);
    spinEventLoop();
    std::printf("[   COST   ] %s: %s\n", list.what, qPrintable(cost.summary()));
    EXPECT_LT(cost.longestStallMs(), kLongestStallMs) << cost.summary().toStdString();

    table->setContentOffset(QPointF(0, table->rectForRowAtIndexPath(IndexPath{0, kEntries - 1}).top()));
    ASSERT_TRUE(waitUntil([&] { return table->cellForRowAtIndexPath(IndexPath{0, kEntries - 1}) != nullptr; }));
    EXPECT_EQ(table->cellForRowAtIndexPath(IndexPath{0, kEntries - 1})->textLabel()->text(), list.lastRow);
}

INSTANTIATE_TEST_SUITE_P(
    Lists, ListRepliesOffTheMainThreadTest,
    ::testing::Values(
        HugeList{"VehicleTypes", "vehicle types", &HugeListBodies::vehicleTypes,
                 [] { return std::make_shared<XxcxViewController>(); }, tableOf(&XxcxViewController::xxcxTableView),
                 QStringLiteral("货车%1\n7:00至20:00禁止通行%1").arg(kEntries)},
        HugeList{"GuideCategories", "the guide's categories", &HugeListBodies::guideCategories,
                 [] { return std::make_shared<BsznViewController>(); }, tableOf(&BsznViewController::mainMenu),
                 QStringLiteral("类别%1").arg(kEntries)},
        HugeList{"GuideArticles", "the guide's articles", &HugeListBodies::guideArticles,
                 [] {
                     auto articles = std::make_shared<BsznDetailViewController>();
                     articles->setCatid(QStringLiteral("52"));
                     return articles;
                 },
                 tableOf(&BsznDetailViewController::mainMenu),
                 QStringLiteral("文章%1\n2014-05-01\n所需材料").arg(kEntries)},
        HugeList{"LiabilityDiagrams", "the liability diagrams", &HugeListBodies::pictureTitles,
                 [] { return std::make_shared<TjzrViewController>(); }, tableOf(&TjzrViewController::tjzrTableView),
                 QStringLiteral("追尾事故%1").arg(kEntries)},
        HugeList{"PoliceDirectory", "the police directory", &HugeListBodies::policeOffices,
                 [] { return std::make_shared<JgbmViewController>(); }, tableOf(&JgbmViewController::jgbmTableView),
                 QStringLiteral("名称：交警大队%1\n值班电话：0311-1234567\n地址：建设路%1号\n").arg(kEntries)},
        // Collected by the URL connection on the main thread, read away from it.
        HugeList{"BusGroups", "the airport bus groups", &HugeListBodies::busGroups,
                 [] { return std::make_shared<FindBusViewController>(); }, tableOf(&FindBusViewController::mainMenu),
                 QStringLiteral("线路1")}),
    [](const ::testing::TestParamInfo<HugeList> &param) { return std::string(param.param.name); });
