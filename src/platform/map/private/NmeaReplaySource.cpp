/*
 * Replays a recorded NMEA log as a Qt position source. The constructor parses the whole log at
 * once: read folds sentences that share a time of day into one Fix and fills in missing dates.
 * startUpdates fires a single-shot timer, and each reportNext emits one fix, then rearms the timer
 * for the gap to the next fix's time. m_next indexes the next fix to report, and m_last holds the
 * fix reported last.
 */
#include "platform/map/private/NmeaReplaySource.h"

#include "platform/map/private/NmeaSentenceParser.h"
#include "platform/core/TimeScale.h"

#include <QFile>

namespace {
constexpr int kSecondsPerDay = 24 * 60 * 60;

// Seconds from one time of day to a later one, across midnight.
double secondsBetween(const QTime &from, const QTime &to)
{
    // From 23:59:59 to 00:00:01, msecsTo gives −86398000; adding a day makes it 2000 ms, or 2.0 s.
    const int ms = from.msecsTo(to);
    return (ms < 0 ? ms + kSecondsPerDay * 1000 : ms) / 1000.0;
}

// One report for the sentences of one time: the later sentence's position, with what the
// earlier one knew besides (an RMC's date, course and speed; a GGA's altitude).
QGeoPositionInfo merged(const QGeoPositionInfo &earlier, const QGeoPositionInfo &later)
{
    // The position comes from the later sentence; altitude, timestamp and the listed attributes
    // come from the earlier one only where the later lacks them.
    QGeoPositionInfo info = later;
    QGeoCoordinate coordinate = later.coordinate();
    const auto is3D = [](const QGeoPositionInfo &position) {
        return position.coordinate().type() == QGeoCoordinate::Coordinate3D;
    };
    if (!is3D(later) && is3D(earlier))
        coordinate.setAltitude(earlier.coordinate().altitude());
    info.setCoordinate(coordinate);
    if (!info.timestamp().isValid())
        info.setTimestamp(earlier.timestamp());
    for (auto attribute : {QGeoPositionInfo::Direction, QGeoPositionInfo::GroundSpeed,
                           QGeoPositionInfo::MagneticVariation, QGeoPositionInfo::HorizontalAccuracy,
                           QGeoPositionInfo::VerticalAccuracy}) {
        if (!info.hasAttribute(attribute) && earlier.hasAttribute(attribute))
            info.setAttribute(attribute, earlier.attribute(attribute));
    }
    return info;
}
}

NmeaReplaySource *NmeaReplaySource::fromFile(const QString &path, QObject *parent)
{
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly))
        return nullptr;
    return new NmeaReplaySource(file.readAll(), parent);
}

NmeaReplaySource::NmeaReplaySource(const QByteArray &log, QObject *parent)
    : QGeoPositionInfoSource(parent)
{
    // Single-shot, because reportNext rearms the timer with each gap, so the pace follows the
    // log's own times.
    m_timer.setSingleShot(true);
    connect(&m_timer, &QTimer::timeout, this, &NmeaReplaySource::reportNext);
    read(log);
}

void NmeaReplaySource::read(const QByteArray &log)
{
    NmeaSentenceParser parser;
    for (const QByteArray &line : log.split('\n')) {
        // Trimming also drops the trailing carriage return of CRLF logs.
        const QByteArray sentence = line.trimmed();
        const std::optional<QTime> time = NmeaSentenceParser::timeOfDay(sentence);
        // Sentences without a readable time are skipped before they are parsed.
        const std::optional<QGeoPositionInfo> fix = time ? parser.fix(sentence) : std::nullopt;
        if (!fix)
            continue;
        // Only neighbouring sentences merge, so a time that appears again later becomes a separate
        // fix.
        if (!m_fixes.isEmpty() && m_fixes.last().time == *time)
            m_fixes.last().info = merged(m_fixes.last().info, *fix);
        else
            m_fixes.append({*time, *fix});
    }
    // A GGA sentence carries the time of day only: its date is the one of the fixes before it.
    QDate date = QDateTime::currentDateTimeUtc().date();
    // Before the first dated fix, today's UTC date is used.
    for (Fix &fix : m_fixes) {
        if (fix.info.timestamp().isValid())
            date = fix.info.timestamp().date();
        else
            fix.info.setTimestamp(QDateTime(date, fix.time, Qt::UTC));
    }
}

// The flag is ignored, since every fix comes from the satellite log.
QGeoPositionInfo NmeaReplaySource::lastKnownPosition(bool) const
{
    return m_last;
}

QGeoPositionInfoSource::PositioningMethods NmeaReplaySource::supportedPositioningMethods() const
{
    return SatellitePositioningMethods;
}

int NmeaReplaySource::minimumUpdateInterval() const
{
    return 0;
}

QGeoPositionInfoSource::Error NmeaReplaySource::error() const
{
    return NoError;
}

void NmeaReplaySource::startUpdates()
{
    // A second call while running does not restart the timer, and a restart after stopUpdates
    // resumes at m_next.
    if (!m_timer.isActive())
        m_timer.start(0);
}

void NmeaReplaySource::stopUpdates()
{
    m_timer.stop();
}

void NmeaReplaySource::requestUpdate(int)
{
    // Nothing is emitted before the first report; after it, the last fix is emitted again on the
    // next event loop pass.
    if (m_last.isValid())
        QTimer::singleShot(0, this, [this] { Q_EMIT positionUpdated(m_last); });
}

void NmeaReplaySource::reportNext()
{
    // Past the last fix nothing happens, so the replay stays ended.
    if (m_next >= m_fixes.size())
        return;
    const Fix &fix = m_fixes.at(m_next++);
    m_last = fix.info;
    if (m_next < m_fixes.size())
        m_timer.start(TimeScale::milliseconds(secondsBetween(fix.time, m_fixes.at(m_next).time)));
    Q_EMIT positionUpdated(m_last);
}
