#pragma once

// A point on the earth in degrees (WGS 84), as the location service reports it and as the map and
// the place search take it. The application passes coordinates through unchanged.
struct LocationCoordinate
{
    double latitude = 0;
    double longitude = 0;

    // Finite, latitude within ±90 and longitude within ±180.
    bool isValid() const;
    // Great-circle distance on the mean earth sphere.
    double distanceInMetersTo(const LocationCoordinate &other) const;

    friend bool operator==(const LocationCoordinate &, const LocationCoordinate &) = default;
};
