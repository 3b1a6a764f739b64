/*
 * Serves the steady and wall clocks, with one switch that replaces the wall clock by a set value.
 * While the switch is on, that value also drives `steadyOrSetNanoseconds`, but `steadyNanoseconds`
 * keeps real time.
 */
#include "nxkit/core/Clock.h"

#include <atomic>
#include <chrono>

namespace NX3 {

namespace {

// read from worker threads too (loaders stamp their requests)
std::atomic<bool> clockSet {false};
std::atomic<double> setSeconds {0.0};

} // namespace

int64_t steadyNanoseconds()
{
    const auto sinceEpoch = std::chrono::steady_clock::now().time_since_epoch();
    return std::chrono::duration_cast<std::chrono::nanoseconds>(sinceEpoch).count();
}

double systemSeconds()
{
    if (clockSet.load())
        return setSeconds.load();
    const auto sinceEpoch = std::chrono::system_clock::now().time_since_epoch();
    const int64_t microseconds = std::chrono::duration_cast<std::chrono::microseconds>(sinceEpoch).count();
    return static_cast<double>(microseconds) / 1000000.0;
}

} // namespace NX3

namespace NX3 {

int64_t steadyOrSetNanoseconds()
{
    if (!clockSet.load())
        return steadyNanoseconds();
    // Seconds to nanoseconds: 1.5 becomes 1500000000.
    return static_cast<int64_t>(setSeconds.load() * 1e9);
}

void setSystemClock(double seconds)
{
    // Value first, flag second: a thread that sees the clock newly set must not read the old
    // value.
    setSeconds.store(seconds);
    clockSet.store(true);
}

void advanceSystemClock(double seconds)
{
    // With no clock set this has no visible effect, and the next `setSystemClock` overwrites it.
    setSeconds.store(setSeconds.load() + seconds);
}

void clearSystemClock()
{
    clockSet.store(false);
}

bool isSystemClockSet()
{
    return clockSet.load();
}

} // namespace NX3
