/*
 * Converts between UTF-8 bytes and UTF-32 code points, one sequence or unit at a time. Decoding
 * runs in a loop that hands a shared position to the single-step reader, which moves it forward by
 * at least one byte per call, so the loop ends on broken input too. Both directions use the same
 * test for scalar values, so neither lets a surrogate through.
 */
#include "nxkit/core/Utf8.h"

namespace NX {

namespace {

constexpr char32_t kReplacement = 0xFFFD;

bool isScalarValue(char32_t u)
{
    return u <= 0x10FFFF && (u < 0xD800 || u > 0xDFFF);
}

// Continuation bytes a lead byte announces, with its payload bits and the
// smallest code point that length may carry (below it the form is overlong);
// -1 for a byte that cannot lead.
int continuationCount(unsigned char lead, char32_t& bits, char32_t& minimum)
{
    // The tests run from the shortest prefix to the longest; continuation bytes 0x80 to 0xBF match
    // none of them and fall through to -1.
    if (lead < 0x80) {
        bits = lead;
        minimum = 0;
        return 0;
    }
    if ((lead & 0xE0) == 0xC0) {
        bits = lead & 0x1F;
        minimum = 0x80;
        return 1;
    }
    if ((lead & 0xF0) == 0xE0) {
        bits = lead & 0x0F;
        minimum = 0x800;
        return 2;
    }
    if ((lead & 0xF8) == 0xF0) {
        bits = lead & 0x07;
        minimum = 0x10000;
        return 3;
    }
    return -1;
}

} // namespace

Utf8Sequence readUtf8Sequence(const char* bytes, std::size_t length, std::size_t& pos, char32_t& codePoint)
{
    char32_t value = 0;
    char32_t minimum = 0;
    const int count = continuationCount(static_cast<unsigned char>(bytes[pos++]), value, minimum);
    if (count < 0)
        return Utf8Sequence::Invalid;
    for (int i = 0; i < count; ++i) {
        if (pos == length)
            return Utf8Sequence::Truncated;
        const auto byte = static_cast<unsigned char>(bytes[pos]);
        if ((byte & 0xC0) != 0x80)
            return Utf8Sequence::Invalid;
        // Each continuation byte adds six bits: E2 82 AC starts as 0x02, becomes 0x82, then
        // 0x20AC.
        value = (value << 6) | (byte & 0x3F);
        ++pos;
    }
    // The range check has to wait for the whole value: C0 80 decodes to 0, below the minimum 0x80,
    // so it is refused as overlong with both bytes consumed.
    if (value < minimum || !isScalarValue(value))
        return Utf8Sequence::Invalid;
    codePoint = value;
    return Utf8Sequence::Valid;
}

bool appendUtf8(const char32_t* units, std::size_t length, std::string& out)
{
    for (std::size_t i = 0; i < length; ++i) {
        const char32_t u = units[i];
        // Units encoded before this one stay in out.
        if (!isScalarValue(u))
            return false;
        if (u < 0x80) {
            out.push_back(static_cast<char>(u));
        } else if (u < 0x800) {
            out.push_back(static_cast<char>(0xC0 | (u >> 6)));
            out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
        } else if (u < 0x10000) {
            out.push_back(static_cast<char>(0xE0 | (u >> 12)));
            out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
        } else {
            out.push_back(static_cast<char>(0xF0 | (u >> 18)));
            out.push_back(static_cast<char>(0x80 | ((u >> 12) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | ((u >> 6) & 0x3F)));
            out.push_back(static_cast<char>(0x80 | (u & 0x3F)));
        }
    }
    return true;
}

std::u32string utf8ToUtf32(const char* bytes, std::size_t length)
{
    std::u32string out;
    // A sequence takes at least one byte and yields at most one code point, so length is always
    // enough.
    out.reserve(length);
    std::size_t pos = 0;
    while (pos < length) {
        char32_t codePoint = 0;
        switch (readUtf8Sequence(bytes, length, pos, codePoint)) {
        case Utf8Sequence::Valid:
            out.push_back(codePoint);
            break;
        case Utf8Sequence::Invalid:
            out.push_back(kReplacement);
            break;
        case Utf8Sequence::Truncated:
            break;
        }
    }
    return out;
}

std::string utf32ToUtf8(const char32_t* units, std::size_t length)
{
    std::string out;
    // Only a lower bound: a unit can take up to four bytes.
    out.reserve(length);
    appendUtf8(units, length, out);
    return out;
}

} // namespace NX
