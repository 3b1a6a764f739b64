#pragma once

#include <json/value.h>

#include <string>

/// Reads the JSON object text of a scripted stand-in; false for any other text.
bool parseScriptObject(const std::string& text, Json::Value& root);
/// A member of `object` as a number within ±1e6, or `fallback` when `object` is no
/// object or the member is missing or no number: a script never throws.
double scriptNumber(const Json::Value& object, const char* key, double fallback);
/// A member of `object` as text, or `fallback` as for `scriptNumber`.
std::string scriptText(const Json::Value& object, const char* key, const std::string& fallback);
/// A member of `object` when it is an object itself, else null.
Json::Value scriptObject(const Json::Value& object, const char* key);
