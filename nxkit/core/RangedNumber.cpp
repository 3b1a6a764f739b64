/*
 * Brings numbers into a given range and logs a warning when that changes them. Text is parsed to
 * 64 bits first, then takes the same path as an integer, and both public clamps end in one shared
 * template.
 */
#include "nxkit/core/RangedNumber.h"

#include "nxkit/core/Log.h"
#include "nxkit/core/ZString.h"

#include <algorithm>

namespace NX3::RangedNumber {

namespace {

template <class Number>
Number clampWithLine(Number value, Number min, Number max, const char* tag, const std::string& what, const std::string& written)
{
    // Needs min <= max, as std::clamp is undefined otherwise.
    const Number clamped = std::clamp(value, min, max);
    if (clamped != value)
        log(LogLevel::Warning, tag, "%1=\"%2\" lies outside %3 to %4; %5 is used", what, written, min, max, clamped);
    return clamped;
}

} // namespace

int32_t clamp(int64_t value, int32_t min, int32_t max, const char* tag, const std::string& what, const std::string& written)
{
    // Clamping in 64 bits makes the cast lossless: 5000000000 with a maximum of 1000000 gives
    // 1000000, not a wrapped number.
    return static_cast<int32_t>(clampWithLine<int64_t>(value, min, max, tag, what, written));
}

float clamp(float value, float min, float max, const char* tag, const std::string& what, const std::string& written)
{
    return clampWithLine(value, min, max, tag, what, written);
}

int32_t fromText(const std::string& text, int32_t min, int32_t max, const char* tag, const std::string& what)
{
    return clamp(ZString::longLongValueOfUtf8(text), min, max, tag, what, text);
}

} // namespace NX3::RangedNumber
