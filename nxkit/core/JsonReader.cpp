#include "nxkit/core/JsonReader.h"

#include "nxkit/core/Log.h"

#include <cctype>
#include <cerrno>
#include <cstdint>
#include <cstdlib>

namespace {

constexpr size_t npos = std::string_view::npos;

bool isSpace(char c)
{
    return std::isspace(static_cast<unsigned char>(c)) != 0;
}

bool isDigit(char c)
{
    return c >= '0' && c <= '9';
}

std::string_view trim(std::string_view text)
{
    while (!text.empty() && isSpace(text.front()))
        text.remove_prefix(1);
    while (!text.empty() && isSpace(text.back()))
        text.remove_suffix(1);
    return text;
}

// A backslash before a quote or another backslash makes a pair that neither
// opens nor closes a string, so "\\" right before a quote does not hide it.
bool isEscapePair(std::string_view text, size_t pos)
{
    return text[pos] == '\\' && pos + 1 < text.size() && (text[pos + 1] == '"' || text[pos + 1] == '\\');
}

size_t findQuote(std::string_view text, size_t from)
{
    for (size_t pos = from; pos < text.size(); ++pos) {
        if (isEscapePair(text, pos))
            ++pos;
        else if (text[pos] == '"')
            return pos;
    }
    return npos;
}

// Position of the bracket closing the one at text[0]; npos when none matches,
// a closing bracket of the wrong kind comes first, or brackets nest more than
// `maxDepth` deep (then `tooDeep` is set). Every nested read starts here, so
// this bounds the reader's recursion.
size_t matchBracket(std::string_view text, size_t maxDepth, bool& tooDeep)
{
    std::string open;
    bool inString = false;
    for (size_t pos = 0; pos < text.size(); ++pos) {
        const char c = text[pos];
        if (isEscapePair(text, pos)) {
            ++pos;
        } else if (c == '"') {
            inString = !inString;
        } else if (inString) {
            continue;
        } else if (c == '[' || c == '{') {
            if (open.size() == maxDepth) {
                tooDeep = true;
                return npos;
            }
            open.push_back(c);
        } else if (c == ']' || c == '}') {
            if (open.empty() || open.back() != (c == ']' ? '[' : '{'))
                return npos;
            open.pop_back();
            if (open.empty())
                return pos;
        }
    }
    return npos;
}

int hexValue(char c)
{
    if (isDigit(c))
        return c - '0';
    if (c >= 'a' && c <= 'f')
        return c - 'a' + 10;
    if (c >= 'A' && c <= 'F')
        return c - 'A' + 10;
    return -1;
}

bool isHexQuad(std::string_view text, size_t pos)
{
    if (pos + 4 > text.size())
        return false;
    for (size_t i = pos; i < pos + 4; ++i) {
        if (hexValue(text[i]) < 0)
            return false;
    }
    return true;
}

// \u keeps only the low byte of its four digits; unknown escapes vanish.
std::string unescape(std::string_view raw)
{
    std::string out;
    out.reserve(raw.size());
    for (size_t pos = 0; pos < raw.size(); ++pos) {
        if (raw[pos] != '\\') {
            out += raw[pos];
            continue;
        }
        if (++pos >= raw.size())
            break;
        switch (raw[pos]) {
        case '"': out += '"'; break;
        case '/': out += '/'; break;
        case '\\': out += '\\'; break;
        case 'b': out += '\b'; break;
        case 'f': out += '\f'; break;
        case 'n': out += '\n'; break;
        case 'r': out += '\r'; break;
        case 't': out += '\t'; break;
        case 'u':
            if (isHexQuad(raw, pos + 1)) {
                out += static_cast<char>(hexValue(raw[pos + 3]) * 16 + hexValue(raw[pos + 4]));
                pos += 4;
            }
            break;
        default: break;
        }
    }
    return out;
}

std::string toLowerAscii(const std::string& text)
{
    std::string lower = text;
    for (char& c : lower)
        c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return lower;
}

// A "." needs a digit before it; an exponent needs a digit before it and comes once.
bool checkNumberShape(const std::string& token, bool& isFloating)
{
    bool sawDigit = false;
    bool sawExponent = false;
    isFloating = false;
    for (const char c : token) {
        if (isDigit(c)) {
            sawDigit = true;
        } else if (c == '.') {
            if (!sawDigit)
                return false;
            isFloating = true;
        } else if (c == 'e' || c == 'E') {
            if (!sawDigit || sawExponent)
                return false;
            sawExponent = true;
            isFloating = true;
        }
    }
    return true;
}

bool parseDouble(const std::string& token, JsonValue& value)
{
    char* end = nullptr;
    errno = 0;
    const double number = std::strtod(token.c_str(), &end);
    if (end != token.c_str() + token.size() || errno == ERANGE)
        return false;
    value = JsonValue::fromDouble(number);
    return true;
}

bool parseInteger(const std::string& token, JsonValue& value)
{
    char* end = nullptr;
    errno = 0;
    const long long number = std::strtoll(token.c_str(), &end, 10);
    if (end == token.c_str() || end != token.c_str() + token.size())
        return false;
    if (errno == ERANGE)
        return parseDouble(token, value);
    if (number < INT32_MIN || number > INT32_MAX)
        return false;
    value = JsonValue(static_cast<int32_t>(number));
    return true;
}

// Scans one array element: returns the first "[" or "{" (quoted or not), or
// null with `end` at the first "," or "]" outside a string (else the end).
const char* scanElement(std::string_view rest, size_t& end)
{
    bool inString = false;
    for (size_t pos = 0; pos < rest.size(); ++pos) {
        const char c = rest[pos];
        if (isEscapePair(rest, pos)) {
            ++pos;
        } else if (c == '"') {
            inString = !inString;
        } else if (c == '[' || c == '{') {
            return rest.data() + pos;
        } else if (!inString && (c == ',' || c == ']')) {
            end = pos;
            return nullptr;
        }
    }
    end = rest.size();
    return nullptr;
}

} // namespace

