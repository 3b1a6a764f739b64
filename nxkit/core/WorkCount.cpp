/*
 * Keeps a mutex-guarded count of running work and wakes every waiter when an end brings it to
 * zero.
 */
#include "nxkit/core/WorkCount.h"

#include <chrono>

namespace NX3 {

void WorkCount::begin()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    ++m_running;
}

void WorkCount::end()
{
    std::lock_guard<std::mutex> lock(m_mutex);
    if (--m_running == 0)
        m_none.notify_all();
}

void WorkCount::waitForNone()
{
    std::unique_lock<std::mutex> lock(m_mutex);
    // The predicate is tested before sleeping, so a count already at zero returns at once.
    m_none.wait(lock, [this] { return m_running == 0; });
}

bool WorkCount::waitForNone(double seconds)
{
    std::unique_lock<std::mutex> lock(m_mutex);
    return m_none.wait_for(lock, std::chrono::duration<double>(seconds), [this] { return m_running == 0; });
}

} // namespace NX3
