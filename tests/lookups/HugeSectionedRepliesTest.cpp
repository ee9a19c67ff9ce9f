// A reply of 100,000 entries on the lookups' sectioned lists (one titled section per entry): the
// window keeps answering and the list costs memory for its data, not a view per section.
#include "lookups/LookupScreenFixture.h"

#include "lookups/vehicle/JdccxDetailViewController.h"
#include "lookups/violation/WfjfcxDetailViewController.h"
#include "platform/views/AlertView.h"
#include "platform/views/Label.h"
#include "platform/network/ReplyLimits.h"
#include "platform/lists/TableView.h"
#include "support/HugeListBodies.h"
#include "support/MainThreadCost.h"
#include "support/SectionTitles.h"
#include "support/UiDriver.h"
#include "support/WaitUntil.h"

#include <cstdio>
#include <gtest/gtest.h>

namespace {

using namespace HugeListBodies;

constexpr qint64 kLongestStallMs = 3000;
constexpr qint64 kMemoryGrowthMegabytes = 200;

class HugeSectionedRepliesTest : public LookupScreenFixture
{
protected:
    void releaseScreens() override { screen.reset(); }

    // Waits for the reply's sections, then checks what showing them cost and that the last one
    // can be scrolled to and shows its title.
    // The reply as the service sends it: within what the client accepts, so that it is shown.
    static StandinReply whole(const QByteArray &body)
    {
        EXPECT_LT(body.size(), ReplyLimits::MaximumBodyBytes);
        return StandinReply::json(body);
    }

    void expectShownCheaply(TableView *table, int sections, const QString &lastTitle, const MainThreadCost &cost)
    {
        ASSERT_TRUE(waitUntil([&] { return table->numberOfSections() == sections || UiDriver::visibleAlert(); },
                              kShownDeadlineMs));
        ASSERT_EQ(UiDriver::visibleAlert(), nullptr);
        spinEventLoop();
        std::printf("[   COST   ] %s\n", qPrintable(cost.summary()));
        EXPECT_LT(cost.longestStallMs(), kLongestStallMs) << cost.summary().toStdString();
        EXPECT_LT(cost.peakGrowthMegabytes(), kMemoryGrowthMegabytes) << cost.summary().toStdString();
        EXPECT_LT(sectionTitleViewCount(table), 30) << "a view for every section title, seen or not";

        table->setContentOffset(QPointF(0, table->rectForRowAtIndexPath(IndexPath{sections - 1, 0}).top()
                                               - table->contentInset().top()));
        spinEventLoop();
        EXPECT_TRUE(shownSectionTitles(table).contains(lastTitle)) << shownSectionTitles(table).join(u'|').toStdString();
        EXPECT_LT(sectionTitleViewCount(table), 30);
    }


    std::shared_ptr<Screen> screen;
};

} // namespace

TEST_F(HugeSectionedRepliesTest, AHundredThousandViolationsOfTheVehicleQuery)
{
    api->reply(QStringLiteral("/phone/vemo/srhJdc"), whole(violations(kEntries)));
    MainThreadCost cost;
    auto result = std::make_shared<JdccxDetailViewController>();
    result->setJdccxDetail({QStringLiteral("冀"), QStringLiteral("A"), QStringLiteral("12345"),
                            QStringLiteral("小型汽车"), QStringLiteral("3456")});
    screen = result;
    open(result, QStringLiteral("机动车查询"));
    expectShownCheaply(result->jdccxTableView(), 5 + kEntries, QStringLiteral("序号:%1").arg(kEntries), cost);
}

TEST_F(HugeSectionedRepliesTest, AHundredThousandViolationCodes)
{
    service().reply(QStringLiteral("/phone/vemo/getWfdm"), whole(violationCodes(kEntries)));
    MainThreadCost cost;
    auto result = std::make_shared<WfjfcxDetailViewController>();
    result->setSearchKey(QStringLiteral("闯红灯"));
    screen = result;
    open(result, QStringLiteral("违法计分查询"));
    expectShownCheaply(result->wfjfcxDetailTableView(), kEntries, QStringLiteral("违法代码：%1").arg(10000 + kEntries),
                       cost);
}
