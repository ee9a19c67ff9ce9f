// What a reply of 100,000 entries costs the main thread on each list that shows one: the most
// processor time the main thread spent without turning its event loop, from the screen's opening
// until the list holds every entry. A measurement, not a check: build in Release and run it by hand
// with --gtest_also_run_disabled_tests --gtest_filter='*HugeReplyCost*'.
#include "common/ui/LaunchScreenSize.h"
#include "common/ui/PushWithEmptyBackTitle.h"
#include "info/accident/TjzrViewController.h"
#include "info/convenience/FindBusViewController.h"
#include "info/office/BsznDetailViewController.h"
#include "info/office/BsznViewController.h"
#include "info/office/JgbmViewController.h"
#include "info/restrictions/XxcxViewController.h"
#include "info/roads/SslkTableViewController.h"
#include "lookups/police/WhflyViewController.h"
#include "lookups/police/YhflyViewController.h"
#include "lookups/vehicle/JdccxDetailViewController.h"
#include "lookups/violation/WfjfcxDetailViewController.h"
#include "platform/lists/TableView.h"
#include "platform/navigation/PhoneDisplay.h"
#include "platform/navigation/Screen.h"
#include "support/HugeListBodies.h"
#include "support/MainThreadCost.h"
#include "support/TableOf.h"
#include "support/ServiceFixture.h"
#include "support/UiDriver.h"
#include "support/WaitUntil.h"
#include "support/WindowHost.h"

#include <QElapsedTimer>
#include <algorithm>
#include <cstdio>
#include <functional>
#include <gtest/gtest.h>
#include <vector>

namespace {

using HugeListBodies::kEntries;
// With three rounds the sorted stalls give the minimum at index 0, the median at index 1 and the
// maximum at index 2.
constexpr int kRounds = 3;

// One list case: the body to serve, how to build and reach the screen, and when its table counts
// as holding every entry.
struct HugeList
{
    // The label printed in the cost line.
    const char *what;
    // The reply of every request but the ones to the other host.
    QByteArray body;
    // The screen, set up to ask for its list.
    std::function<std::shared_ptr<Screen>()> make;
    // Picks the table view out of the screen that make returned.
    std::function<TableView *(Screen *)> table;
    // The list holds the reply: rows of the first section, or sections.
    std::function<bool(TableView *)> shown;
    bool fromApiHost = false;
};

// Needs at least one section before it asks for the row count of section 0, and then matches
// exactly that count.
std::function<bool(TableView *)> rows(int count)
{
    return [count](TableView *table) { return table->numberOfSections() > 0 && table->numberOfRowsInSection(0) == count; };
}

// Matches the number of sections exactly, with no check of their rows.
std::function<bool(TableView *)> sections(int count)
{
    return [count](TableView *table) { return table->numberOfSections() == count; };
}

class HugeReplyCost : public ServiceFixture
{
protected:
    // The longest main-thread stall of one opening, in milliseconds of its processor time.
    qint64 measureOnce(const HugeList &list)
    {
        // Each round gets its own root and window host, so rounds share no screen state.
        auto root = std::make_shared<Screen>();
        auto host = std::make_unique<WindowHost>(root);
        waitUntilSettled();
        std::shared_ptr<Screen> screen;
        // Stays at -1 when an alert appeared or the 120 s wait ran out, so such a round sorts
        // first and shows as the minimum.
        qint64 stall = -1;
        {
            // Scoped to the opening only, so dismissing alerts and tearing down the screen fall
            // outside the measurement.
            MainThreadCost cost;
            QElapsedTimer wall;
            wall.start();
            screen = list.make();
            pushWithEmptyBackTitle(root.get(), screen);
            const bool shown = waitUntil(
                [&] { return UiDriver::visibleAlert() || (screen->isViewLoaded() && list.shown(list.table(screen.get()))); },
                120000);
            // A visible alert means the list never showed its entries, so the stall is not taken
            // even if waitUntil returned true.
            if (shown && !UiDriver::visibleAlert())
                stall = cost.longestStallMs();
            std::printf("COST |   %s, %lld ms on the wall\n", qPrintable(cost.summary()),
                        static_cast<long long>(wall.elapsed()));
        }
        while (UiDriver::visibleAlert())
            UiDriver::tapAlertButton(0);
        // The screen is released before its host, then the loop is allowed to settle before the
        // next round.
        screen.reset();
        host.reset();
        waitUntilSettled();
        return stall;
    }

