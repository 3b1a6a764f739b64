/*
 * Turns the seconds left into the countdown's text. The instance only adds its mode to the static
 * formatter, which hands two-unit text to the map's timer helper and builds three-unit text
 * itself.
 */
#include "game/features/dailyspin/SpinTimerElement.h"

#include "game/map/TimerElementExt.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/TextResources.h"

#include <cstdio>
#include <string>

namespace {

// the unit strings the missions' countdown shows too: day, hour, minute, second
constexpr int32_t kSpinTimerUnits[] = {346, 347, 348, 349};

std::string spinTimerField(int32_t value, int32_t unit)
{
    char digits[16];
    std::snprintf(digits, sizeof digits, "%02d", value);
    const ZString* name = TextResources::findString(ResourceId(STR_MENU, kSpinTimerUnits[unit]));
    // A unit missing from the string table leaves the bare digits.
    return digits + (name ? name->getUtf8String() : std::string());
}

} // namespace

SpinTimerElement* SpinTimerElement::init(TimerElementDelegate* newDelegate, int64_t font, int32_t seconds,
                                         int32_t newMode)
{
    initWithDuration(newDelegate, font, seconds);
    mode = newMode;
    return this;
}

ZString* SpinTimerElement::formatTime()
{
    return formatText(secondsLeft, mode);
}

ZString* SpinTimerElement::formatText(int32_t seconds, int32_t mode)
{
    if (mode != ThreeUnits)
        return TimerElementExt::timeText(seconds);
    // Each field is what the larger unit leaves over: 90000 seconds are 1 day, 25 - 24 = 1 hour
    // and 1500 - 1500 = 0 minutes.
    const int32_t days = seconds / 86400;
    const int32_t hours = seconds / 3600 - days * 24;
    const int32_t minutes = seconds / 60 - (seconds / 3600) * 60;
    const bool underADay = seconds > -86400 && seconds < 86400;
    std::string text = underADay
        ? spinTimerField(hours, 1) + " " + spinTimerField(minutes, 2) + " " + spinTimerField(seconds % 60, 3)
        : spinTimerField(days, 0) + " " + spinTimerField(hours, 1) + " " + spinTimerField(minutes, 2);
    // Only one zero goes: "00h 05m 09s" becomes "0h 05m 09s".
    if (!text.empty() && text[0] == '0')
        text.erase(0, 1);
    return ZString::createWithStdString(text);
}
