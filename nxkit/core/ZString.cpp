/*
 * Builds, searches, cuts, compares and parses UTF-32 text. The create... factories that build a
 * new string pass through createWithText, which hands the count of a string from newWithText to
 * the autorelease pool; copy and the new... functions leave that count to the caller. Number
 * reading first tries a cheap parse of plain digits and falls back to a stream for what that
 * refuses, so the two must agree wherever the first accepts. The hash is cached on first use and
 * decides equality early, which is why the mutating methods clear it.
 */
#include "nxkit/core/ZString.h"

#include "nxkit/core/Utf8.h"
#include "nxkit/core/ZData.h"
#include "nxkit/core/ZNumber.h"

#include <algorithm>
#include <charconv>
#include <cstdarg>
#include <cstring>
#include <sstream>
#include <typeinfo>

namespace {

// Starting value and multiplier of 32-bit FNV-1a. hash() folds in whole UTF-32 units, which for
// ASCII text gives the same value as folding in bytes.
constexpr uint32_t kFnvOffset = 2166136261u;
constexpr uint32_t kFnvPrime = 16777619u;
// Wider padding than this is no format the program writes.
constexpr int kMaxPadding = 64;

// The buffer must hold a zero unit, or the scan runs past its end.
int32_t lengthUpToZero(const char32_t* units)
{
    int32_t n = 0;
    while (units[n] != 0)
        ++n;
    return n;
}

// "-", then the digits of the magnitude padded with zeros to minDigits.
void appendDecimal(std::u32string& out, int64_t value, int minDigits)
{
    // Negated in unsigned arithmetic, because the lowest int64_t has no positive counterpart:
    // INT64_MIN becomes 9223372036854775808 without overflow.
    uint64_t magnitude = value < 0 ? 0 - static_cast<uint64_t>(value) : static_cast<uint64_t>(value);
    char32_t digits[24];
    int n = 0;
    // Digits come out lowest first, 507 as 7, 0, 5, and are written back to front below. The body
    // runs once even for 0, so zero prints as "0"; 24 slots are more than the 20 digits a uint64_t
    // can need.
    do {
        digits[n++] = U'0' + static_cast<char32_t>(magnitude % 10);
        magnitude /= 10;
    } while (magnitude != 0);
    if (value < 0)
        out.push_back(U'-');
    // The sign is not counted in the width: -5 with minDigits 3 gives "-005". A zero or negative
    // minDigits adds nothing.
    for (int i = n; i < minDigits; ++i)
        out.push_back(U'0');
    while (n > 0)
        out.push_back(digits[--n]);
}

// Reads the width of "%02d", "%5d", "%-3d" between "%" and "d": a leading
// "0" is only a marker; any "-" makes the width negative (no padding).
int paddingWidth(const char32_t* spec, const char32_t* end)
{
    if (spec < end && *spec == U'0')
        ++spec;
    bool negative = false;
    int width = 0;
    // The caller passes only units that isWidthUnit accepted, so whatever is not "-" is a digit.
    // The cap applies after each digit, which keeps a long run from overflowing: "%999d" goes 9,
    // then 64 for 99, then 64 for 649.
    for (; spec < end; ++spec) {
        if (*spec == U'-')
            negative = true;
        else
            width = std::min(width * 10 + static_cast<int>(*spec - U'0'), kMaxPadding);
    }
    return negative ? -width : width;
}

bool isWidthUnit(char32_t u)
{
    return (u >= U'0' && u <= U'9') || u == U'-';
}

// One directive after "%"; returns the position after it.
const char32_t* formatDirective(std::u32string& out, const char32_t* p, va_list& args)
{
    // args comes by reference so that each va_arg moves the caller's list on; the arguments must
    // match the directives in type and order. A string is appended up to its first zero unit,
    // since c_str() carries no length.
    if (*p == U'@') {
        if (const ZString* s = va_arg(args, ZString*))
            out.append(s->getText().c_str());
        return p + 1;
    }
    if (*p == U'd') {
        appendDecimal(out, va_arg(args, int32_t), 0);
        return p + 1;
    }
    // p[1] is read only after p[0] proved to be "l", so a format that ends right after "%" is not
    // read past its terminator.
    if (p[0] == U'l' && p[1] == U'd') {
        appendDecimal(out, va_arg(args, int64_t), 0);
        return p + 2;
    }
    // Stops at the terminator at the latest. Without a "d" behind the width nothing is taken from
    // args and the width is copied as plain text, so "%5x" comes out as "%5x".
    const char32_t* end = p;
    while (isWidthUnit(*end))
        ++end;
    if (end > p && *end == U'd') {
        appendDecimal(out, va_arg(args, int32_t), paddingWidth(p, end));
        return end + 1;
    }
    // "%%" is one "%"; any other directive is kept as written and takes no argument.
    out.push_back(U'%');
    // Returning p unchanged gives the units after "%" back to the loop in createWithFormat. A lone
    // "%" at the end leaves p on the terminator, which ends that loop.
    return *p == U'%' ? p + 1 : p;
}

/// The plain decimal form nearly every number in a file takes ("-12", "3.5"), read without a stream;
/// false for anything else (blanks, a sign of "+", an exponent, text after it, out of range), which the
/// stream reads as before.
/// A whole number of at most seven digits, which every number type here holds exactly: the general
/// reading would give the same value (a float's "-0" keeps its sign) at several times the cost.
template <class T, class Unit>
bool readShortWholeNumber(std::basic_string_view<Unit> text, T& value)
{
    // Seven digits reach at most 9999999, below 16777216 (2 to the 24th), up to which a float
    // holds every whole number exactly. It also keeps the sum below within int32_t.
    constexpr size_t kMostDigits = 7;
    const bool negative = !text.empty() && text.front() == '-';
    const std::basic_string_view<Unit> digits = text.substr(negative ? 1 : 0);
    if (digits.empty() || digits.size() > kMostDigits)
        return false;
    int32_t whole = 0;
    for (const Unit unit : digits) {
        if (unit < '0' || unit > '9')
            return false;
        whole = whole * 10 + static_cast<int32_t>(unit - '0');
    }
    // Converted before it is negated, so "-0" read as a float gives -0.0; negating the int32_t
    // first would lose the sign.
    value = negative ? -static_cast<T>(whole) : static_cast<T>(whole);
    return true;
}

template <class T, class Unit>
bool readPlainNumber(std::basic_string_view<Unit> text, T& value)
{
    if (readShortWholeNumber(text, value))
        return true;
    constexpr size_t kLongest = 40;
    if (text.empty() || text.size() > kLongest)
        return false;
    // from_chars reads char only, so the units are narrowed into a stack buffer. The filter in the
    // loop lets through digits, "-" and "." alone, so the narrowing loses nothing.
    char bytes[kLongest];
    for (size_t i = 0; i < text.size(); ++i) {
        const Unit unit = text[i];
        if ((unit < '0' || unit > '9') && unit != '-' && unit != '.')
            return false;
        bytes[i] = static_cast<char>(unit);
    }
    const char* end = bytes + text.size();
    const auto [stop, error] = std::from_chars(bytes, end, value);
    // A partial read is a refusal: as an int32_t, "3.5" stops at the "." and the stream then reads
    // it as 3. A value out of range is refused as well.
    return error == std::errc() && stop == end;
}

// A text without a number gives 0. Leading blanks are skipped and text after the number is left
// unread, so " 42px" as an integer gives 42; an integer out of range gives the type's nearest
// limit.
template <class T>
T readStreamNumber(const std::string& utf8)
{
    std::istringstream in(utf8);
    T value{};
    in >> value;
    return value;
}

template <class T>
T readNumber(const ZString* s)
{
    // Reads the units in place; the UTF-8 copy for the stream is made only once this has refused
    // the text.
    if (T plain{}; readPlainNumber(std::u32string_view(s->getText()), plain))
        return plain;
    return readStreamNumber<T>(s->getUtf8String());
}

// ASCII bytes are their own UTF-8 and, unit for unit, the string's text: the same two readings apply
template <class T>
T readUtf8Number(std::string_view bytes)
{
    if (!ZString::isAscii(bytes)) {
        // The temporary string is owned here and released at once, so parsing many values does not
        // fill the pool.
        ZString* text = ZString::newWithUtf8(bytes.data(), bytes.size());
        const T value = readNumber<T>(text);
        text->release();
        return value;
    }
    if (T plain{}; readPlainNumber(bytes, plain))
        return plain;
    return readStreamNumber<T>(std::string(bytes));
}

} // namespace

