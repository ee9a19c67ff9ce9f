#pragma once

#include "platform/map/Place.h"

#include <QList>

// One page of a place search's answer.
struct PlaceSearchResult
{
    // The page's places, nearest first.
    QList<Place> places;
    int pageIndex = 0;
    // All places that matched, over every page.
    int totalPlaceCount = 0;
    int pageCount = 0;
};
