/*
 * Checks coordinate ranges and measures distances by handing the values to QGeoCoordinate.
 */
#include "platform/map/LocationCoordinate.h"

#include <QGeoCoordinate>

#include <cmath>

bool LocationCoordinate::isValid() const
{
    // NaN and infinities fail the finiteness test.
    return std::isfinite(latitude) && std::isfinite(longitude) && std::abs(latitude) <= 90
        && std::abs(longitude) <= 180;
}

double LocationCoordinate::distanceInMetersTo(const LocationCoordinate &other) const
{
    return QGeoCoordinate(latitude, longitude).distanceTo(QGeoCoordinate(other.latitude, other.longitude));
}