// The object starts with a count of 1, which passes to the caller. The text is taken by value and
// moved in, so a temporary is not copied.
ZString* ZString::newWithText(std::u32string text)
{
    auto* s = new ZString();
    s->m_text = std::move(text);
    return s;
}

ZString* ZString::createWithText(std::u32string text)
{
    ZString* s = newWithText(std::move(text));
    s->autorelease();
    return s;
}

ZString* ZString::createWithCString(const char* bytes, int32_t length)
{
    const auto n = length < 0 ? std::strlen(bytes) : static_cast<std::size_t>(length);
    std::u32string text(n, 0);
    // Going through signed char spreads the top bit: byte 0x41 becomes U+0041, but 0xE9 becomes
    // 0xFFFFFFE9 and not U+00E9.
    for (std::size_t i = 0; i < n; ++i)
        text[i] = static_cast<char32_t>(static_cast<int32_t>(static_cast<signed char>(bytes[i])));
    return createWithText(std::move(text));
}

ZString* ZString::createWithUtf8(const char* bytes, int32_t length)
{
    const auto n = length < 0 ? std::strlen(bytes) : static_cast<std::size_t>(length);
    return createWithText(NX::utf8ToUtf32(bytes, n));
}

ZString* ZString::newWithUtf8(const char* bytes)
{
    return newWithUtf8(bytes, std::strlen(bytes));
}

