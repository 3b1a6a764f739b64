/*
 * Checks the week number, the time formatting and the readers of the current time. Expected
 * moments are built from local calendar dates, so they depend on the time zone in force when they
 * are computed. The set clock is shared by the whole process, and the test that sets it also
 * clears it.
 */
#include "nxkit/platform/ios/ZNativeClock.h"

#include "nxkit/core/Clock.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZString.h"
#include "tests/core/ScopedVariable.h"

#include <gtest/gtest.h>

#include <ctime>
#include <utility>

namespace {

// The tm structure counts years from 1900 and months from 0, so December 2012 goes in as 112 and
// 11.
int64_t localSeconds(int year, int month, int day, int hour, int minute, int second)
{
    std::tm parts {};
    parts.tm_year = year - 1900;
    parts.tm_mon = month - 1;
    parts.tm_mday = day;
    parts.tm_hour = hour;
    parts.tm_min = minute;
    parts.tm_sec = second;
    // A negative flag lets mktime work out whether summer time applies on that date.
    parts.tm_isdst = -1;
    return mktime(&parts);
}

struct WeekCase {
    const char* name;
    int64_t seconds;
    int week;
};

// The reference is standard time: where the last day of 2012 fell in summer time, weeks turn at 1:00 local.
TEST(ZNativeClock, WeeksStartOnMondayThirtyFirstOfDecember2012)
{
    // In these zone strings the sign is reversed: NZST-12 lies twelve hours ahead of UTC.
    for (const auto& [zone, hour] : {std::pair{"UTC0", 0}, std::pair{"CET-1CEST,M3.5.0,M10.5.0/3", 0},
                                     std::pair{"NZST-12NZDT,M9.5.0,M4.1.0/3", 1}}) {
        SCOPED_TRACE(zone);
        // The zone has to be set before the table is built, since localSeconds reads it.
        const ScopedVariable scoped = scopedTimeZone(zone);
        const WeekCase cases[] = {
            {"first moment", localSeconds(2012, 12, 31, hour, 0, 0), 1},
            {"end of first week", localSeconds(2013, 1, 7, hour, 0, 0) - 1, 1},
            {"second week", localSeconds(2013, 1, 7, hour, 0, 0), 2},
        };
        for (const WeekCase& c : cases) {
            SCOPED_TRACE(c.name);
            EXPECT_EQ(ZNative::weekNumberAt(c.seconds), c.week);
        }
    }
}

TEST(ZNativeClock, FormatsIntoThirtyOneCharactersAtMost)
{
    const double time = static_cast<double>(localSeconds(2019, 3, 4, 12, 0, 0)) + 0.75;
    EXPECT_EQ(ZNative::formatTime(ZString::createWithStdString("%d/%m/%Y"), time)->getUtf8String(), "04/03/2019");
    // Day of the year: 31 for January, 28 for February and 4 in March make 63.
    EXPECT_EQ(ZNative::formatTime(ZString::createWithStdString("%j"), time)->getUtf8String(), "063");
    // Eight four-digit years need 32 characters, one too many, and the result is then empty and
    // not cut short.
    EXPECT_EQ(ZNative::formatTime(ZString::createWithStdString("%Y%Y%Y%Y%Y%Y%Y%Y"), time)->getUtf8String(), "");
    ZAutoreleasePool::drain();
}

} // namespace

// A set wall clock (a headless run's --clock) is what every reader of the time sees.
TEST(ZNativeClock, ReadsTheSetClock)
{
    NX3::setSystemClock(4102444800.25);
    const double seconds = ZNative::getCurrentTime();
    const int64_t whole = ZNative::getCurrentTimeSeconds();
    const double millis = ZNative::getCurrentTimeMillis();
    // All three readings are taken before the clock is cleared, and the checks on them follow
    // later.
    NX3::clearSystemClock();
    EXPECT_NEAR(seconds, 4102444800.25, 1e-3);
    EXPECT_EQ(whole, 4102444800);
    EXPECT_NEAR(millis, 4102444800250.0, 1.0);
    EXPECT_GT(ZNative::getCurrentTimeSeconds(), 1700000000) << "the system clock once cleared";
    EXPECT_LT(ZNative::getCurrentTimeSeconds(), 4102444800);
}
