#pragma once

#include "nxkit/core/Any.h"

#include <json/value.h>

#include <string>
#include <unordered_map>

namespace NX3 {

/// Text, bool, 64-bit integer and double as their JSON types; an empty value
/// or any other type gives null.
Json::Value toNSObject(const Any& value);

/// Sets each entry's converted value under its key, skipping entries that
/// convert to null.
void addToNSDictionary(Json::Value& dictionary, const std::unordered_map<std::string, Any>& values);

/// A JSON object of the convertible entries.
Json::Value toNSDictionary(const std::unordered_map<std::string, Any>& values);
/// The first map's entries, then the second's, which win on equal keys.
Json::Value toNSDictionary(const std::unordered_map<std::string, Any>& first,
    const std::unordered_map<std::string, Any>& second);

} // namespace NX3
