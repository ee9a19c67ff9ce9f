#pragma once

#include <QObject>

// Reports, on standard output, the moment the banner's first slide has been painted: the line
// "painted <ns>" on the machine's monotonic clock. Installed by main only when the environment
// variable TAVRIN_STARTUP_PROBE is set, for scripts/measure-startup; it never quits the program.
class StartupProbe : public QObject
{
public:
    static void installIfRequested();

protected:
    bool eventFilter(QObject *watched, QEvent *event) override;

private:
    bool m_reported = false;
};
