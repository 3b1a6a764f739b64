/*
 * Formats a countdown as its two largest useful units. When following the nearest mission,
 * formatTime first overwrites the inherited count with that mission's deadline, then both modes go
 * through timeText, which can also be called without a timer.
 */
#include "game/map/TimerElementExt.h"

#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/TextResources.h"

#include <algorithm>
#include <cstdio>
#include <limits>
#include <string>

namespace {

constexpr int64_t kDay = 86400;
constexpr int64_t kHour = 3600;
// unit strings: day, hour, minute, second
constexpr int32_t kDayUnit = 346;
constexpr int32_t kHourUnit = 347;
constexpr int32_t kMinuteUnit = 348;
constexpr int32_t kSecondUnit = 349;

std::string twoDigits(int64_t value)
{
    // A 64-bit number takes at most 20 characters with its sign, so 24 bytes leave room for the
    // terminator.
    char text[24];
    std::snprintf(text, sizeof text, "%02lld", static_cast<long long>(value));
    return text;
}

std::string unit(int32_t index)
{
    const ZString* text = TextResources::findString(ResourceId(STR_MENU, index));
    // A missing string gives an empty unit, so the number is shown alone.
    return text ? text->getUtf8String() : std::string();
}

} // namespace

TimerElementExt* TimerElementExt::alloc()
{
    return new TimerElementExt();
}

TimerElementExt* TimerElementExt::initWith(TimerElementDelegate* newDelegate, int64_t font, int32_t seconds,
                                           bool followNearestMission)
{
    // The follow flag is still false during this call, so a formatTime made inside it would use
    // the given seconds.
    initWithDuration(newDelegate, font, seconds);
    useNearestMissionTimeout = followNearestMission;
    return this;
}

ZString* TimerElementExt::formatTime()
{
    if (useNearestMissionTimeout) {
        // no active mission reads as the largest deadline; the count holds 32 bits
        const int64_t nearest = nearestMissionTimeout ? nearestMissionTimeout() : std::numeric_limits<int64_t>::max();
        // Without a callback the largest 64-bit value is clamped to 2147483647, which timeText
        // shows as 24855 days and 03 hours.
        secondsLeft = static_cast<int32_t>(std::clamp<int64_t>(nearest, std::numeric_limits<int32_t>::min(),
                                                               std::numeric_limits<int32_t>::max()));
    }
    return timeText(secondsLeft);
}

ZString* TimerElementExt::timeText(int64_t seconds)
{
    const int64_t hours = (seconds / kHour) % 24;
    int64_t first = 0;
    int64_t second = 0;
    int32_t firstUnit = 0;
    int32_t secondUnit = 0;
    // Both signs are tested because the % 24 above drops whole days. For example, 93784 seconds is
    // 26 hours, which gives 1 day and 02 hours.
    if (seconds >= kDay || seconds <= -kDay) {
        first = seconds / kDay;
        firstUnit = kDayUnit;
        second = hours;
        secondUnit = kHourUnit;
    } else if (hours != 0) {
        first = hours;
        firstUnit = kHourUnit;
        second = (seconds / 60) % 60;
        secondUnit = kMinuteUnit;
    } else {
        first = (seconds / 60) % 60;
        firstUnit = kMinuteUnit;
        second = seconds % 60;
        secondUnit = kSecondUnit;
    }
    std::string text =
        NX::formatString("%1%2 %3%4", twoDigits(first), unit(firstUnit), twoDigits(second), unit(secondUnit));
    // Only one zero goes, and only from the first number: 59 seconds starts as "00" minutes and
    // keeps a single "0", while "10" is untouched.
    if (!text.empty() && text[0] == '0')
        text.erase(0, 1);
    return ZString::createWithStdString(text);
}
