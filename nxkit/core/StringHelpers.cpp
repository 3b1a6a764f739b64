#include "nxkit/core/StringHelpers.h"

#include "nxkit/core/Log.h"
#include "nxkit/core/Utf8.h"

#include <cerrno>
#include <climits>
#include <cstdlib>

namespace NX3::StringHelpers {

namespace {

// The texts the platform's converters report; callers and logs rely on them.
constexpr char kFromBytesError[] = "wstring_convert: from_bytes error";
constexpr char kToBytesError[] = "wstring_convert: to_bytes error";

enum class ParseResult { Ok, NotANumber, OutOfRange };

ParseResult parseInt(const std::string& string, int& value)
{
    const char* begin = string.c_str();
    char* end = nullptr;
    errno = 0;
    const long long parsed = std::strtoll(begin, &end, 10);
    if (end == begin)
        return ParseResult::NotANumber;
    if (errno == ERANGE || parsed < INT_MIN || parsed > INT_MAX)
        return ParseResult::OutOfRange;
    value = static_cast<int>(parsed);
    return ParseResult::Ok;
}

bool parseAndLog(const std::string& string, int& value)
{
    switch (parseInt(string, value)) {
    case ParseResult::Ok:
        return true;
    case ParseResult::NotANumber:
        log(LogLevel::Error, LogTags::StringHelpers, "String \"%1\" is not a valid integer number.", string);
        return false;
    case ParseResult::OutOfRange:
        log(LogLevel::Error, LogTags::StringHelpers, "Integer number \"%1\" is out of range.", string);
        return false;
    }
    return false;
}

} // namespace

bool startsWith(const std::string& string, const std::string& prefix)
{
    return prefix.size() <= string.size() && string.compare(0, prefix.size(), prefix) == 0;
}

std::vector<std::string> split(const std::string& string, const std::string& delimiter)
{
    std::vector<std::string> pieces;
    if (delimiter.empty()) {
        // an empty delimiter would match everywhere and never advance
        log(LogLevel::Error, LogTags::StringHelpers, "split: empty delimiter, the string is kept whole");
        if (!string.empty())
            pieces.push_back(string);
        return pieces;
    }
    size_t pos = 0;
    for (size_t found = string.find(delimiter); found != std::string::npos; found = string.find(delimiter, pos)) {
        if (found > pos)
            pieces.push_back(string.substr(pos, found - pos));
        pos = found + delimiter.size();
    }
    if (pos < string.size())
        pieces.push_back(string.substr(pos));
    return pieces;
}

std::string trimLeft(const std::string& string, const std::string& characters)
{
    const size_t first = string.find_first_not_of(characters);
    return first == std::string::npos ? std::string() : string.substr(first);
}

std::string trimRight(const std::string& string, const std::string& characters)
{
    const size_t last = string.find_last_not_of(characters);
    return last == std::string::npos ? std::string() : string.substr(0, last + 1);
}

std::string trim(const std::string& string, const std::string& characters)
{
    return trimLeft(trimRight(string, characters), characters);
}

std::string toLower(const std::string& string, const std::locale& locale)
{
    const auto& ctype = std::use_facet<std::ctype<char>>(locale);
    std::string lower = string;
    for (char& c : lower)
        c = ctype.tolower(c);
    return lower;
}

bool toInt(const std::string& string, int* value)
{
    int parsed = 0;
    if (!parseAndLog(string, parsed))
        return false;
    if (value)
        *value = parsed;
    return true;
}

int toInt(const std::string& string, int defaultValue)
{
    int parsed = 0;
    return parseAndLog(string, parsed) ? parsed : defaultValue;
}

bool isNullOrEmpty(const char* string)
{
    return string == nullptr || string[0] == '\0';
}

std::u32string utf8ToUtf32(const std::string& utf8)
{
    std::u32string utf32;
    size_t pos = 0;
    bool valid = true;
    while (valid && pos < utf8.size()) {
        char32_t codePoint = 0;
        valid = NX::readUtf8Sequence(utf8.data(), utf8.size(), pos, codePoint) == NX::Utf8Sequence::Valid;
        utf32.push_back(codePoint);
    }
    if (valid)
        return utf32;
    log(LogLevel::Error, LogTags::StringHelpers, "utf8ToUtf32 exception: %1", kFromBytesError);
    return std::u32string();
}

std::string utf32ToUtf8(const std::u32string& utf32)
{
    std::string utf8;
    if (NX::appendUtf8(utf32.data(), utf32.size(), utf8))
        return utf8;
    log(LogLevel::Error, LogTags::StringHelpers, "utf32ToUtf8 exception: %1", kToBytesError);
    return std::string();
}

} // namespace NX3::StringHelpers
