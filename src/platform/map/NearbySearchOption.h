#pragma once

#include "platform/map/LocationCoordinate.h"

#include <QString>

// What a nearby search asks for: places matching the keyword within the radius (metres) of the
// centre, nearest first, the page of the given index (from 0) and size.
struct NearbySearchOption
{
    QString keyword;
    int pageIndex = 0;
    int pageCapacity = 10;
    LocationCoordinate location;
    int radius = 1000;
};
