#pragma once

#include <cstdint>
#include <functional>

namespace NX3 {

/// Reads a monotonic clock in nanoseconds; classes that wait take one so tests can drive time.
using SteadyClock = std::function<int64_t()>;
/// Reads the wall clock in seconds since the Unix epoch.
using SystemClock = std::function<double()>;

/// The process's steady clock, in nanoseconds.
int64_t steadyNanoseconds();
/// The steady clock; while the wall clock is set (`setSystemClock`), that clock instead, so waits on it follow a
/// headless run's frames.
int64_t steadyOrSetNanoseconds();
/// The system clock in whole microseconds since the Unix epoch, as seconds; once set,
/// the set clock instead.
double systemSeconds();
/// From now on the wall clock reads this Unix time and moves only by `advanceSystemClock`
/// (headless runs and scripts: the same dates every run).
void setSystemClock(double seconds);
void advanceSystemClock(double seconds);
/// Back to the system's clock.
void clearSystemClock();
bool isSystemClockSet();

} // namespace NX3
