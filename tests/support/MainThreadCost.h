#pragma once

#include <QString>
#include <QTimer>

// What the program spends while a test waits for something to happen: the most processor time the
// main thread spent between two turns of its event loop, and how far resident memory rose (at its
// peak) above where it stood when the watch began; with AddressSanitizer, the memory the program
// holds (see the source). Start it once the test's own data is built.
//
// The stall is counted in the main thread's own processor time, not on the wall clock: a crowded
// machine stretches wall time without limit, while the work the main thread does stays the same.
class MainThreadCost
{
public:
    MainThreadCost();
    MainThreadCost(const MainThreadCost &) = delete;
    MainThreadCost &operator=(const MainThreadCost &) = delete;

    // The most processor time, in milliseconds, the main thread spent without returning to its
    // event loop.
    qint64 longestStallMs() const;
    qint64 peakGrowthMegabytes() const;
    // "longest stall 120 ms, memory +85 MB", for failure messages and reports.
    QString summary() const;

private:
    void tick();

    QTimer m_ticker;
    qint64 m_lastTickNs = 0;
    qint64 m_longest = 0;
    qint64 m_startKilobytes = 0;
    qint64 m_peakKilobytes = 0;
};
