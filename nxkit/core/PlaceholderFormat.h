#pragma once

#include <cstdint>
#include <string>
#include <vector>

class ZString;

namespace NX {

/// Replaces "%1", "%2"... by the arguments (1-based). Placeholders without an
/// argument stay as written; inserted text is never scanned again.
std::string substitutePlaceholders(const std::string& text, const std::vector<std::string>& arguments);

std::string intToStdString(int32_t value);
/// UTF-8 of the string up to its first zero code unit; empty for null.
std::string zstringToStdString(const ZString* string);

void appendFormatArgument(std::vector<std::string>& arguments, int32_t value);
void appendFormatArgument(std::vector<std::string>& arguments, int64_t value);
void appendFormatArgument(std::vector<std::string>& arguments, float value);
void appendFormatArgument(std::vector<std::string>& arguments, double value);
void appendFormatArgument(std::vector<std::string>& arguments, const char* value);
void appendFormatArgument(std::vector<std::string>& arguments, const std::string& value);
void appendFormatArgument(std::vector<std::string>& arguments, const ZString* value);

/// Each argument as text, then substitutePlaceholders: "%1-%2" with 3 and 7
/// gives "3-7".
template <class... Args>
std::string formatString(const std::string& text, const Args&... args)
{
    std::vector<std::string> arguments;
    arguments.reserve(sizeof...(args));
    (appendFormatArgument(arguments, args), ...);
    return substitutePlaceholders(text, arguments);
}

} // namespace NX
