#pragma once

#include <cstddef>
#include <string>

namespace NX {

/// What one step of the decoder found.
enum class Utf8Sequence {
    /// A scalar value, in its shortest form.
    Valid,
    /// A byte that cannot lead, a sequence broken by a byte that does not
    /// continue it, an overlong form, a surrogate or a value above U+10FFFF.
    Invalid,
    /// A sequence cut off by the end of the input.
    Truncated,
};

/// The decoder: reads the sequence at bytes[pos] and moves pos past it; a broken
/// sequence stops before the byte that broke it, so that byte is read afresh.
/// codePoint is set only for a valid sequence. pos must be below length.
Utf8Sequence readUtf8Sequence(const char* bytes, std::size_t length, std::size_t& pos, char32_t& codePoint);

/// The encoder: appends the units to out up to the first surrogate or value above
/// U+10FFFF; false when it stopped there.
bool appendUtf8(const char32_t* units, std::size_t length, std::string& out);

/// Decodes UTF-8. Every malformed sequence, overlong form, surrogate or value
/// above U+10FFFF becomes one U+FFFD; a sequence cut off by the end of the
/// input is dropped.
std::u32string utf8ToUtf32(const char* bytes, std::size_t length);
/// Encodes UTF-32. Stops at the first surrogate or value above U+10FFFF:
/// the bytes produced before it are the result.
std::string utf32ToUtf8(const char32_t* units, std::size_t length);

} // namespace NX
