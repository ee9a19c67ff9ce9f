/*
 * Replays hand-built NMEA logs through LocationService and checks which latitudes reach its
 * delegate. Each log is written to a temporary file. Its path goes into an environment variable,
 * which is set before the service is made and started. The Recorder keeps one latitude per update
 * in arrival order, and that list is compared with the fixes each case expects.
 */
#include "support/FastClock.h"
#include "support/ScopedEnvironment.h"
#include "support/WaitUntil.h"

#include "platform/map/LocationService.h"
#include "platform/map/LocationServiceDelegate.h"
#include "platform/map/UserLocation.h"

#include <QFile>
#include <QTemporaryDir>
#include <gtest/gtest.h>

namespace {

// A sentence with its checksum, as a receiver writes it.
QByteArray sentence(const QByteArray &body)
{
    // The NMEA checksum is the XOR of every byte between '$' and '*', written as two upper-case
    // hex digits and zero-padded so that a sum below 16 still takes two characters.
    quint8 sum = 0;
    for (char c : body)
        sum ^= quint8(c);
    return '$' + body + '*' + QByteArray::number(sum, 16).rightJustified(2, '0').toUpper() + "\r\n";
}

// Latitudes 38°02.5680'N and on, one per fix; the invalid ones lie 300 km away at 40°45'N.
QByteArray rmc(const char *time, char status, const char *latitude)
{
    // Status 'A' marks a valid RMC fix and 'V' an invalid one; the latitude is degrees then
    // minutes, so 3802.5680 is 38 + 2.5680/60 = 38.0428.
    return sentence(QByteArray("GPRMC,") + time + ',' + status + ',' + latitude
                    + ",N,11430.8940,E,5.8,45.0,140514,,,A");
}

QByteArray gga(const char *time, int quality, const char *latitude)
{
    // GGA quality 0 means no fix; the cases use 1 and 2 for fixes.
    return sentence(QByteArray("GPGGA,") + time + ',' + latitude + ",N,11430.8940,E," + QByteArray::number(quality)
                    + ",08,1.0,80.0,M,-20.0,M,,");
}

class Recorder : public LocationServiceDelegate
{
public:
    void didUpdateUserLocation(const UserLocation &userLocation) override
    {
        // A report with no coordinate records -1, which matches none of the expected latitudes
        // near 38 and so fails the comparison.
        latitudes.append(userLocation.coordinate ? userLocation.coordinate->latitude : -1);
    }
    void didUpdateUserHeading(const UserLocation &) override {}
    QList<double> latitudes;
};

struct ReplayCase
{
    const char *name;
    QByteArray log;
    QList<double> reported;
};

// Each log holds fixes and sentences the receiver marks invalid; exactly the fixes are
// reported, in order, the file's last one included.
TEST(NmeaReplayTest, OnlyTheValidFixesOfALogReachTheListener)
{
    // 3802.5688 and 3802.5696 give 38 + 2.5688/60 ≈ 38.04281333 and 38 + 2.5696/60 ≈ 38.04282667.
    const double a = 38.0428, b = 38.04281333, c = 38.04282667;
    // In the mixed case an RMC and a GGA share each time yet give one report, so seven sentences
    // yield three. In the last case the hand-written line carries checksum 00 and is dropped, just
    // like the 'V' sentence.
    const ReplayCase cases[] = {
        {"an invalid run between fixes",
         rmc("083000.00", 'A', "3802.5680") + rmc("083001.00", 'A', "3802.5688") + rmc("083002.00", 'V', "4045.0000")
             + rmc("083003.00", 'V', "4045.0000") + rmc("083004.00", 'A', "3802.5696"),
         {a, b, c}},
        {"a GGA-only log with a quality-0 fix",
         gga("083000.00", 1, "3802.5680") + gga("083001.00", 0, "4045.0000") + gga("083002.00", 2, "3802.5688"),
         {a, b}},
        {"an RMC and a GGA for each time",
         rmc("083000.00", 'A', "3802.5680") + gga("083000.00", 1, "3802.5680") + rmc("083001.00", 'V', "4045.0000")
             + gga("083001.00", 0, "4045.0000") + rmc("083002.00", 'A', "3802.5688")
             + gga("083002.00", 1, "3802.5688") + rmc("083003.00", 'A', "3802.5696"),
         {a, b, c}},
        {"an invalid sentence first and a bad checksum",
         rmc("083000.00", 'V', "4045.0000") + rmc("083001.00", 'A', "3802.5680")
             + QByteArray("$GPRMC,083002.00,A,4045.0000,N,11430.8940,E,5.8,45.0,140514,,,A*00\r\n")
             + rmc("083003.00", 'A', "3802.5688"),
         {a, b}},
    };
    QTemporaryDir folder;
    ASSERT_TRUE(folder.isValid());
    FastClock fast(0.01);
    for (const ReplayCase &replayCase : cases) {
        SCOPED_TRACE(replayCase.name);
        const QString path = folder.filePath(QString::fromLatin1(replayCase.name) + QStringLiteral(".nmea"));
        QFile file(path);
        ASSERT_TRUE(file.open(QIODevice::WriteOnly));
        file.write(replayCase.log);
        file.close();
        ScopedEnvironment replay("TAVRIN_NMEA_LOG", path.toUtf8());
        LocationService service;
        Recorder recorder;
        service.setDelegate(&recorder);
        service.startUserLocationService();
        // Waits for at least the expected count, then demands exactly that count: a missing fix
        // fails here, and so does a surplus one that has arrived by then.
        EXPECT_TRUE(waitUntil([&] { return recorder.latitudes.size() >= replayCase.reported.size(); }, 20000));
        ASSERT_EQ(recorder.latitudes.size(), replayCase.reported.size());
        for (qsizetype i = 0; i < recorder.latitudes.size(); ++i)
            EXPECT_NEAR(recorder.latitudes.at(i), replayCase.reported.at(i), 1e-6) << "report " << i;
        service.stopUserLocationService();
    }
}

} // namespace
