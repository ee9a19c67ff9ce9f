/*
 * Reads single NMEA sentences. Inheriting privately from QNmeaPositionInfoSource in simulation
 * mode gives access to its protected parsePosInfoFromNmeaData; the checksum and the time of day
 * are read here.
 */
#include "platform/map/private/NmeaSentenceParser.h"

NmeaSentenceParser::NmeaSentenceParser()
    : QNmeaPositionInfoSource(QNmeaPositionInfoSource::SimulationMode)
{
}

std::optional<QGeoPositionInfo> NmeaSentenceParser::fix(const QByteArray &sentence)
{
    // The checksum is tested before Qt's parser sees the sentence.
    if (!hasValidChecksum(sentence))
        return std::nullopt;
    QGeoPositionInfo info;
    bool hasFix = false;
    if (!parsePosInfoFromNmeaData(sentence.constData(), int(sentence.size()), &info, &hasFix) || !hasFix
        || !info.coordinate().isValid()) {
        return std::nullopt;
    }
    return info;
}

std::optional<QTime> NmeaSentenceParser::timeOfDay(const QByteArray &sentence)
{
    const QList<QByteArray> fields = sentence.split(',');
    if (fields.size() < 2 || fields.at(1).size() < 6)
        return std::nullopt;
    const QByteArray text = fields.at(1);
    // "123519.25" gives 12:35:19.250: the fraction ".25" becomes "0.25", which is 250 ms, and no
    // fraction gives "0", which is 0 ms.
    const QTime time(text.left(2).toInt(), text.mid(2, 2).toInt(), text.mid(4, 2).toInt(),
                     qRound(text.mid(6).prepend('0').toDouble() * 1000));
    if (!time.isValid())
        return std::nullopt;
    return time;
}

bool NmeaSentenceParser::hasValidChecksum(const QByteArray &sentence)
{
    const qsizetype star = sentence.lastIndexOf('*');
    // Requires a leading '$' and at least two characters after the last '*'.
    if (!sentence.startsWith('$') || star < 0 || star + 3 > sentence.size())
        return false;
    quint8 sum = 0;
    // XOR of every byte between '$' and '*': for "$AB*03", 0x41 ^ 0x42 = 0x03.
    for (qsizetype i = 1; i < star; ++i)
        sum ^= quint8(sentence.at(i));
    bool ok = false;
    const uint given = sentence.mid(star + 1, 2).toUInt(&ok, 16);
    return ok && given == sum;
}
