/*
 * Tests the nearby place search over a place data set, and the parsing that builds that set.
 * Searches report through a delegate after the call returns, in the order they were made. ask()
 * installs a RecordingDelegate for a single search and waits for its first answer. Searches that
 * poiSearchNearBy refuses return false and must never answer; the tests prove this by waiting for
 * a later search that did answer.
 */
#include "support/WaitUntil.h"

#include "platform/map/MapView.h"
#include "platform/map/PlaceDataSet.h"
#include "platform/map/PlaceSearch.h"
#include "platform/map/PlaceSearchDelegate.h"
#include "platform/map/PlaceSearchResult.h"

#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <cmath>
#include <memory>
#include <optional>

namespace {

struct Answer
{
    int code = -1;
    PlaceSearchResult result;
};

class RecordingDelegate : public PlaceSearchDelegate
{
public:
    void onGetPoiResult(PlaceSearch *, const PlaceSearchResult &result, int errorCode) override
    {
        answers.append({errorCode, result});
    }
    QList<Answer> answers;
};

// Ten places a page within a 1000 m radius; the distance checks below hold the radius in metres.
NearbySearchOption nearby(const QString &keyword, int page, LocationCoordinate centre = MapView::DefaultCenter)
{
    NearbySearchOption option;
    option.keyword = keyword;
    option.pageIndex = page;
    option.pageCapacity = 10;
    option.location = centre;
    option.radius = 1000;
    return option;
}

// Searches and waits for the one answer.
std::optional<Answer> ask(PlaceSearch &search, const NearbySearchOption &option)
{
    RecordingDelegate delegate;
    search.setDelegate(&delegate);
    // Gives up when the search is refused or no answer arrives within waitUntil's time. The
    // delegate is cleared on both paths because it lives on this stack frame, and a later answer
    // must not reach it.
    if (!search.poiSearchNearBy(option) || !waitUntil([&] { return !delegate.answers.isEmpty(); })) {
        search.setDelegate(nullptr);
        return std::nullopt;
    }
    search.setDelegate(nullptr);
    return delegate.answers.first();
}

TEST(PlaceSearchTest, NearbySearchPagesTheMatchesNearestFirst)
{
    PlaceSearch search;
    const auto first = ask(search, nearby(QStringLiteral("餐厅"), 0));
    ASSERT_TRUE(first);
    EXPECT_EQ(first->code, PlaceSearch::NoError);
    EXPECT_EQ(first->result.places.size(), 10);
    // Fourteen matches at ten a page make two pages, so page 1 holds the remaining four.
    EXPECT_EQ(first->result.totalPlaceCount, 14);
    EXPECT_EQ(first->result.pageCount, 2);
    double last = 0;
    for (const Place &place : first->result.places) {
        const double distance = MapView::DefaultCenter.distanceInMetersTo(place.coordinate);
        EXPECT_LE(distance, 1000) << place.name.toStdString();
        // Distances never shrink along the page, and the second page's first place is no nearer
        // than the first page's last, so paging keeps one nearest-first order.
        EXPECT_GE(distance, last) << place.name.toStdString();
        EXPECT_TRUE(place.name.contains(QStringLiteral("餐")) || place.keywords.contains(QStringLiteral("餐厅")));
        last = distance;
    }

    const auto second = ask(search, nearby(QStringLiteral("餐厅"), 1));
    ASSERT_TRUE(second);
    EXPECT_EQ(second->code, PlaceSearch::NoError);
    EXPECT_EQ(second->result.places.size(), 4);
    EXPECT_GE(MapView::DefaultCenter.distanceInMetersTo(second->result.places.first().coordinate), last);

    // Past the last page there is no page to ask for: refused at once, as is any later page of a
    // keyword that matches nothing.
    RecordingDelegate delegate;
    search.setDelegate(&delegate);
    // Pages are numbered from 0, so with two pages index 2 lies past the end.
    EXPECT_FALSE(search.poiSearchNearBy(nearby(QStringLiteral("餐厅"), 2)));
    EXPECT_FALSE(search.poiSearchNearBy(nearby(QStringLiteral("游乐场"), 1)));
    // Refused calls must not answer later either, so the delegate is still empty once events
    // settle.
    ASSERT_TRUE(waitUntilSettled());
    EXPECT_TRUE(delegate.answers.isEmpty());
    search.setDelegate(nullptr);
}

TEST(PlaceSearchTest, CodesForNoMatchAndForNoStartPoint)
{
    struct Case
    {
        const char *what;
        NearbySearchOption option;
        int code;
    };
    // A latitude of NaN or 95 lies outside the valid range and gives AmbiguousStartPoint rather
    // than NotFound; only failing codes must come with no places.
    const Case cases[] = {
        {"nothing at latitude 0, longitude 0", nearby(QStringLiteral("餐厅"), 0, {0, 0}), PlaceSearch::NotFound},
        {"a keyword nothing has", nearby(QStringLiteral("游乐场"), 0), PlaceSearch::NotFound},
        {"the name's own words", nearby(QStringLiteral("燕赵"), 0), PlaceSearch::NoError},
        {"no place on earth", nearby(QStringLiteral("餐厅"), 0, {std::nan(""), 0}), PlaceSearch::AmbiguousStartPoint},
        {"beyond the poles", nearby(QStringLiteral("餐厅"), 0, {95, 0}), PlaceSearch::AmbiguousStartPoint},
    };
    PlaceSearch search;
    for (const Case &c : cases) {
        const auto answer = ask(search, c.option);
        ASSERT_TRUE(answer) << c.what;
        EXPECT_EQ(answer->code, c.code) << c.what;
        if (c.code != PlaceSearch::NoError) {
            EXPECT_TRUE(answer->result.places.isEmpty()) << c.what;
        }
    }
}

TEST(PlaceSearchTest, RefusesNonsenseAtOnceAndNeverAnswersIt)
{
    NearbySearchOption blank = nearby(QStringLiteral("  "), 0);
    NearbySearchOption negativePage = nearby(QStringLiteral("餐厅"), -1);
    NearbySearchOption noPage = nearby(QStringLiteral("餐厅"), 0);
    noPage.pageCapacity = 0;
    NearbySearchOption hugePage = nearby(QStringLiteral("餐厅"), 0);
    hugePage.pageCapacity = PlaceSearch::MaximumPageCapacity + 1;
    NearbySearchOption noRadius = nearby(QStringLiteral("餐厅"), 0);
    noRadius.radius = 0;

    PlaceSearch search;
    RecordingDelegate delegate;
    search.setDelegate(&delegate);
    // A blank keyword, a negative page, a zero or oversized page capacity and a zero radius are
    // each refused through the call's own return value.
    for (const NearbySearchOption &option : {blank, negativePage, noPage, hugePage, noRadius})
        EXPECT_FALSE(search.poiSearchNearBy(option));
    // Answers come in the order the searches were made: one made now has answered, so would they.
    PlaceSearch later;
    ASSERT_TRUE(ask(later, nearby(QStringLiteral("酒店"), 0)));
    EXPECT_TRUE(delegate.answers.isEmpty());
    search.setDelegate(nullptr);
}

TEST(PlaceSearchTest, AnswersLaterToTheDelegateOfThatMoment)
{
    PlaceSearch search;
    RecordingDelegate first;
    RecordingDelegate second;
    search.setDelegate(&first);
    ASSERT_TRUE(search.poiSearchNearBy(nearby(QStringLiteral("酒店"), 0)));
    EXPECT_TRUE(first.answers.isEmpty()) << "never inside the call";
    // The answer goes to whichever delegate is set when it arrives, not to the one set when the
    // search was made.
    search.setDelegate(&second);
    ASSERT_TRUE(waitUntil([&] { return !second.answers.isEmpty(); }));
    EXPECT_TRUE(first.answers.isEmpty());

    // Without a delegate the answer is dropped; a search that goes first answers nobody.
    search.setDelegate(nullptr);
    ASSERT_TRUE(search.poiSearchNearBy(nearby(QStringLiteral("酒店"), 0)));
    // A search destroyed while its answer is still pending must not call the delegate it had.
    auto doomed = std::make_unique<PlaceSearch>();
    doomed->setDelegate(&first);
    ASSERT_TRUE(doomed->poiSearchNearBy(nearby(QStringLiteral("酒店"), 0)));
    doomed.reset();
    PlaceSearch later;
    ASSERT_TRUE(ask(later, nearby(QStringLiteral("酒店"), 0))) << "answers come in the order asked";
    EXPECT_TRUE(first.answers.isEmpty());
    // One answer for second shows that the search made with no delegate did not reach it either.
    EXPECT_EQ(second.answers.size(), 1);
}

TEST(PlaceDataSetTest, KeepsOnlyTheUsableEntries)
{
    struct Case
    {
        const char *what;
        QByteArray json;
        QStringList names;
    };
    const Case cases[] = {
        {"not JSON", "garbage{", {}},
        {"a list", R"([{"name":"甲","latitude":1,"longitude":2}])", {}},
        {"no places key", R"({"place":[]})", {}},
        {"places not a list", R"({"places":{"name":"甲"}})", {}},
        {"good and bad entries",
         R"({"places":[{"name":"甲","latitude":38,"longitude":114,"keywords":["餐厅",3,""]},
                       {"latitude":38,"longitude":114},
                       {"name":"  ","latitude":38,"longitude":114},
                       {"name":"丙","latitude":"38","longitude":114},
                       {"name":"丁","latitude":120,"longitude":114},
                       {"name":"戊","longitude":114},
                       7,
                       {"name":"己","latitude":-38,"longitude":-114}]})",
         {QStringLiteral("甲"), QStringLiteral("己")}},
    };
    for (const Case &c : cases) {
        // Only entries with a non-blank name and a numeric latitude and longitude in range are
        // kept. An entry with no name, a blank name, a string latitude, latitude 120 or a missing
        // latitude is dropped, and so is a bare number. Input that is not an object with a places
        // list gives an empty set.
        const PlaceDataSet set = PlaceDataSet::fromJson(c.json);
        QStringList names;
        for (const Place &place : set.places())
            names.append(place.name);
        EXPECT_EQ(names, c.names) << c.what;
    }
    const PlaceDataSet good = PlaceDataSet::fromJson(cases[4].json);
    // Keywords keep only non-empty strings: the number 3 and the empty string are dropped.
    EXPECT_EQ(good.places().first().keywords, QStringList{QStringLiteral("餐厅")});

    EXPECT_TRUE(PlaceDataSet::fromFile(QStringLiteral("/nonexistent/places.json")).places().isEmpty());
    EXPECT_GE(PlaceDataSet::bundled().places().size(), 30);
}

TEST(PlaceDataSetTest, ASearchOverNoPlacesFindsNothing)
{
    // Unparsable data gives an empty set, and a search over it answers NotFound rather than being
    // refused.
    PlaceSearch search(PlaceDataSet::fromJson("not json"));
    const auto answer = ask(search, nearby(QStringLiteral("餐厅"), 0));
    ASSERT_TRUE(answer);
    EXPECT_EQ(answer->code, PlaceSearch::NotFound);
}

} // namespace
