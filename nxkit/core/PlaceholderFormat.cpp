/*
 * Turns arguments into text and puts them in place of numbered placeholders. The
 * appendFormatArgument overloads, chosen by argument type, add one string apiece to a list;
 * substitutePlaceholders then walks the template once and looks the numbers up in it. The list is
 * complete before the walk, so placeholders may come in any order and repeat.
 */
#include "nxkit/core/PlaceholderFormat.h"

#include "nxkit/core/Utf8.h"
#include "nxkit/core/ZString.h"

#include <algorithm>
#include <sstream>

namespace NX {

namespace {

template <class T>
std::string streamText(T value)
{
    // Default stream formatting, with six significant digits for floating-point values: 1234567.0
    // becomes 1.23457e+06.
    std::ostringstream out;
    out << value;
    return out.str();
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

} // namespace

std::string substitutePlaceholders(const std::string& text, const std::vector<std::string>& arguments)
{
    std::string out;
    out.reserve(text.size());
    std::size_t i = 0;
    while (i < text.size()) {
        if (text[i] != '%') {
            out.push_back(text[i++]);
            continue;
        }
        // A number past the last argument stays past it however many digits follow.
        const std::size_t beyond = arguments.size() + 1;
        std::size_t n = 0;
        std::size_t end = i + 1;
        // Takes the whole run of digits: with two arguments "%10" means argument 10 and stays as
        // written, not argument 1 followed by "0".
        for (; end < text.size() && isDigit(text[end]); ++end)
            n = std::min(n * 10 + static_cast<std::size_t>(text[end] - '0'), beyond);
        // n is 0 for a lone "%" and for "%0", which are copied unchanged. end is at least i + 1,
        // so the walk moves on.
        if (n >= 1 && n < beyond)
            out += arguments[n - 1];
        else
            out.append(text, i, end - i);
        i = end;
    }
    return out;
}

std::string intToStdString(int32_t value)
{
    return streamText(value);
}

std::string zstringToStdString(const ZString* string)
{
    if (!string)
        return std::string();
    const std::u32string& text = string->getText();
    return utf32ToUtf8(text.c_str(), std::char_traits<char32_t>::length(text.c_str()));
}

void appendFormatArgument(std::vector<std::string>& arguments, int32_t value)
{
    arguments.push_back(intToStdString(value));
}

void appendFormatArgument(std::vector<std::string>& arguments, int64_t value)
{
    arguments.push_back(streamText(value));
}

void appendFormatArgument(std::vector<std::string>& arguments, float value)
{
    arguments.push_back(streamText(value));
}

void appendFormatArgument(std::vector<std::string>& arguments, double value)
{
    arguments.push_back(streamText(value));
}

void appendFormatArgument(std::vector<std::string>& arguments, const char* value)
{
    // Null still takes a place in the list, so later arguments keep their numbers.
    arguments.emplace_back(value ? value : "");
}

void appendFormatArgument(std::vector<std::string>& arguments, const std::string& value)
{
    arguments.push_back(value);
}

void appendFormatArgument(std::vector<std::string>& arguments, const ZString* value)
{
    arguments.push_back(zstringToStdString(value));
}

} // namespace NX
