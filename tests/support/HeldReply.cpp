#include "support/HeldReply.h"

#include "support/WaitUntil.h"

#include <QList>
#include <QSet>
#include <condition_variable>
#include <mutex>

namespace {
// Only a test that forgets to release (or fails first) reaches this.
constexpr auto kLongestHold = std::chrono::seconds(30);
}

struct HeldReply::State
{
    mutable std::mutex mutex;
    std::condition_variable released;
    QList<StandinRequest> requests;
    QSet<int> releasedArrivals;
    int nextRelease = 0;
    bool all = false;

    // Blocks the service's thread until the request is let go.
    void hold(const StandinRequest &request)
    {
        std::unique_lock lock(mutex);
        const int arrival = int(requests.size());
        requests.append(request);
        // Each waiter checks its own arrival number or the all flag, so notify_all wakes every
        // waiter and only the released ones go on.
        released.wait_for(lock, kLongestHold, [&] { return all || releasedArrivals.contains(arrival); });
    }

    void let(int arrival)
    {
        {
            std::lock_guard lock(mutex);
            releasedArrivals.insert(arrival);
        }
        released.notify_all();
    }
};

HeldReply::HeldReply() : m_state(std::make_shared<State>()) {}

HeldReply::~HeldReply()
{
    releaseAll();
}

StandinService::Handler HeldReply::handler(StandinReply reply)
{
    return handler([reply](const StandinRequest &) { return reply; });
}

StandinService::Handler HeldReply::handler(StandinService::Handler answer)
{
    // The handler holds its own reference to the state, so it keeps working if the service calls
    // it after the HeldReply is gone.
    return [state = m_state, answer = std::move(answer)](const StandinRequest &request) {
        state->hold(request);
        return answer(request);
    };
}

int HeldReply::arrived() const
{
    std::lock_guard lock(m_state->mutex);
    return int(m_state->requests.size());
}

StandinRequest HeldReply::request(int arrival) const
{
    std::lock_guard lock(m_state->mutex);
    return m_state->requests.value(arrival);
}

bool HeldReply::waitForArrivals(int count, int timeoutMs) const
{
    return waitUntil([this, count] { return arrived() >= count; }, timeoutMs);
}

void HeldReply::release()
{
    int arrival = 0;
    {
        std::lock_guard lock(m_state->mutex);
        // Arrivals already released are skipped. With 0 and 2 released, nextRelease becomes 1, and
        // that number may be released before its request has arrived.
        while (m_state->releasedArrivals.contains(m_state->nextRelease))
            ++m_state->nextRelease;
        arrival = m_state->nextRelease;
    }
    m_state->let(arrival);
}

void HeldReply::release(int arrival)
{
    m_state->let(arrival);
}

bool HeldReply::releaseFirst(const std::function<bool(const StandinRequest &)> &which)
{
    int found = -1;
    {
        std::lock_guard lock(m_state->mutex);
        for (int arrival = 0; arrival < m_state->requests.size() && found < 0; ++arrival) {
            if (!m_state->releasedArrivals.contains(arrival) && which(m_state->requests.at(arrival)))
                found = arrival;
        }
    }
    if (found < 0)
        return false;
    m_state->let(found);
    return true;
}

void HeldReply::releaseAll()
{
    {
        std::lock_guard lock(m_state->mutex);
        m_state->all = true;
    }
    m_state->released.notify_all();
}