ZString* ZString::newWithUtf8(const char* bytes, std::size_t length)
{
    return newWithText(NX::utf8ToUtf32(bytes, length));
}

ZString* ZString::createWithUtf32(const char32_t* units, int32_t length)
{
    const int32_t n = length < 0 ? lengthUpToZero(units) : length;
    return createWithText(std::u32string(units, n));
}

ZString* ZString::createWithUtf32String(std::u32string units)
{
    return createWithText(std::move(units));
}

ZString* ZString::createWithStdString(const std::string& text)
{
    // the length is known: a zero byte inside is a character like any other
    return createWithText(NX::utf8ToUtf32(text.data(), text.size()));
}

// Only the text is copied; the new string computes its own hash on first use. other must not be
// null.
ZString* ZString::createWithString(const ZString* other)
{
    return createWithText(other->m_text);
}

ZString* ZString::createCopy(const ZString* other)
{
    return createWithString(other);
}

ZString* ZString::createWithInt(int32_t value)
{
    return format("%1", value);
}

ZString* ZString::createWithLong(int64_t value)
{
    return format("%1", value);
}

ZString* ZString::createWithFormat(const ZString* format, ...)
{
    std::u32string out;
    va_list args;
    va_start(args, format);
    // The zero unit behind c_str() ends the loop, and a zero unit inside the format ends it early.
    const char32_t* p = format->m_text.c_str();
    while (*p != 0) {
        if (*p != U'%')
            out.push_back(*p++);
        else
            p = formatDirective(out, p + 1, args);
    }
    va_end(args);
    return createWithText(std::move(out));
}

ZString* ZString::createByJoining(const ZArray<ZString>* items, const ZString* separator)
{
    const int32_t n = items->count();
    if (n == 0)
        return nullptr;
    // The element comes back without a copy, so changing the result would change the string in the
    // array. separator is not touched here or for an empty array.
    if (n == 1)
        return items->objectAtIndex(0);
    std::u32string text = items->objectAtIndex(0)->m_text;
    for (int32_t i = 1; i < n; ++i) {
        text += separator->m_text;
        text += items->objectAtIndex(i)->m_text;
    }
    return createWithText(std::move(text));
}

ZString* ZString::concat(const ZString* a, const ZString* b)
{
    return createWithText(a->m_text + b->m_text);
}

ZString* ZString::concat(const ZString* a, const char32_t* b)
{
    return createWithText(a->m_text + b);
}

ZString* ZString::concat(const char32_t* a, const ZString* b)
{
    return createWithText(a + b->m_text);
}

ZString* ZString::concat(const ZString* a, const std::string& b)
{
    return createWithText(a->m_text + NX::utf8ToUtf32(b.data(), b.size()));
}

ZString* ZString::createByConcatenating(ZString* const* strings, int32_t count)
{
    // Ends as the last non-null entry and is returned uncopied when it was the sole one. With no
    // entries, or null ones alone, the result is null.
    ZString* only = nullptr;
    int32_t nonNull = 0;
    std::u32string text;
    for (int32_t i = 0; i < count; ++i) {
        if (!strings[i])
            continue;
        only = strings[i];
        ++nonNull;
        text += strings[i]->m_text;
    }
    if (nonNull <= 1)
        return only;
    return createWithText(std::move(text));
}

