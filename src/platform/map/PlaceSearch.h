#pragma once

#include "platform/map/NearbySearchOption.h"
#include "platform/map/PlaceDataSet.h"

#include <QObject>

class PlaceSearchDelegate;
struct PlaceSearchResult;

// Searches the places data set. A search is accepted or refused at once; an accepted one answers
// later, on the main thread, to the delegate of that moment (none: the answer is dropped).
class PlaceSearch : public QObject
{
    Q_OBJECT
public:
    enum Code {
        // A page of places, possibly empty when the page lies past the last match.
        NoError = 0,
        // The centre is no place on earth: the search has no start point.
        AmbiguousStartPoint = 1,
        // Nothing matched at all.
        NotFound = 2,
    };

    static constexpr int MaximumPageCapacity = 50;

    // The bundled places.
    PlaceSearch();
    explicit PlaceSearch(PlaceDataSet places);
    ~PlaceSearch() override;

    // Not retained: the owner clears it before it goes.
    PlaceSearchDelegate *delegate() const { return m_delegate; }
    void setDelegate(PlaceSearchDelegate *delegate) { m_delegate = delegate; }

    // Refused (false) without a keyword, with a negative page index, a page size outside
    // 1..MaximumPageCapacity or a radius that is not positive, and for a page after the first that
    // lies past the last page of the matches: there is no such page to ask for.
    bool poiSearchNearBy(const NearbySearchOption &option);

private:
    void answer(const NearbySearchOption &option);
    Code search(const NearbySearchOption &option, PlaceSearchResult &result) const;

    PlaceDataSet m_places;
    PlaceSearchDelegate *m_delegate = nullptr;
};
