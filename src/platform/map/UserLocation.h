#pragma once

#include "platform/map/LocationCoordinate.h"

#include <QDateTime>
#include <optional>

// What the location service knows of the device: its last position and its last heading, each
// absent until first reported. Every location and heading report passes the whole record.
struct UserLocation
{
    std::optional<LocationCoordinate> coordinate;
    // Degrees clockwise from true north.
    std::optional<double> heading;
    QDateTime timestamp;
};
