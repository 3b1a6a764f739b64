#include "nxkit/text/LineBreakRules.h"

#include <algorithm>
#include <iterator>

namespace NX3 {

namespace {

struct Range {
    char32_t first;
    char32_t last;
};

/// Scripts written without spaces between words; Korean is left out, it spaces its words.
constexpr Range IdeographicRanges[] = {
    { 0x2E80, 0x2FFF }, // radicals
    { 0x3000, 0x303F }, // ideographic punctuation
    { 0x3040, 0x30FF }, // hiragana and katakana
    { 0x3100, 0x312F }, // bopomofo
    { 0x3190, 0x31FF }, // kanbun, strokes, small katakana
    { 0x3200, 0x33FF }, // enclosed and squared forms
    { 0x3400, 0x4DBF }, // ideographs, extension A
    { 0x4E00, 0x9FFF }, // unified ideographs
    { 0xF900, 0xFAFF }, // compatibility ideographs
    { 0xFE30, 0xFE4F }, // vertical and compatibility forms
    { 0xFF00, 0xFFEF }, // full-width and half-width forms
    { 0x20000, 0x3FFFF }, // supplementary ideographs
};

/// Characters that close what stands before them: a line never starts with one.
constexpr char32_t NeverStartLine[] = {
    U'!', U')', U',', U'.', U':', U';', U'?', U']', U'}', 0x2019, 0x201D, 0x2025, 0x2026, 0x3001, 0x3002, 0x3005,
    0x3009, 0x300B, 0x300D, 0x300F, 0x3011, 0x3015, 0x3017, 0x3019, 0x301C, 0x301F, 0x3041, 0x3043, 0x3045, 0x3047,
    0x3049, 0x3063, 0x3083, 0x3085, 0x3087, 0x308E, 0x3095, 0x3096, 0x309D, 0x309E, 0x30A1, 0x30A3, 0x30A5, 0x30A7,
    0x30A9, 0x30C3, 0x30E3, 0x30E5, 0x30E7, 0x30EE, 0x30F5, 0x30F6, 0x30FB, 0x30FC, 0x30FD, 0x30FE, 0xFF01, 0xFF09,
    0xFF0C, 0xFF0E, 0xFF1A, 0xFF1B, 0xFF1F, 0xFF3D, 0xFF5D, 0xFF5E, 0xFF60, 0xFF61, 0xFF63, 0xFF64, 0xFF65, 0xFF70,
    0xFF9E, 0xFF9F,
};

/// Characters that open what follows them: a line never ends with one.
constexpr char32_t NeverEndLine[] = {
    U'(', U'[', U'{', 0x2018, 0x201C, 0x3008, 0x300A, 0x300C, 0x300E, 0x3010, 0x3014, 0x3016, 0x3018, 0x301D,
    0xFF08, 0xFF3B, 0xFF5B, 0xFF5F, 0xFF62,
};

// looked up by binary search
static_assert(std::is_sorted(std::begin(NeverStartLine), std::end(NeverStartLine)));
static_assert(std::is_sorted(std::begin(NeverEndLine), std::end(NeverEndLine)));

bool isIdeographic(char32_t ch)
{
    return std::any_of(std::begin(IdeographicRanges), std::end(IdeographicRanges),
        [ch](const Range& range) { return ch >= range.first && ch <= range.last; });
}

bool isIn(const auto& sortedList, char32_t ch)
{
    return std::binary_search(std::begin(sortedList), std::end(sortedList), ch);
}

} // namespace

bool mayBreakBetween(char32_t before, char32_t after)
{
    if (!isIdeographic(before) && !isIdeographic(after)) {
        return false;
    }
    return !isIn(NeverStartLine, after) && !isIn(NeverEndLine, before);
}

} // namespace NX3
