#pragma once

class PlaceSearch;
struct PlaceSearchResult;

// Receives a place search's answers on the main thread. The code is one of PlaceSearch::Code's:
// only with NoError does the result hold a page.
class PlaceSearchDelegate
{
public:
    virtual ~PlaceSearchDelegate() = default;
    virtual void onGetPoiResult(PlaceSearch *search, const PlaceSearchResult &result, int errorCode) = 0;
};
