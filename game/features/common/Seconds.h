#pragma once

#include <climits>
#include <cstdint>

/// Time arithmetic of the feature modules over stored stamps, which may come
/// from other devices or a damaged file: results saturate instead of wrapping.
namespace mok2 {

/// Seconds from a stored stamp to now (negative when the clock was set back).
inline int64_t secondsSince(int64_t stamp, int64_t now)
{
    int64_t elapsed = 0;
    if (__builtin_sub_overflow(now, stamp, &elapsed))
        return stamp < 0 ? INT64_MAX : INT64_MIN;
    return elapsed;
}

/// A delay in hours as seconds.
inline int64_t hoursToSeconds(int64_t hours)
{
    int64_t seconds = 0;
    if (__builtin_mul_overflow(hours, int64_t{3600}, &seconds))
        return hours < 0 ? INT64_MIN : INT64_MAX;
    return seconds;
}

} // namespace mok2
