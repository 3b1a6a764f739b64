#include "nxkit/core/ReadJsonText.h"

#include <algorithm>
#include <memory>
#include <sstream>

namespace NX3 {

namespace {

// The reader reports each error over two or three indented lines; a log entry is one line.
std::string oneLine(const std::string& report)
{
    std::istringstream lines(report);
    std::string line;
    std::string joined;
    while (std::getline(lines, line)) {
        const size_t first = line.find_first_not_of(" *\t");
        const size_t last = line.find_last_not_of(" \t\r");
        if (first == std::string::npos)
            continue;
        if (!joined.empty())
            joined += "; ";
        joined.append(line, first, last - first + 1);
    }
    return joined;
}

// The values the text opens, counted by their separators outside strings: each value but the first of its
// container follows a comma, and each container opens with a bracket. One pass, no allocation.
size_t countValues(const std::string& text)
{
    size_t values = 1;
    bool inString = false;
    for (size_t at = 0; at < text.size(); ++at) {
        const char c = text[at];
        if (inString) {
            if (c == '\\')
                ++at;
            else if (c == '"')
                inString = false;
        } else if (c == '"') {
            inString = true;
        } else if (c == ',' || c == '[' || c == '{') {
            ++values;
        }
    }
    return values;
}

// Empty when the text is within the limits.
std::string overLimit(const std::string& text)
{
    if (text.size() > JsonTextLimits::kMaxBytes)
        return "the text is " + std::to_string(text.size()) + " bytes, more than " + std::to_string(JsonTextLimits::kMaxBytes);
    if (countValues(text) > JsonTextLimits::kMaxValues)
        return "the text holds more than " + std::to_string(JsonTextLimits::kMaxValues) + " values";
    return {};
}

} // namespace

bool readJsonText(const Json::CharReaderBuilder& builder, const std::string& text, Json::Value& root, std::string& errors)
{
    errors = overLimit(text);
    if (!errors.empty())
        return false;
    Json::CharReaderBuilder bounded = builder;
    const Json::Value& depth = builder.settings_["stackLimit"];
    bounded["stackLimit"] = std::min(depth.isInt() ? depth.asInt() : JsonTextLimits::kMaxDepth, JsonTextLimits::kMaxDepth);
    const std::unique_ptr<Json::CharReader> reader(bounded.newCharReader());
    try {
        const bool parsed = reader->parse(text.data(), text.data() + text.size(), &root, &errors);
        errors = oneLine(errors);
        return parsed;
    } catch (const std::exception& error) {
        errors = error.what();
        return false;
    }
}

} // namespace NX3
