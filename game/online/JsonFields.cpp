/*
 * Reads JSON replies without letting a field of an unexpected type throw: each reader tests the
 * type first and otherwise returns a fallback, an empty text or a shared null value. A reply
 * normally goes from bytesOf to parse, then through member to the typed readers.
 */
#include "game/online/JsonFields.h"

#include "nxkit/core/ReadJsonText.h"
#include "nxkit/core/ZData.h"

#include <json/json.h>

#include <charconv>

namespace JsonFields {

const Json::Value& member(const Json::Value& object, const char* name)
{
    // Static because a reference to it is returned. Being no object itself, it can be passed to
    // member again, so nested lookups need no checks between them.
    static const Json::Value none;
    if (!object.isObject())
        return none;
    const Json::Value* found = object.find(name, name + std::char_traits<char>::length(name));
    return found ? *found : none;
}

int32_t intOf(const Json::Value& value, int32_t fallback)
{
    return value.isInt() ? value.asInt() : fallback;
}

int64_t int64Of(const Json::Value& value, int64_t fallback)
{
    return value.isInt64() ? value.asInt64() : fallback;
}

std::string textOf(const Json::Value& value)
{
    if (value.isString())
        return value.asString();
    if (value.isInt64())
        return std::to_string(value.asInt64());
    // Reached only by numbers above the signed 64-bit range; a fraction such as 1.5 passes neither
    // test and reads as empty.
    if (value.isUInt64())
        return std::to_string(value.asUInt64());
    return std::string();
}

bool parse(const std::string& bytes, Json::Value& root)
{
    Json::CharReaderBuilder builder;
    builder["collectComments"] = false;
    // deep nesting is refused before it can exhaust the stack
    builder["stackLimit"] = 256;
    std::string errors;
    return NX3::readJsonText(builder, bytes, root, errors);
}

std::string bytesOf(const ZData* data)
{
    if (!data || !data->bytes || data->length <= 0)
        return std::string();
    return std::string(reinterpret_cast<const char*>(data->bytes), static_cast<size_t>(data->length));
}

bool parseInt(const std::string& text, int32_t& value)
{
    if (text.empty())
        return false;
    const char* end = text.data() + text.size();
    const auto result = std::from_chars(text.data(), end, value);
    // "12x" stops at the x and is refused, though value already holds 12 by then; use value only
    // after true.
    return result.ec == std::errc() && result.ptr == end;
}

} // namespace JsonFields
