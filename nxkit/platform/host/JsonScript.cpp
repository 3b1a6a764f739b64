/*
 * Reads JSON scripts leniently: one call parses the text and insists on an object at the root, and
 * the readers then fall back when a member is absent or of another type. A section that is missing
 * comes back as null, which the readers accept as an object without members.
 */
#include "nxkit/platform/host/JsonScript.h"

#include "nxkit/core/ReadJsonText.h"

#include <json/reader.h>

#include <algorithm>

namespace {

constexpr double kNumberLimit = 1e6;

const Json::Value* member(const Json::Value& object, const char* key)
{
    return object.isObject() ? object.find(key, key + std::char_traits<char>::length(key)) : nullptr;
}

} // namespace

bool parseScriptObject(const std::string& text, Json::Value& root)
{
    std::string errors;
    return NX3::readJsonText(Json::CharReaderBuilder(), text, root, errors) && root.isObject();
}

double scriptNumber(const Json::Value& object, const char* key, double fallback)
{
    const Json::Value* value = member(object, key);
    if (!value || !value->isNumeric())
        return fallback;
    // The limit keeps a caller's later cast to float or int32_t in range: 5e9 comes back as 1e6.
    return std::clamp(value->asDouble(), -kNumberLimit, kNumberLimit);
}

std::string scriptText(const Json::Value& object, const char* key, const std::string& fallback)
{
    const Json::Value* value = member(object, key);
    return value && value->isString() ? value->asString() : fallback;
}

Json::Value scriptObject(const Json::Value& object, const char* key)
{
    const Json::Value* value = member(object, key);
    return value && value->isObject() ? *value : Json::Value();
}
