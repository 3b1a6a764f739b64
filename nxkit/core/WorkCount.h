#pragma once

#include <condition_variable>
#include <mutex>

namespace NX3 {

/// How much work is running, and waits for none to be; safe from any thread.
class WorkCount {
public:
    void begin();
    void end();
    /// Blocks until no work runs.
    void waitForNone();
    /// Blocks until no work runs or `seconds` of wall time have passed; false when time ran out.
    bool waitForNone(double seconds);

private:
    std::mutex m_mutex;
    std::condition_variable m_none;
    int m_running = 0;
};

} // namespace NX3
