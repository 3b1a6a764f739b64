#include "nxkit/platform/host/JsonScript.h"

#include <json/reader.h>

#include <algorithm>
#include <sstream>

namespace {

constexpr double kNumberLimit = 1e6;

const Json::Value* member(const Json::Value& object, const char* key)
{
    return object.isObject() ? object.find(key, key + std::char_traits<char>::length(key)) : nullptr;
}

} // namespace

bool parseScriptObject(const std::string& text, Json::Value& root)
{
    Json::CharReaderBuilder builder;
    std::string errors;
    std::istringstream in(text);
    try {
        return Json::parseFromStream(builder, in, &root, &errors) && root.isObject();
    } catch (const Json::Exception&) {
        // the reader throws on nesting deeper than its limit
        return false;
    }
}

double scriptNumber(const Json::Value& object, const char* key, double fallback)
{
    const Json::Value* value = member(object, key);
    if (!value || !value->isNumeric())
        return fallback;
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
