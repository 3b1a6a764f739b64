/*
 * Reads one wall clock, real or set, and derives seconds, milliseconds, week numbers and calendar
 * fields from it. Current-time queries go through now(), while weekNumberAt and formatTime work on
 * a time their caller passes in. Calendar fields are broken down in the local time zone.
 */
#include "nxkit/platform/ios/ZNativeClock.h"

#include "nxkit/core/Clock.h"
#include "nxkit/core/ZString.h"

#include <sys/time.h>
#include <ctime>

namespace ZNative {

namespace {

/// The wall clock as the framework reads it, so a set clock (`nxapp --clock`) moves the calendar too.
timeval now()
{
    timeval value {};
    if (!NX3::isSystemClockSet()) {
        gettimeofday(&value, nullptr);
        return value;
    }
    const double seconds = NX3::systemSeconds();
    value.tv_sec = static_cast<time_t>(seconds);
    // What is left after the whole seconds, scaled to microseconds: 12.25 gives tv_sec 12 and
    // tv_usec 250000.
    value.tv_usec = static_cast<suseconds_t>((seconds - static_cast<double>(value.tv_sec)) * 1e6);
    return value;
}

std::tm localNow()
{
    const time_t seconds = now().tv_sec;
    std::tm parts {};
    localtime_r(&seconds, &parts);
    return parts;
}

} // namespace

double getCurrentTime()
{
    const timeval value = now();
    return static_cast<double>(value.tv_sec) + value.tv_usec * 1e-6;
}

int64_t getCurrentTimeSeconds()
{
    return now().tv_sec;
}

double getCurrentTimeMillis()
{
    const timeval value = now();
    return static_cast<double>(value.tv_sec) * 1000.0 + value.tv_usec * 0.001;
}

int weekNumberAt(int64_t seconds)
{
    // day 0 of January 2013 is 31 December 2012, a Monday
    std::tm start {};
    start.tm_year = 113;
    start.tm_mon = 0;
    start.tm_mday = 0;
    start.tm_isdst = 0;
    // mktime normalizes day 0 to the last day of the month before and reads the fields as local
    // time.
    const time_t first = mktime(&start);
    // 604800 is the seconds in a week: 604799 seconds after first is still week 1, 604800 is week
    // 2.
    return static_cast<int>((seconds - first) / 604800) + 1;
}

int getWeekNumber()
{
    return weekNumberAt(getCurrentTimeSeconds());
}

ZString* formatTime(const ZString* pattern, double seconds)
{
    const std::string format = pattern ? pattern->getNarrowString() : "";
    const time_t whole = static_cast<time_t>(seconds);
    std::tm parts {};
    localtime_r(&whole, &parts);
    char buffer[32];
    // Length 0 stands for an empty pattern as well as for a result that does not fit with its
    // terminator.
    const size_t length = format.empty() ? 0 : strftime(buffer, sizeof(buffer), format.c_str(), &parts);
    return ZString::createWithUtf8(buffer, static_cast<int32_t>(length));
}

int getCurrentYear()
{
    return localNow().tm_year + 1900;
}

int getCurrentMonth()
{
    return localNow().tm_mon;
}

int getCurrentDay()
{
    return localNow().tm_mday;
}

} // namespace ZNative