ZString* ZString::copy() const
{
    return newWithText(m_text);
}

ZString* ZString::newConcatenation(const ZString* a, const ZString* b)
{
    return newWithText(a->m_text + b->m_text);
}

ZArray<ZString>* ZString::newComponentsSeparatedByString(const ZString* separator) const
{
    auto* pieces = (new ZArray<ZString>())->init();
    const std::size_t n = m_text.size();
    // An empty separator never matches: the whole text is one piece.
    const bool canMatch = separator && !separator->isEmpty();
    std::size_t p = 0;
    // Each round takes the text from p to the next separator, or to the end, and then steps over
    // the separator. ",a," split at "," gives "" and "a", since p has reached n after the last
    // one; an empty text gives an empty array.
    while (p < n) {
        const std::size_t at = canMatch ? std::min(m_text.find(separator->m_text, p), n) : n;
        ZString* piece = newWithText(m_text.substr(p, at - p));
        pieces->addObject(piece);
        // Drops the count from newWithText; the piece lives on by the count the array holds.
        piece->release();
        p = at + (canMatch ? separator->m_text.size() : 0);
    }
    return pieces;
}

ZArray<ZString>* ZString::componentsSeparatedByString(const ZString* separator) const
{
    ZArray<ZString>* pieces = newComponentsSeparatedByString(separator);
    pieces->autorelease();
    return pieces;
}

char32_t ZString::characterAtIndex(int32_t index) const
{
    if (index < 0 || index >= length())
        return 0;
    return m_text[index];
}

void ZString::getCharacters(char32_t* buffer) const
{
    std::memcpy(buffer, m_text.c_str(), (m_text.size() + 1) * sizeof(char32_t));
}

bool ZString::isEqualToString(const ZString* other) const
{
    if (!other)
        return false;
    if (other == this)
        return true;
    // Different hashes prove the texts differ, while equal ones prove nothing, so the units are
    // still compared below. The first call on a string walks its whole text, later ones reuse the
    // cached value.
    if (hash() != other->hash())
        return false;
    return m_text == other->m_text;
}

// An empty other is a prefix of any text, a null one of none.
bool ZString::hasPrefix(const ZString* other) const
{
    return other && m_text.starts_with(other->m_text);
}

bool ZString::hasSuffix(const ZString* other) const
{
    return other && m_text.ends_with(other->m_text);
}

ZRange ZString::rangeOfString(const ZString* needle) const
{
    // A match at the start also has location 0, so the length tells it from a miss: "ab" in "abc"
    // gives {0, 2}.
    if (!needle || needle->isEmpty())
        return {0, 0};
    const std::size_t at = m_text.find(needle->m_text);
    if (at == std::u32string::npos)
        return {0, 0};
    return {static_cast<int32_t>(at), needle->length()};
}

ZString* ZString::substringWithRange(ZRange range) const
{
    const int32_t location = std::clamp(range.location, 0, length());
    const char32_t* start = m_text.c_str() + location;
    if (range.length < 0)
        return createWithUtf32(start, -1);
    // A length past the end is cut: {3, 10} in a text of 5 units gives the last 2.
    return createWithUtf32(start, std::min(range.length, length() - location));
}

ZString* ZString::substringFromIndex(int32_t index) const
{
    // In a text of 5 units, -2 becomes 3 and yields the last two; -9 becomes -4, is clamped to 0
    // and yields the whole text.
    if (index < 0)
        index += length();
    index = std::clamp(index, 0, length());
    return substringWithRange({index, length() - index});
}

ZString* ZString::substringToIndex(int32_t count) const
{
    // In a text of 5 units, -2 becomes 3, so the first three are kept.
    if (count < 0)
        count += length();
    return substringWithRange({0, std::clamp(count, 0, length())});
}

std::string ZString::getUtf8String() const
{
    return NX::utf32ToUtf8(m_text.data(), m_text.size());
}

ZData* ZString::getUtf8Data() const
{
    const std::string bytes = getUtf8String();
    return ZData::createWithBytes(bytes.data(), static_cast<int32_t>(bytes.size()));
}

std::string ZString::getNarrowString() const
{
    std::string out(m_text.size(), '\0');
    for (std::size_t i = 0; i < m_text.size(); ++i)
        out[i] = static_cast<char>(m_text[i] & 0xFF);
    return out;
}

