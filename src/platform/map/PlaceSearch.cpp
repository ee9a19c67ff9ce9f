/*
 * Answers nearby searches over an in-memory place list. poiSearchNearBy checks the request and
 * defers the work. answer runs search and hands the page to whatever delegate is set at that time.
 * search filters by keyword and radius, sorts by distance and cuts out the requested page.
 */
#include "platform/map/PlaceSearch.h"

#include "platform/map/PlaceSearchDelegate.h"
#include "platform/map/PlaceSearchResult.h"

#include <QTimer>
#include <algorithm>

namespace {
// Case-insensitive substring match, first against the name and then against each keyword.
bool matches(const Place &place, const QString &keyword)
{
    if (place.name.contains(keyword, Qt::CaseInsensitive))
        return true;
    return std::any_of(place.keywords.begin(), place.keywords.end(),
                       [&](const QString &word) { return word.contains(keyword, Qt::CaseInsensitive); });
}
}

PlaceSearch::PlaceSearch()
    : PlaceSearch(PlaceDataSet::bundled())
{
}

PlaceSearch::PlaceSearch(PlaceDataSet places)
    : m_places(std::move(places))
{
}

PlaceSearch::~PlaceSearch() = default;

bool PlaceSearch::poiSearchNearBy(const NearbySearchOption &option)
{
    if (option.keyword.trimmed().isEmpty() || option.pageIndex < 0 || option.pageCapacity < 1
        || option.pageCapacity > MaximumPageCapacity || option.radius <= 0) {
        return false;
    }
    // A later page is accepted only if it exists, so the search runs once now just to count pages;
    // no matches at all also refuses it.
    if (option.pageIndex > 0) {
        PlaceSearchResult result;
        if (search(option, result) != NoError || option.pageIndex >= result.pageCount)
            return false;
    }
    // The option is copied into the call, and with this as context the call is dropped if the
    // search object is destroyed first.
    QTimer::singleShot(0, this, [this, option] { answer(option); });
    return true;
}

void PlaceSearch::answer(const NearbySearchOption &option)
{
    PlaceSearchResult result;
    const Code code = search(option, result);
    // The delegate is read here, not at the time the search was asked for.
    if (m_delegate)
        m_delegate->onGetPoiResult(this, result, code);
}

PlaceSearch::Code PlaceSearch::search(const NearbySearchOption &option, PlaceSearchResult &result) const
{
    if (!option.location.isValid())
        return AmbiguousStartPoint;
    const QString keyword = option.keyword.trimmed();
    QList<std::pair<double, const Place *>> found;
    for (const Place &place : m_places.places()) {
        if (!matches(place, keyword))
            continue;
        // A matching place beyond the radius is still left out.
        const double distance = option.location.distanceInMetersTo(place.coordinate);
        if (distance <= option.radius)
            found.append({distance, &place});
    }
    if (found.isEmpty())
        return NotFound;
    // Stable sort, so places at equal distance keep their data set order.
    std::stable_sort(found.begin(), found.end(), [](const auto &a, const auto &b) { return a.first < b.first; });
    result.totalPlaceCount = int(found.size());
    // Pages round up: 23 matches with a capacity of 10 give (23 + 9) / 10 = 3 pages, and page 2
    // copies indexes 20 to 22.
    result.pageCount = int((found.size() + option.pageCapacity - 1) / option.pageCapacity);
    result.pageIndex = option.pageIndex;
    const qint64 first = qint64(option.pageIndex) * option.pageCapacity;
    for (qint64 i = first; i < found.size() && i < first + option.pageCapacity; ++i)
        result.places.append(*found.at(i).second);
    return NoError;
}
