#pragma once

#include <QByteArray>
#include <QGeoPositionInfo>
#include <QNmeaPositionInfoSource>
#include <optional>

// Reads one NMEA sentence into a position with Qt's own sentence parser. Only a fix is answered:
// a sentence with a good checksum whose receiver marks it valid (RMC status "A", GGA quality
// above 0); anything else, including a position flagged as no fix, gives nothing.
class NmeaSentenceParser : private QNmeaPositionInfoSource
{
public:
    NmeaSentenceParser();

    std::optional<QGeoPositionInfo> fix(const QByteArray &sentence);

    // The UTC time of day the sentence was taken (its first field), if it has one.
    static std::optional<QTime> timeOfDay(const QByteArray &sentence);
    static bool hasValidChecksum(const QByteArray &sentence);
};
