/*
 * Runs LocationService against NMEA files named through the TAVRIN_NMEA_LOG environment variable,
 * which ReplayFile sets and then restores around each use. A recording delegate collects location
 * and heading reports. The tests check the replayed positions and heading, that stopping halts
 * reports, and that a service with no delegate still updates its own userLocation. They also check
 * that a garbage or missing file yields no position at all.
 */
#include "support/WaitUntil.h"

#include "platform/LocationService.h"
#include "platform/LocationServiceDelegate.h"
#include "platform/MapView.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

// The path is fixed at build time from TAVRIN_STANDIN_DATA_DIR, so the file must be there when the
// tests run; the first test asserts it.
const QString kCityWalk = QStringLiteral(TAVRIN_STANDIN_DATA_DIR "/location/city-walk.nmea");

// Points the service at an NMEA file for the life of the object.
class ReplayFile
{
public:
    // Remembers whether the variable was set and what it held, so the destructor can restore it,
    // or unset it rather than leave an empty value behind.
    explicit ReplayFile(const QString &path)
        : m_had(qEnvironmentVariableIsSet("TAVRIN_NMEA_LOG"))
        , m_old(qgetenv("TAVRIN_NMEA_LOG"))
    {
        qputenv("TAVRIN_NMEA_LOG", path.toUtf8());
    }
    ~ReplayFile()
    {
        if (m_had)
            qputenv("TAVRIN_NMEA_LOG", m_old);
        else
            qunsetenv("TAVRIN_NMEA_LOG");
    }

private:
    bool m_had;
    QByteArray m_old;
};

// Keeps every report in arrival order, so tests can compare the first report with later ones.
class RecordingDelegate : public LocationServiceDelegate
{
public:
    void didUpdateUserLocation(const UserLocation &userLocation) override { locations.append(userLocation); }
    void didUpdateUserHeading(const UserLocation &userLocation) override { headings.append(userLocation); }
    QList<UserLocation> locations;
    QList<UserLocation> headings;
};

TEST(LocationServiceTest, ReplaysTheNmeaLogAsLocationAndHeadingReports)
{
    ASSERT_TRUE(QFile::exists(kCityWalk));
    ReplayFile replay(kCityWalk);
    LocationService service;
    RecordingDelegate delegate;
    service.setDelegate(&delegate);
    EXPECT_FALSE(service.userLocation().coordinate);

    service.startUserLocationService();
    EXPECT_TRUE(service.isRunning());
    // Waits up to ten seconds for two fixes, enough to compare the first position with the next.
    ASSERT_TRUE(waitUntil([&] { return delegate.locations.size() >= 2; }, 10000));
    const UserLocation first = delegate.locations.first();
    ASSERT_TRUE(first.coordinate);
    EXPECT_NEAR(first.coordinate->latitude, MapView::DefaultCenter.latitude, 1e-5);
    EXPECT_NEAR(first.coordinate->longitude, MapView::DefaultCenter.longitude, 1e-5);
    EXPECT_GT(delegate.locations.at(1).coordinate->latitude, first.coordinate->latitude) << "the walk heads north-east";
    ASSERT_FALSE(delegate.headings.isEmpty());
    EXPECT_EQ(delegate.headings.first().heading, 45.0);
    EXPECT_EQ(delegate.headings.first().coordinate, first.coordinate) << "the heading report carries the position too";

    service.stopUserLocationService();
    EXPECT_FALSE(service.isRunning());
    // Counts reports at the stop, then spins for over a second to show that none arrive
    // afterwards.
    const qsizetype reports = delegate.locations.size();
    spinEventLoop(1200);
    EXPECT_EQ(delegate.locations.size(), reports);

    // Reports with nobody listening are recorded by the service and reach no one.
    service.setDelegate(nullptr);
    service.startUserLocationService();
    // The coordinate left from the first run is the baseline; seeing it change shows the service
    // keeps reading the log while the delegate's list stays unchanged.
    const LocationCoordinate before = *service.userLocation().coordinate;
    ASSERT_TRUE(waitUntil([&] { return !(service.userLocation().coordinate == before); }, 10000));
    EXPECT_EQ(delegate.locations.size(), reports);
}

TEST(LocationServiceTest, AGarbageOrMissingLogReportsNothing)
{
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    const QString garbage = folder.filePath(QStringLiteral("garbage.nmea"));
    QFile file(garbage);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly));
    // Invalid fixes, binary noise and an empty fix sentence; the last line looks like a full fix,
    // yet the test expects no report from it either.
    file.write("$GPRMC,not,a,fix*00\r\n\x01\x02\xff binary noise\r\n$GPGGA,,,,,,0,,,,,,,,*66\r\n"
               "$GPRMC,083000.00,A,3802.5680,N,11430.8940,E,0.8,45.0,140514,,,A*00\r\n");
    file.close();

    for (const QString &path : {garbage, folder.filePath(QStringLiteral("missing.nmea"))}) {
        ReplayFile replay(path);
        LocationService service;
        RecordingDelegate delegate;
        service.setDelegate(&delegate);
        service.startUserLocationService();
        spinEventLoop(300);
        EXPECT_TRUE(delegate.locations.isEmpty()) << path.toStdString();
        EXPECT_FALSE(service.userLocation().coordinate) << path.toStdString();
        service.stopUserLocationService();
        EXPECT_FALSE(service.isRunning());
    }
}

} // namespace
