#include "nxkit/platform/host/JsonScript.h"

#include <json/reader.h>

#include <sstream>

bool parseScriptObject(const std::string& text, Json::Value& root)
{
    Json::CharReaderBuilder builder;
    std::string errors;
    std::istringstream in(text);
    return Json::parseFromStream(builder, in, &root, &errors) && root.isObject();
}
