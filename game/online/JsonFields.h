#pragma once

#include <cstdint>
#include <string>

class ZData;

namespace Json {
class Value;
}

/// Type-checked reads of server replies: the JSON library throws when a value
/// is read as another type, and a reply is outside input, so a field of
/// another type reads as missing.
namespace JsonFields {

/// The member of an object; null for a missing member or a non-object.
const Json::Value& member(const Json::Value& object, const char* name);
/// An integer that fits in 32 bits, else the fallback.
int32_t intOf(const Json::Value& value, int32_t fallback = 0);
int64_t int64Of(const Json::Value& value, int64_t fallback = 0);
/// A string's text; a number's decimal text; empty for anything else.
std::string textOf(const Json::Value& value);
/// Parses the bytes strictly enough for a reply; false on a syntax error.
bool parse(const std::string& bytes, Json::Value& root);
/// A reply's bytes; empty for null.
std::string bytesOf(const ZData* data);
/// Whole decimal integer text (an optional minus, digits only, fits in 32 bits).
bool parseInt(const std::string& text, int32_t& value);

} // namespace JsonFields
