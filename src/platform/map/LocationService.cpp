/*
 * Wraps a position source that is made on the first start and forwards its valid fixes to the
 * delegate while running. The source comes from the NMEA log named in the settings when that value
 * is set, and from the system otherwise. If no source can be made, the service stays stopped. Each
 * fix updates the kept record, which goes to the delegate as a location and, when the fix carries
 * a direction, as a heading.
 */
#include "platform/map/LocationService.h"

#include "platform/map/LocationServiceDelegate.h"
#include "platform/map/private/NmeaReplaySource.h"
#include "platform/core/Settings.h"
#include "platform/core/SystemLog.h"

#include <QGeoPositionInfoSource>

LocationService::LocationService() = default;

LocationService::~LocationService() = default;

void LocationService::startUserLocationService()
{
    if (m_running)
        return;
    // Without a source the service logs and stays stopped; source() does not try to make one
    // again.
    QGeoPositionInfoSource *positions = source();
    if (!positions) {
        SystemLog::write(QStringLiteral("no position source"));
        return;
    }
    m_running = true;
    positions->startUpdates();
}

void LocationService::stopUserLocationService()
{
    if (!m_running)
        return;
    m_running = false;
    // The guarded pointer is null if the source has been destroyed.
    if (m_source)
        m_source->stopUpdates();
}

QGeoPositionInfoSource *LocationService::source()
{
    if (m_sourceMade)
        return m_source;
    m_sourceMade = true;
    const QString replay = Settings::value("nmeaLog", QString());
    if (!replay.isEmpty()) {
        // Parented to the service, so it is deleted with it.
        m_source = NmeaReplaySource::fromFile(replay, this);
        if (!m_source) {
            SystemLog::write(QStringLiteral("cannot read the NMEA log %1").arg(replay));
            return nullptr;
        }
    } else {
        m_source = QGeoPositionInfoSource::createDefaultSource(this);
    }
    if (m_source) {
        connect(m_source, &QGeoPositionInfoSource::positionUpdated, this, &LocationService::onPositionUpdated);
        connect(m_source, &QGeoPositionInfoSource::errorOccurred, this, [](QGeoPositionInfoSource::Error error) {
            SystemLog::write(QStringLiteral("position source error %1").arg(int(error)));
        });
    }
    return m_source;
}

void LocationService::onPositionUpdated(const QGeoPositionInfo &info)
{
    // Fixes after a stop, and fixes without a valid coordinate, change nothing.
    if (!m_running || !info.coordinate().isValid())
        return;
    m_userLocation.coordinate = LocationCoordinate{info.coordinate().latitude(), info.coordinate().longitude()};
    m_userLocation.timestamp = info.timestamp();
    // A fix without a direction keeps the heading of an earlier fix.
    const bool hasHeading = info.hasAttribute(QGeoPositionInfo::Direction);
    if (hasHeading)
        m_userLocation.heading = info.attribute(QGeoPositionInfo::Direction);
    // The delegate may stop the service or clear itself; each report reads it anew.
    const UserLocation record = m_userLocation;
    if (m_delegate)
        m_delegate->didUpdateUserLocation(record);
    if (hasHeading && m_running && m_delegate)
        m_delegate->didUpdateUserHeading(record);
}
