/*
 * Checks that LocationService replays the NMEA log named by the TAVRIN_NMEA_LOG environment
 * variable and reports positions and headings to its delegate. quickWalk copies the sample walk
 * with new time stamps and checksums so that a replay finishes quickly. Each test points the
 * variable at a log through ScopedEnvironment before starting a service. A second service
 * replaying the good walk serves as a clock: once it has reported a few times, a service that has
 * reported nothing by then is judged silent.
 */
#include "support/ScopedEnvironment.h"
#include "support/WaitUntil.h"

#include "platform/map/LocationService.h"
#include "platform/map/LocationServiceDelegate.h"
#include "platform/map/MapView.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>
#include <memory>

namespace {

const QString kCityWalk = QStringLiteral(TAVRIN_STANDIN_DATA_DIR "/location/city-walk.nmea");

// The walk with its fixes 50 ms apart instead of half a second: the service replays a log at the
// pace of its time stamps, and the pace is not what these tests check.
QString quickWalk(const QTemporaryDir &folder)
{
    // Any file that fails to open yields an empty path, which the callers assert against.
    QFile walk(kCityWalk);
    if (!walk.open(QIODevice::ReadOnly))
        return QString();
    const QString path = folder.filePath(QStringLiteral("quick-walk.nmea"));
    QFile quick(path);
    if (!quick.open(QIODevice::WriteOnly))
        return QString();
    int fix = 0;
    for (QByteArray line : walk.readAll().split('\n')) {
        line = line.trimmed();
        // The last '*' starts the old checksum; lines without a leading '$' or without a '*' are
        // dropped.
        const qsizetype star = line.lastIndexOf('*');
        if (!line.startsWith('$') || star < 0)
            continue;
        // Keeps only the text between '$' and '*', split into its comma-separated fields.
        QList<QByteArray> fields = line.mid(1, star - 1).split(',');
        // Time in centiseconds from 08:30:00.00, advancing 5 per sentence: fix 2 gets 10, written
        // as 083000.10.
        const int centiseconds = 8 * 360000 + 30 * 6000 + 5 * fix++;
        // Overwrites field 1, the time field, as hhmmss.cc with every part padded to two digits.
        fields[1] = QStringLiteral("%1%2%3.%4")
                        .arg(centiseconds / 360000, 2, 10, QLatin1Char('0'))
                        .arg(centiseconds / 6000 % 60, 2, 10, QLatin1Char('0'))
                        .arg(centiseconds / 100 % 60, 2, 10, QLatin1Char('0'))
                        .arg(centiseconds % 100, 2, 10, QLatin1Char('0'))
                        .toLatin1();
        const QByteArray sentence = fields.join(',');
        // NMEA checksum: the XOR of every byte between '$' and '*', written as two upper-case hex
        // digits.
        char checksum = 0;
        for (char c : sentence)
            checksum ^= c;
        quick.write('$' + sentence + '*' + QByteArray::number(uchar(checksum), 16).toUpper().rightJustified(2, '0') + "\r\n");
    }
    return path;
}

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
    QTemporaryDir folder;
    const QString walk = quickWalk(folder);
    ASSERT_FALSE(walk.isEmpty());
    // Keeps the variable set for the rest of the test, so the witness service below replays the
    // same walk.
    ScopedEnvironment replay("TAVRIN_NMEA_LOG", walk.toUtf8());
    LocationService service;
    RecordingDelegate delegate;
    service.setDelegate(&delegate);
    // The coordinate is optional and stays empty until a fix arrives.
    EXPECT_FALSE(service.userLocation().coordinate);

    service.startUserLocationService();
    EXPECT_TRUE(service.isRunning());
    ASSERT_TRUE(waitUntil([&] { return delegate.locations.size() >= 2; }, 10000));
    const UserLocation first = delegate.locations.first();
    ASSERT_TRUE(first.coordinate);
    // The walk starts at the map's default centre.
    EXPECT_NEAR(first.coordinate->latitude, MapView::DefaultCenter.latitude, 1e-5);
    EXPECT_NEAR(first.coordinate->longitude, MapView::DefaultCenter.longitude, 1e-5);
    EXPECT_GT(delegate.locations.at(1).coordinate->latitude, first.coordinate->latitude) << "the walk heads north-east";
    ASSERT_FALSE(delegate.headings.isEmpty());
    // The walk's first heading is 45 degrees.
    EXPECT_EQ(delegate.headings.first().heading, 45.0);
    EXPECT_EQ(delegate.headings.first().coordinate, first.coordinate) << "the heading report carries the position too";

    service.stopUserLocationService();
    EXPECT_FALSE(service.isRunning());
    const qsizetype reports = delegate.locations.size();
    // A service started now replays the same walk: by its third report the stopped one would
    // have made more.
    {
        LocationService witness;
        RecordingDelegate witnessed;
        witness.setDelegate(&witnessed);
        witness.startUserLocationService();
        ASSERT_TRUE(waitUntil([&] { return witnessed.locations.size() >= 3; }, 10000));
        // Cleared before the scope ends: witnessed is declared after witness and is destroyed
        // first, so the service must not report to it afterwards.
        witness.setDelegate(nullptr);
    }
    // The stopped service added no reports while the witness made three.
    EXPECT_EQ(delegate.locations.size(), reports);

    // Reports with nobody listening are recorded by the service and reach no one.
    service.setDelegate(nullptr);
    service.startUserLocationService();
    const LocationCoordinate before = *service.userLocation().coordinate;
    // Waits for a new position, which shows the restarted service is replaying again without a
    // delegate.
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
    // Lines meant to be rejected: a malformed RMC, raw binary bytes, a GGA with no fix, and an RMC
    // whose checksum field reads 00.
    file.write("$GPRMC,not,a,fix*00\r\n\x01\x02\xff binary noise\r\n$GPGGA,,,,,,0,,,,,,,,*66\r\n"
               "$GPRMC,083000.00,A,3802.5680,N,11430.8940,E,0.8,45.0,140514,,,A*00\r\n");
    file.close();

    const QString walk = quickWalk(folder);
    ASSERT_FALSE(walk.isEmpty());
    for (const QString &path : {garbage, folder.filePath(QStringLiteral("missing.nmea"))}) {
        LocationService service;
        RecordingDelegate delegate;
        service.setDelegate(&delegate);
        {
            // The variable is set only around the start call, so a service must read its log path
            // when it starts; the witness then starts with the good walk.
            ScopedEnvironment replay("TAVRIN_NMEA_LOG", path.toUtf8());
            service.startUserLocationService();
        }
        // A good log started at the same time has reported twice by now.
        LocationService witness;
        RecordingDelegate witnessed;
        witness.setDelegate(&witnessed);
        {
            ScopedEnvironment replay("TAVRIN_NMEA_LOG", walk.toUtf8());
            witness.startUserLocationService();
        }
        ASSERT_TRUE(waitUntil([&] { return witnessed.locations.size() >= 2; }, 10000));
        witness.setDelegate(nullptr);
        EXPECT_TRUE(delegate.locations.isEmpty()) << path.toStdString();
        // No report also means no recorded coordinate.
        EXPECT_FALSE(service.userLocation().coordinate) << path.toStdString();
        service.stopUserLocationService();
        EXPECT_FALSE(service.isRunning());
    }
}

} // namespace
