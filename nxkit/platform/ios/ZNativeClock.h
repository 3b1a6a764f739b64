#pragma once

#include <cstdint>

class ZString;

/// Clock and calendar queries on the local wall clock.
namespace ZNative {

/// Seconds since 1970 with the microseconds as fraction.
double getCurrentTime();
int64_t getCurrentTimeSeconds();
/// Seconds times 1000 plus microseconds times 0.001.
double getCurrentTimeMillis();
/// 1 in the week that starts on Monday 31 December 2012, 00:00 local time.
int getWeekNumber();
/// Weeks counted as getWeekNumber does, for a given time in seconds.
int weekNumberAt(int64_t seconds);
/// strftime of the time (truncated to whole seconds, local time) into at most
/// 31 characters; empty when the result does not fit. Autoreleased.
ZString* formatTime(const ZString* pattern, double seconds);
int getCurrentYear();
/// 0 for January.
int getCurrentMonth();
/// 1 to 31.
int getCurrentDay();

} // namespace ZNative
