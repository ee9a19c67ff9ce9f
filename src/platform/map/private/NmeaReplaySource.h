#pragma once

#include <QGeoPositionInfo>
#include <QGeoPositionInfoSource>
#include <QList>
#include <QTimer>

// Replays a recorded NMEA log (RMC and GGA sentences) as a position source, at the pace of the
// sentences' times. Only fixes reach the listener: a sentence the receiver marks invalid is
// skipped, never reported as a position. The sentences of one time make one report; the last
// one of the file is reported too. The replay stops at the end of the file.
class NmeaReplaySource : public QGeoPositionInfoSource
{
    Q_OBJECT
public:
    // None when the file cannot be read.
    static NmeaReplaySource *fromFile(const QString &path, QObject *parent);

    NmeaReplaySource(const QByteArray &log, QObject *parent);

    QGeoPositionInfo lastKnownPosition(bool fromSatellitePositioningMethodsOnly = false) const override;
    PositioningMethods supportedPositioningMethods() const override;
    int minimumUpdateInterval() const override;
    Error error() const override;

public Q_SLOTS:
    void startUpdates() override;
    void stopUpdates() override;
    void requestUpdate(int timeout = 0) override;

private:
    struct Fix
    {
        QTime time;
        QGeoPositionInfo info;
    };

    void read(const QByteArray &log);
    void reportNext();

    QList<Fix> m_fixes;
    qsizetype m_next = 0;
    QGeoPositionInfo m_last;
    QTimer m_timer;
};
