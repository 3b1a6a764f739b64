#pragma once

#include <json/reader.h>

#include <string>

namespace NX3 {

/// Parses stored or downloaded text with a reader made by `builder`. jsoncpp throws,
/// instead of failing, on nesting beyond its stack limit; that counts as an error too.
/// False on any error, with the reader's message in `errors` on one line.
bool readJsonText(const Json::CharReaderBuilder& builder, const std::string& text, Json::Value& root, std::string& errors);

} // namespace NX3
