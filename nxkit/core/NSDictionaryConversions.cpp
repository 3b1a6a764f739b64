/*
 * Converts maps of Any values to JSON objects by asking each value in turn for the four types that
 * can be expressed. Null doubles as the sign for "not convertible", and such entries leave no key
 * behind.
 */
#include "nxkit/core/NSDictionaryConversions.h"

#include <cstdint>

namespace NX3 {

Json::Value toNSObject(const Any& value)
{
    if (const std::string* text = value.get<std::string>())
        return Json::Value(*text);
    if (const bool* flag = value.get<bool>())
        return Json::Value(*flag);
    if (const long long* number = value.get<long long>())
        return Json::Value(static_cast<Json::Int64>(*number));
    if (const double* number = value.get<double>())
        return Json::Value(*number);
    return Json::Value();
}

void addToNSDictionary(Json::Value& dictionary, const std::unordered_map<std::string, Any>& values)
{
    for (const auto& [key, value] : values) {
        Json::Value converted = toNSObject(value);
        // This matters when two maps are merged: an inconvertible value in the second leaves the
        // first map's value under that key instead of replacing it with null.
        if (!converted.isNull())
            dictionary[key] = std::move(converted);
    }
}

Json::Value toNSDictionary(const std::unordered_map<std::string, Any>& values)
{
    // Created as an object, so an empty map gives {} and not null.
    Json::Value dictionary(Json::objectValue);
    addToNSDictionary(dictionary, values);
    return dictionary;
}

Json::Value toNSDictionary(const std::unordered_map<std::string, Any>& first,
    const std::unordered_map<std::string, Any>& second)
{
    Json::Value dictionary = toNSDictionary(first);
    addToNSDictionary(dictionary, second);
    return dictionary;
}

} // namespace NX3