    void measure(const HugeList &list)
    {
        StandinService *api = startApiService();
        // As launch records them.
        LaunchScreenSize::record();
        StandinService &to = list.fromApiHost ? *api : service();
        const QByteArray body = list.body;
        // Every request on that host gets the same body; the body is captured as a copy, so the
        // fallback does not depend on the list object.
        to.setFallback([body](const StandinRequest &) { return StandinReply::json(body); });
        std::vector<qint64> stalls;
        for (int round = 0; round < kRounds; ++round)
            stalls.push_back(measureOnce(list));
        // For example, stalls of 40, 35 and 90 ms sort to 35, 40 and 90, which print as min 35,
        // median 40 and max 90.
        std::sort(stalls.begin(), stalls.end());
        std::printf("COST | %-40s | longest main-thread stall (CPU) min %5lld ms, median %5lld ms, max %5lld ms\n",
                    list.what, static_cast<long long>(stalls.front()), static_cast<long long>(stalls[kRounds / 2]),
                    static_cast<long long>(stalls.back()));
        std::fflush(stdout);
        // Removing the fallback and the request log leaves the service clean for the next list.
        to.setFallback({});
        to.clearRequests();
    }
};

} // namespace

TEST_F(HugeReplyCost, DISABLED_AHundredThousandEntriesOnEachList)
{
    using namespace HugeListBodies;
    // Each case expects exactly kEntries rows or sections once the reply has been shown.
    const std::vector<HugeList> lists = {
        {"vehicle types", vehicleTypes(kEntries), [] { return std::make_shared<XxcxViewController>(); },
         tableOf(&XxcxViewController::xxcxTableView), rows(kEntries)},
        {"the guide's categories", guideCategories(kEntries), [] { return std::make_shared<BsznViewController>(); },
         tableOf(&BsznViewController::mainMenu), rows(kEntries)},
        {"the guide list", guideArticles(kEntries),
         [] {
             auto articles = std::make_shared<BsznDetailViewController>();
             articles->setCatid(QStringLiteral("52"));
             return articles;
         },
         tableOf(&BsznDetailViewController::mainMenu), rows(kEntries)},
        {"answered messages", answers(kEntries),
         [] {
             auto answered = std::make_shared<YhflyViewController>();
             answered->setPhoneNum(QStringLiteral("13800000000"));
             return answered;
         },
         tableOf(&YhflyViewController::lyTableView), rows(kEntries)},
        {"unanswered messages", questions(kEntries),
         [] {
             auto asked = std::make_shared<WhflyViewController>();
             asked->setPhoneNum(QStringLiteral("13800000000"));
             return asked;
         },
         tableOf(&WhflyViewController::lyTableView), rows(kEntries)},
        {"the picture list", pictureTitles(kEntries), [] { return std::make_shared<TjzrViewController>(); },
         tableOf(&TjzrViewController::tableView), rows(kEntries)},
        {"the police directory", policeOffices(kEntries), [] { return std::make_shared<JgbmViewController>(); },
         tableOf(&JgbmViewController::jgbmTableView), rows(kEntries)},
        {"vehicle violations", violations(kEntries),
         [] {
             auto result = std::make_shared<JdccxDetailViewController>();
             result->setJdccxDetail({QStringLiteral("冀"), QStringLiteral("A"), QStringLiteral("12345"),
                                     QStringLiteral("小型汽车"), QStringLiteral("3456")});
             return result;
         },
         tableOf(&JdccxDetailViewController::jdccxTableView), sections(5 + kEntries), true},
        {"violation codes", violationCodes(kEntries),
         [] {
             auto result = std::make_shared<WfjfcxDetailViewController>();
             result->setSearchKey(QStringLiteral("闯红灯"));
             return result;
         },
         tableOf(&WfjfcxDetailViewController::wfjfcxDetailTableView), sections(kEntries)},
        {"road conditions", roadReports(kEntries), [] { return std::make_shared<SslkTableViewController>(); },
         tableOf(&SslkTableViewController::tableView), sections(kEntries)},
        {"airport bus groups", busGroups(kEntries), [] { return std::make_shared<FindBusViewController>(); },
         tableOf(&FindBusViewController::mainMenu), rows(kEntries)},
    };
    // The lists are measured one after another, each with its own three rounds.
    for (const HugeList &list : lists)
        measure(list);
}
