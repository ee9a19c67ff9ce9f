#pragma once

#include <QCoreApplication>
#include <QTimer>
#include <cstdio>
#include <ctime>

// The moment a program's first wanted frame is on screen, on the monotonic clock shared by all
// processes of the machine, printed as "painted <nanoseconds>" before the program quits.
inline qint64 monotonicNanoseconds()
{
    timespec now {};
    clock_gettime(CLOCK_MONOTONIC, &now);
    return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
}

// Called while the last widget of the frame paints; the frame is flushed before the next turn of
// the event loop, where the time is taken.
inline void reportFrameAndQuit()
{
    QTimer::singleShot(0, qApp, [] {
        std::printf("painted %lld\n", static_cast<long long>(monotonicNanoseconds()));
        std::fflush(stdout);
        QCoreApplication::quit();
    });
}
