#pragma once

#include <QElapsedTimer>
#include <QString>
#include <QTimer>

// What the program spends while a test waits for something to happen: the longest the main
// thread went without turning its event loop, and how far resident memory rose (at its peak) above
// where it stood when the watch began; with AddressSanitizer, the memory the program holds (see
// the source). Start it once the test's own data is built.
class MainThreadCost
{
public:
    MainThreadCost();
    MainThreadCost(const MainThreadCost &) = delete;
    MainThreadCost &operator=(const MainThreadCost &) = delete;

    qint64 longestStallMs() const;
    qint64 peakGrowthMegabytes() const;
    // "longest stall 120 ms, memory +85 MB", for failure messages and reports.
    QString summary() const;

private:
    void tick();

    QElapsedTimer m_clock;
    QTimer m_ticker;
    qint64 m_lastTick = 0;
    qint64 m_longest = 0;
    qint64 m_startKilobytes = 0;
    qint64 m_peakKilobytes = 0;
};