JsonValue JsonReader::parse(const std::string& text)
{
    const std::string_view trimmed = trim(text);
    if (trimmed.size() < 2)
        return JsonValue();
    const char open = trimmed.front();
    const char close = trimmed.back();
    if (!(open == '[' && close == ']') && !(open == '{' && close == '}'))
        return JsonValue();
    JsonValue result = readBody(open, trimmed.substr(1, trimmed.size() - 2));
    if (m_tooDeep) {
        NX3::log(NX3::LogLevel::Error, "JSON", "Nesting deeper than %1 levels, the text is not read", JsonValue::kMaxDepth);
        return JsonValue();
    }
    return result;
}

JsonValue JsonReader::readBody(char open, std::string_view body)
{
    ++m_depth;
    JsonValue result = open == '[' ? readArray(body) : readObject(body);
    --m_depth;
    return result;
}

bool JsonReader::readValue(std::string_view& text, JsonValue& value)
{
    text = trim(text);
    value = JsonValue();
    if (text.empty())
        return true;
    switch (text.front()) {
    case '"': return readString(text, value);
    case '[':
    case '{': return readContainer(text, value);
    default: return readScalar(text, value);
    }
}

bool JsonReader::readString(std::string_view& text, JsonValue& value)
{
    const size_t close = findQuote(text, 1);
    if (close == npos)
        return false;
    value = JsonValue::fromString(std::string(trim(unescape(text.substr(1, close - 1)))));
    text.remove_prefix(close + 1);
    return true;
}

bool JsonReader::readContainer(std::string_view& text, JsonValue& value)
{
    const size_t close = matchBracket(text, static_cast<size_t>(JsonValue::kMaxDepth - m_depth), m_tooDeep);
    if (close == npos)
        return false;
    // a nested container that does not read is null in its parent, not an error
    value = readBody(text.front(), text.substr(1, close - 1));
    text.remove_prefix(close + 1);
    return true;
}

bool JsonReader::readScalar(std::string_view& text, JsonValue& value)
{
    std::string token;
    size_t pos = 0;
    for (; pos < text.size() && text[pos] != ','; ++pos) {
        const char c = text[pos];
        if (c == '[' || c == '{' || c == ']' || c == '}' || c == '"')
            return false;
        if (!isSpace(c))
            token += c;
    }
    // the comma stays: an object needs a key after it
    text.remove_prefix(pos);

    const std::string lower = toLowerAscii(token);
    if (lower == "true" || lower == "false") {
        value = JsonValue::fromBool(lower == "true");
        return true;
    }
    bool isFloating = false;
    if (!checkNumberShape(token, isFloating))
        return false;
    if (isFloating)
        return parseDouble(token, value);
    if (lower == "null")
        return true;
    return parseInteger(token, value);
}

JsonValue JsonReader::readArray(std::string_view body)
{
    JsonValue result{JsonValue::Array()};
    std::string_view rest = body;
    // A string read before a bracket ends where the scan left its string, so a
    // new scan would stop at the same bracket: remember it instead of scanning
    // again, which keeps long runs of strings linear.
    const char* bracket = nullptr;
    while (!rest.empty()) {
        size_t end = rest.size();
        if (!bracket || bracket < rest.data())
            bracket = scanElement(rest, end);
        JsonValue element;
        if (bracket) {
            const size_t before = rest.size();
            if (!readValue(rest, element) || rest.size() == before)
                return JsonValue();
        } else {
            std::string_view piece = rest.substr(0, end);
            rest.remove_prefix(end < rest.size() ? end + 1 : end);
            if (!readValue(piece, element))
                return JsonValue();
        }
        if (element.kind != JsonValue::KindNull)
            result.arrayValue.push_back(std::move(element));
    }
    return result;
}

JsonValue JsonReader::readObject(std::string_view body)
{
    JsonValue result{JsonValue::Object()};
    std::string_view rest = body;
    while (!rest.empty()) {
        const size_t open = findQuote(rest, 0);
        const size_t close = open == npos ? npos : findQuote(rest, open + 1);
        const size_t colon = close == npos ? npos : rest.find(':', close + 1);
        if (colon == npos)
            return JsonValue();
        // an empty key is a key: the writer writes it, so it must read back
        const std::string key = unescape(rest.substr(open + 1, close - open - 1));
        rest.remove_prefix(colon + 1);
        JsonValue value;
        if (!readValue(rest, value))
            return JsonValue();
        result.objectValue[key] = std::move(value);
    }
    return result;
}
