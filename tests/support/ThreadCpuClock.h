#pragma once

#include <QtGlobal>
#include <ctime>

// The processor time of the calling thread: what a piece of work costs that thread, however
// crowded the machine. Wall time on a busy machine stretches without limit.
class ThreadCpuClock
{
public:
    ThreadCpuClock() { restart(); }

    static qint64 nowNanoseconds()
    {
        timespec now{};
        clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
        return qint64(now.tv_sec) * 1000000000 + now.tv_nsec;
    }

    void restart() { m_start = nowNanoseconds(); }
    qint64 elapsedNanoseconds() const { return nowNanoseconds() - m_start; }
    qint64 elapsedMilliseconds() const { return elapsedNanoseconds() / 1000000; }

private:
    qint64 m_start = 0;
};