// The caller frees the result with delete[].
char* ZString::getCStringCopy() const
{
    const std::string narrow = getNarrowString();
    char* copy = new char[narrow.size() + 1];
    std::memcpy(copy, narrow.c_str(), narrow.size() + 1);
    return copy;
}

ZString* ZString::md5() const
{
    return getUtf8Data()->md5HexString();
}

int32_t ZString::intValue() const
{
    return readNumber<int32_t>(this);
}

int64_t ZString::longLongValue() const
{
    return readNumber<int64_t>(this);
}

float ZString::floatValue() const
{
    return readNumber<float>(this);
}

double ZString::doubleValue() const
{
    return readNumber<double>(this);
}

bool ZString::boolValue() const
{
    // boolalpha makes the stream look for words, so "1" reads as false.
    std::istringstream in(getUtf8String());
    bool value = false;
    in >> std::boolalpha >> value;
    return value;
}

// The substring begins at the digit, so a "-" before it is lost: "x-12y" gives 12.
int32_t ZString::firstIntValue() const
{
    const std::size_t at = m_text.find_first_of(U"0123456789");
    if (at == std::u32string::npos)
        return 0;
    return substringFromIndex(static_cast<int32_t>(at))->intValue();
}

int32_t ZString::intValueOfUtf8(std::string_view bytes)
{
    return readUtf8Number<int32_t>(bytes);
}

int64_t ZString::longLongValueOfUtf8(std::string_view bytes)
{
    return readUtf8Number<int64_t>(bytes);
}

float ZString::floatValueOfUtf8(std::string_view bytes)
{
    return readUtf8Number<float>(bytes);
}

bool ZString::isAscii(std::string_view bytes)
{
    return std::all_of(bytes.begin(), bytes.end(), [](char byte) { return static_cast<unsigned char>(byte) < 0x80; });
}

// The default stands in for a null string only; a text without a number gives 0.
int32_t ZString::toInt(const ZString* string, int32_t defaultValue)
{
    return string ? string->intValue() : defaultValue;
}

float ZString::toFloat(const ZString* string, float defaultValue)
{
    return string ? string->floatValue() : defaultValue;
}

bool ZString::toBool(const ZString* string, bool defaultValue)
{
    return string ? string->boolValue() : defaultValue;
}

void ZString::deleteCharactersInRange(ZRange range)
{
    // Such a range leaves text and hash alone. A length that runs past the end is cut by erase to
    // what is there.
    if (range.location < 0 || range.location > length() || range.length <= 0)
        return;
    m_text.erase(range.location, range.length);
    // With the old hash kept, isEqualToString would go on judging the string by its former text.
    m_cachedHash = 0;
}

void ZString::toLowerCase()
{
    for (char32_t& u : m_text) {
        if (u >= U'A' && u <= U'Z')
            u += 32;
    }
    m_cachedHash = 0;
}

bool ZString::isEqual(const ZObject* other) const
{
    if (!other)
        return false;
    // every dictionary lookup by a string key comes here: the exact type is checked first, without the
    // walk of a dynamic_cast
    if (typeid(*other) == typeid(ZString))
        return isEqualToString(static_cast<const ZString*>(other));
    // A subclass of ZString still compares as text. Any other type casts to null, which
    // isEqualToString answers with false.
    return isEqualToString(dynamic_cast<const ZString*>(other));
}

uint64_t ZString::hash() const
{
    // A text that really hashes to 0 is hashed again on each call, with the same result. The value
    // is widened with its sign, so a hash with the top bit set fills the upper 32 bits with ones.
    if (m_cachedHash == 0) {
        uint32_t h = kFnvOffset;
        for (char32_t u : m_text)
            h = (h ^ static_cast<uint32_t>(u)) * kFnvPrime;
        m_cachedHash = static_cast<int32_t>(h);
    }
    return static_cast<uint64_t>(static_cast<int64_t>(m_cachedHash));
}

// A copy, so changing the result leaves this string alone.
ZString* ZString::toString() const
{
    return createCopy(this);
}

ZNumber* ZString::toIntegerNumber() const
{
    return ZNumber::numberWithInt(intValue());
}

ZNumber* ZString::toRealNumber() const
{
    return ZNumber::numberWithDouble(doubleValue());
}
