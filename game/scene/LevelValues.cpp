/*
 * Reads numbers from a level node's dictionary, keeps them within fixed limits and logs the ones
 * it clamps or refuses. Most readers go through levelFloat with their own limits;
 * levelTargetOffset instead falls back to 0, since a clamped offset would still miss the target.
 * The log lines take the node's name from one shared string, which LevelNodeScope sets and
 * restores, so a scope has to be alive while its node is read.
 */
#include "game/scene/LevelValues.h"

#include "game/scene/BodyDescription.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/StringFormatter.h"
#include "nxkit/core/ZString.h"

#include <charconv>
#include <cmath>
#include <limits>
#include <system_error>

namespace {

// loading runs on the main thread only
std::string& currentLevelNode()
{
    static std::string name = "design";
    return name;
}

// The stream reading numbers knows no NaN and no infinity (it reads them as
// 0), so they are looked for in the text.
bool namesNonFiniteNumber(const std::string& text)
{
    double parsed = 0.0;
    const auto result = std::from_chars(text.data(), text.data() + text.size(), parsed);
    // A number too large for a double, such as 1e400, gives an error code here and does not count
    // as non-finite; it goes on to the range check.
    return result.ec == std::errc() && !std::isfinite(parsed);
}

} // namespace

// Scopes nest: the outer name is saved here and returns when the inner scope ends, so they must
// end in reverse order.
LevelNodeScope::LevelNodeScope(const ZString& tag)
    : m_previous(currentLevelNode())
{
    currentLevelNode() = tag.getUtf8String();
}

LevelNodeScope::~LevelNodeScope()
{
    currentLevelNode() = m_previous;
}

void logLevelValue(const char* key, const std::string& value, const std::string& what)
{
    NX3::log(NX3::LogLevel::Warning, "Level", "%1: %2=\"%3\" %4", currentLevelNode(), key, value, what);
}

float levelFloat(const ZDictionary* description, const char* key, float defaultValue, float min, float max)
{
    ZString* text = descriptionString(description, key);
    if (!text)
        return defaultValue;
    const std::string written = text->getUtf8String();
    if (namesNonFiniteNumber(written)) {
        logLevelValue(key, written, NX3::formatString("is not a finite number; %1 used", defaultValue));
        return defaultValue;
    }
    // beyond the float range the stream gives the largest float, clamped here
    const float value = descriptionFloat(description, key, defaultValue);
    if (value >= min && value <= max)
        return value;
    const float clamped = value < min ? min : max;
    logLevelValue(key, written, NX3::formatString("is out of range; %1 used", clamped));
    return clamped;
}

float levelCoordinate(const ZDictionary* description, const char* key)
{
    return levelFloat(description, key, 0.0f, -kMaxLevelCoordinate, kMaxLevelCoordinate);
}

float levelTargetOffset(const ZDictionary* description, const char* key)
{
    const float offset = descriptionFloat(description, key, 0.0f);
    if (std::fabs(offset) <= kMaxTargetOffset)
        return offset;
    // The string needs no null test: an absent key reads as 0 and has already returned above.
    logLevelValue(key, descriptionString(description, key)->getUtf8String(), "is beyond reach; the target's centre is used");
    return 0.0f;
}

float levelSize(const ZDictionary* description, const char* key)
{
    // a size below zero, however far, gets one line: the refusal
    const float size = levelFloat(description, key, 0.0f, std::numeric_limits<float>::lowest(), kMaxLevelSize);
    // An absent key gives 0 silently, while a written "0" or "-5" goes on to the log line.
    if (size > 0.0f || !descriptionString(description, key))
        return size;
    logLevelValue(key, descriptionString(description, key)->getUtf8String(), "is not a positive size; refused");
    return 0.0f;
}

float levelLength(const ZDictionary* description, const char* key)
{
    // An absent length gives 0, below the minimum, because the default is returned unclamped; a
    // written 0 becomes 1.
    return levelFloat(description, key, 0.0f, kMinLevelLength, kMaxLevelLength);
}

int32_t levelCount(const ZDictionary* description, const char* key, int32_t max)
{
    // Clamped before the cast, so the conversion stays in range: with a max of 12, "2.9" gives 2
    // and "15" gives 12.
    return static_cast<int32_t>(levelFloat(description, key, 0.0f, 0.0f, static_cast<float>(max)));
}

float wholeLevelCoordinate(const ZDictionary* description, const char* key)
{
    // Truncated before doubling, so the result is an even number of pixels: 10.7 gives 20, not
    // 21.4.
    return 2.0f * std::trunc(levelCoordinate(description, key));
}
