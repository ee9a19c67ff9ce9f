// Replies of 100,000 messages on the police-online lists: the reply is read, and its rows made,
// away from the main thread, so showing it costs the main thread little whatever its length.
#include "lookups/LookupScreenFixture.h"

#include "lookups/police/WhflyViewController.h"
#include "lookups/police/YhflyViewController.h"
#include "platform/lists/TableView.h"
#include "platform/network/ReplyLimits.h"
#include "support/HugeListBodies.h"
#include "support/MainThreadCost.h"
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

struct MessageList
{
    const char *name;
    QByteArray (*body)(int entries);
    std::function<std::shared_ptr<MessageListViewController>()> make;
    QString lastRow;
};

class HugeMessageListsTest : public LookupScreenFixture, public ::testing::WithParamInterface<MessageList>
{
protected:
    void releaseScreens() override { screen.reset(); }

    std::shared_ptr<MessageListViewController> screen;
};

} // namespace

TEST_P(HugeMessageListsTest, AHundredThousandMessagesCostTheMainThreadLittle)
{
    const QByteArray body = GetParam().body(kEntries);
    ASSERT_LT(body.size(), ReplyLimits::MaximumBodyBytes);
    service().setFallback([body](const StandinRequest &) { return StandinReply::json(body); });
    MainThreadCost cost;
    screen = GetParam().make();
    screen->setPhoneNum(QStringLiteral("13800000000"));
    open(screen, QString());
    TableView *table = screen->lyTableView();
    ASSERT_NE(table, nullptr);
    ASSERT_TRUE(waitUntil([&] { return table->numberOfRowsInSection(0) == kEntries || UiDriver::visibleAlert(); },
                          kShownDeadlineMs));
    ASSERT_EQ(UiDriver::visibleAlert(), nullptr);
    spinEventLoop();
    std::printf("[   COST   ] %s\n", qPrintable(cost.summary()));
    EXPECT_LT(cost.longestStallMs(), kLongestStallMs) << cost.summary().toStdString();
    EXPECT_EQ(rowText(table, 0, kEntries - 1), GetParam().lastRow);
    EXPECT_EQ(screen->whflyName.size(), kEntries);
}

INSTANTIATE_TEST_SUITE_P(
    PoliceOnline, HugeMessageListsTest,
    ::testing::Values(MessageList{"Answers", &HugeListBodies::answers,
                                  [] { return std::make_shared<YhflyViewController>(); },
                                  QStringLiteral("回复%1\n2014-05-01 08:00").arg(kEntries)},
                      MessageList{"Questions", &HugeListBodies::questions,
                                  [] { return std::make_shared<WhflyViewController>(); },
                                  QStringLiteral("问题%1\n2014-05-01 08:00").arg(kEntries)}),
    [](const ::testing::TestParamInfo<MessageList> &param) { return std::string(param.param.name); });
