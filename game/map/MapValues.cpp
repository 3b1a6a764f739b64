/*
 * Reads numbers from a map element and forces them into the range the caller gives. A value that
 * had to be moved is logged as a warning that names the element, so a bad map file can be traced
 * to its node. mapInteger hands its parsed number to mapIntegerOf, so both integer paths share one
 * clamp and one message.
 */
#include "game/map/MapValues.h"

#include "nxkit/core/Log.h"
#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZString.h"

#include <algorithm>
#include <string>

namespace {

constexpr char kMapValuesTag[] = "MapStructure";

std::string mapNodeName(const XMLNode* element)
{
    static ZString* const kId = ZString::newWithUtf8("id");
    const std::string id = element->getUtf8Attribute(kId, "");
    const std::string name = element->name ? element->name->getUtf8String() : std::string();
    return id.empty() ? name : name + " '" + id + "'";
}

} // namespace

float mapFloat(const XMLNode* element, ZString* name, float defaultValue, float min, float max)
{
    // The default is returned before the clamp, so a default outside min..max reaches the caller
    // unchanged and unlogged.
    if (!element->hasAttribute(name))
        return defaultValue;
    // the reader gives no infinity or NaN: text past the float range reads as its largest value
    const float value = element->getFloatAttribute(name, defaultValue);
    // std::clamp requires min <= max. With a range of -100 to 100, 250 becomes 100 and is logged,
    // while 100 itself passes silently.
    const float clamped = std::clamp(value, min, max);
    if (clamped != value)
        NX3::log(NX3::LogLevel::Warning, kMapValuesTag, "%1: %2=\"%3\" lies outside %4 to %5; %6 is used", mapNodeName(element),
            name->getUtf8String(), element->getUtf8Attribute(name, ""), min, max, clamped);
    return clamped;
}

int64_t mapInteger(const XMLNode* element, ZString* name, int64_t defaultValue, int64_t min, int64_t max)
{
    if (!element->hasAttribute(name))
        return defaultValue;
    return mapIntegerOf(element, name->getUtf8String().c_str(), element->getLongLongAttribute(name, 0), min, max);
}

int64_t mapIntegerOf(const XMLNode* element, const char* what, int64_t value, int64_t min, int64_t max)
{
    const int64_t clamped = std::clamp(value, min, max);
    if (clamped != value)
        NX3::log(NX3::LogLevel::Warning, kMapValuesTag, "%1: %2 %3 lies outside %4 to %5; %6 is used", mapNodeName(element), what,
            value, min, max, clamped);
    return clamped;
}
