#pragma once

#include "platform/map/UserLocation.h"

#include <QObject>
#include <QPointer>

class LocationServiceDelegate;
class QGeoPositionInfo;
class QGeoPositionInfoSource;

// The device's location on Qt Positioning: started and stopped by its owner, it reports each
// position, and each heading (the course over ground that comes with a position), to the delegate
// of that moment on the main thread. With TAVRIN_NMEA_LOG naming an NMEA file, it replays the fixes
// of that file at the pace of their time stamps instead of asking the system.
class LocationService : public QObject
{
    Q_OBJECT
public:
    LocationService();
    ~LocationService() override;

    // Not retained: the owner clears it before it goes.
    LocationServiceDelegate *delegate() const { return m_delegate; }
    void setDelegate(LocationServiceDelegate *delegate) { m_delegate = delegate; }

    void startUserLocationService();
    void stopUserLocationService();
    bool isRunning() const { return m_running; }
    UserLocation userLocation() const { return m_userLocation; }

private:
    QGeoPositionInfoSource *source();
    void onPositionUpdated(const QGeoPositionInfo &info);

    LocationServiceDelegate *m_delegate = nullptr;
    QPointer<QGeoPositionInfoSource> m_source;
    UserLocation m_userLocation;
    bool m_sourceMade = false;
    bool m_running = false;
};
