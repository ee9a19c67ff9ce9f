#include "support/MainThreadCost.h"

#include "support/ProcessStatus.h"
#include "support/ThreadCpuClock.h"

#if defined(__SANITIZE_ADDRESS__)
#include <cstddef>
// AddressSanitizer's allocator statistics (GCC installs no header for them).
extern "C" std::size_t __sanitizer_get_current_allocated_bytes();
#endif

namespace {

#if defined(__SANITIZE_ADDRESS__)
// With AddressSanitizer, freed memory waits in a quarantine of up to 256 MB before it is used
// again, so resident memory grows by everything allocated meanwhile; what the program holds is
// the allocator's count of live bytes.
qint64 heldKilobytes()
{
    return qint64(__sanitizer_get_current_allocated_bytes()) / 1024;
}
#endif

}

MainThreadCost::MainThreadCost()
{
#if defined(__SANITIZE_ADDRESS__)
    m_startKilobytes = heldKilobytes();
    m_peakKilobytes = m_startKilobytes;
#else
    m_startKilobytes = processStatusKilobytes("VmRSS:");
    resetResidentPeak();
#endif
    m_lastTickNs = ThreadCpuClock::nowNanoseconds();
    m_ticker.setInterval(5);
    QObject::connect(&m_ticker, &QTimer::timeout, &m_ticker, [this] { tick(); });
    m_ticker.start();
}

void MainThreadCost::tick()
{
    const qint64 now = ThreadCpuClock::nowNanoseconds();
    m_longest = qMax(m_longest, (now - m_lastTickNs) / 1000000);
    m_lastTickNs = now;
#if defined(__SANITIZE_ADDRESS__)
    m_peakKilobytes = qMax(m_peakKilobytes, heldKilobytes());
#endif
}

qint64 MainThreadCost::longestStallMs() const
{
    // A stall still under way when asked counts too.
    return qMax(m_longest, (ThreadCpuClock::nowNanoseconds() - m_lastTickNs) / 1000000);
}

qint64 MainThreadCost::peakGrowthMegabytes() const
{
#if defined(__SANITIZE_ADDRESS__)
    const qint64 peak = qMax(m_peakKilobytes, heldKilobytes());
#else
    const qint64 peak = processStatusKilobytes("VmHWM:");
#endif
    return qMax<qint64>(0, peak - m_startKilobytes) / 1024;
}

QString MainThreadCost::summary() const
{
    return QStringLiteral("longest stall %1 ms of main-thread CPU, memory +%2 MB").arg(longestStallMs()).arg(peakGrowthMegabytes());
}
