#pragma once

#include "platform/map/LocationCoordinate.h"

#include <QPointF>

// The spherical Mercator projection of the web maps: at zoom level z the world is a square of
// 256 × 2^z points, x growing eastwards from 180° W and y southwards from 85.05° N.
class MercatorProjection
{
public:
    static constexpr double MinimumZoomLevel = 3;
    static constexpr double MaximumZoomLevel = 19;

    static QPointF worldPoint(const LocationCoordinate &coordinate, double zoomLevel);
    static LocationCoordinate coordinate(const QPointF &worldPoint, double zoomLevel);
    // Ground metres covered by one point at a latitude.
    static double metersPerPoint(double latitude, double zoomLevel);
};
