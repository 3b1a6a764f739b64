#pragma once

#include <json/value.h>

#include <string>

/// Reads the JSON object text of a scripted stand-in; false for any other text.
bool parseScriptObject(const std::string& text, Json::Value& root);
