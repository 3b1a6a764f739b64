/*
 * Moves values between PropertyValue trees and the framework's ZObject trees. Going in,
 * toZDictionary and toZObject call each other, one level of recursion per nested dictionary, with
 * toZNumber choosing the kind of a real number; coming back, toPropertyValue and toPlainValue do
 * the same. A value with no counterpart becomes null on the way, and the dictionary loops then
 * leave out its key.
 */
#include "nxkit/platform/ios/ValueConversions.h"

#include "nxkit/core/Log.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZNumber.h"
#include "nxkit/core/ZString.h"

#include <cmath>
#include <cstring>

namespace {

// NaN, infinities and values beyond 64 bits stay real rather than overflow the cast
bool fitsInteger(double value)
{
    // The upper bound is exclusive: 2^63 is exactly representable as a double but is one more than
    // the largest int64_t.
    return std::isfinite(value) && value >= -9223372036854775808.0 && value < 9223372036854775808.0;
}

ZObject* toZObject(const NX3::PropertyValue& value)
{
    using Type = NX3::PropertyValue::Type;
    switch (value.type()) {
    case Type::String:
        return ZNative::stdToZString(*value.stringValue());
    // Booleans share the integer path, so the object keeps no mark of having been one.
    case Type::Bool:
    case Type::Int64:
        return ZNumber::numberWithLongLong(value.int64Value());
    case Type::Double:
        return ZNative::toZNumber(value.doubleValue());
    case Type::Dictionary:
        return ZNative::toZDictionary(value);
    case Type::Array:
        NX3::log(NX3::LogLevel::Info, NX3::LogTags::Debug, "-array");
        return nullptr;
    case Type::Null:
        return nullptr;
    }
    return nullptr;
}

NX3::PropertyValue toPlainValue(const ZObject* object)
{
    // Tested first, so that nested dictionaries recurse; the object must not be null.
    if (std::strcmp(object->className(), "ZDictionary") == 0)
        return ZNative::toPropertyValue(static_cast<const ZDictionary*>(object));
    const auto* valuable = dynamic_cast<const ZValuable*>(object);
    if (!valuable)
        return {};
    if (valuable->kind == ZValuable::String)
        return NX3::PropertyValue(static_cast<const ZString*>(object)->getUtf8String());
    if (valuable->kind == ZValuable::Integer)
        return NX3::PropertyValue(static_cast<const ZNumber*>(object)->longValue());
    if (valuable->kind == ZValuable::Real)
        return NX3::PropertyValue(static_cast<const ZNumber*>(object)->doubleValue());
    return {};
}

} // namespace

namespace ZNative {

std::string toStdString(const ZString* text)
{
    return text ? text->getUtf8String() : std::string();
}

ZString* stdToZString(const std::string& text)
{
    return ZString::createWithStdString(text);
}

ZNumber* toZNumber(double value)
{
    // The range test comes first because casting a value such as 1e300 to int64_t is undefined.
    // With 0.1, the float is slightly above 0.1, its ceiling is 1, and the number stays real; -2.0
    // passes through unchanged and becomes an integer.
    bool integral = fitsInteger(value) && value == std::ceil(static_cast<double>(static_cast<float>(value)));
    return integral ? ZNumber::numberWithLongLong(static_cast<int64_t>(value)) : ZNumber::numberWithDouble(value);
}

ZDictionary* createDictionary()
{
    return ZDictionary::create();
}

ZDictionary* toZDictionary(const NX3::PropertyValue& value)
{
    const NX3::PropertyValue::Dictionary* entries = value.dictionaryValue();
    if (!entries)
        return nullptr;
    ZDictionary* result = createDictionary();
    for (const auto& [key, entry] : *entries) {
        if (ZObject* converted = toZObject(entry))
            result->setObjectForKey(converted, stdToZString(key));
    }
    return result;
}

NX3::PropertyValue toPropertyValue(const ZDictionary* dictionary)
{
    if (!dictionary)
        return {};
    NX3::PropertyValue::Dictionary entries;
    // the tail is the oldest entry
    for (const ZDictionaryEntry* entry = dictionary->tail(); entry; entry = entry->previous) {
        // toPlainValue dereferences its argument, so an entry without a value is answered here.
        NX3::PropertyValue value = entry->value ? toPlainValue(entry->value) : NX3::PropertyValue();
        const auto* key = dynamic_cast<const ZString*>(entry->key);
        if (key && !value.isNull())
            entries[key->getUtf8String()] = std::move(value);
    }
    return NX3::PropertyValue(std::move(entries));
}

} // namespace ZNative
