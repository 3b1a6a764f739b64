#pragma once

#include <cstddef>
#include <string>

namespace NX {

/// Decodes UTF-8. Every malformed sequence, overlong form, surrogate or value
/// above U+10FFFF becomes one U+FFFD; a sequence cut off by the end of the
/// input is dropped.
std::u32string utf8ToUtf32(const char* bytes, std::size_t length);
/// Encodes UTF-32. Stops at the first surrogate or value above U+10FFFF:
/// the bytes produced before it are the result.
std::string utf32ToUtf8(const char32_t* units, std::size_t length);

} // namespace NX
