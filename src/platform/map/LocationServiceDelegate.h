#pragma once

struct UserLocation;

// Receives the location service's reports on the main thread; each passes the whole record.
class LocationServiceDelegate
{
public:
    virtual ~LocationServiceDelegate() = default;
    virtual void didUpdateUserLocation(const UserLocation &userLocation) = 0;
    virtual void didUpdateUserHeading(const UserLocation &userLocation) = 0;
};
