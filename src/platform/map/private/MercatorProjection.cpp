/*
 * Converts coordinates to world points of the Mercator square and back, and gives the ground
 * scale. All three functions size the world as 256 × 2^zoom through worldSize.
 */
#include "platform/map/private/MercatorProjection.h"

#include <QtMath>
#include <algorithm>
#include <cmath>

namespace {
constexpr double kTileSize = 256;
// Clamping to this latitude keeps tan finite and puts the limits at y 0 and at the full world
// size.
constexpr double kMaxLatitude = 85.05112878;
constexpr double kEquatorMeters = 40075016.686;

double worldSize(double zoomLevel)
{
    return kTileSize * std::exp2(zoomLevel);
}
}

QPointF MercatorProjection::worldPoint(const LocationCoordinate &coordinate, double zoomLevel)
{
    const double size = worldSize(zoomLevel);
    const double latitude = qDegreesToRadians(std::clamp(coordinate.latitude, -kMaxLatitude, kMaxLatitude));
    // At zoom 0 the world is 256 points wide, so longitude 0 and latitude 0 give (128, 128).
    const double x = (coordinate.longitude + 180.0) / 360.0 * size;
    const double y = (1.0 - std::asinh(std::tan(latitude)) / M_PI) / 2.0 * size;
    return {x, y};
}

LocationCoordinate MercatorProjection::coordinate(const QPointF &worldPoint, double zoomLevel)
{
    const double size = worldSize(zoomLevel);
    // The inverse of worldPoint; the point is not clamped or wrapped.
    const double longitude = worldPoint.x() / size * 360.0 - 180.0;
    const double latitude = qRadiansToDegrees(std::atan(std::sinh(M_PI * (1.0 - 2.0 * worldPoint.y() / size))));
    return {latitude, longitude};
}

double MercatorProjection::metersPerPoint(double latitude, double zoomLevel)
{
    // At the equator and zoom 0, one point covers 40075016.686 / 256 ≈ 156543 m; the distance
    // shrinks with the cosine of the latitude.
    return kEquatorMeters * std::cos(qDegreesToRadians(std::clamp(latitude, -kMaxLatitude, kMaxLatitude)))
        / worldSize(zoomLevel);
}
