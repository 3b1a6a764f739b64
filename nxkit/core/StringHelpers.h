#pragma once

#include <locale>
#include <string>
#include <vector>

/// Small helpers on UTF-8 byte strings. Failures are logged under "StringHelpers"
/// and answered with an empty or default result; nothing throws.
namespace NX3::StringHelpers {

/// An empty prefix matches every string.
bool startsWith(const std::string& string, const std::string& prefix);

/// The non-empty pieces between occurrences of the delimiter, in order.
std::vector<std::string> split(const std::string& string, const std::string& delimiter);

/// Without the leading run of bytes found in `characters`.
std::string trimLeft(const std::string& string, const std::string& characters);

/// Without the trailing run of bytes found in `characters`.
std::string trimRight(const std::string& string, const std::string& characters);

/// trimRight, then trimLeft, with the same set.
std::string trim(const std::string& string, const std::string& characters);

/// Byte-by-byte lower case as the locale's classification gives it.
std::string toLower(const std::string& string, const std::locale& locale);

/// Parses a leading decimal int (white space and sign allowed, trailing bytes
/// ignored). On failure logs, returns false and leaves *value unchanged.
bool toInt(const std::string& string, int* value);

/// The same parse; the default on failure.
int toInt(const std::string& string, int defaultValue);

/// True for a null pointer or an empty string.
bool isNullOrEmpty(const char* string);

/// Strict decoding; logs and returns an empty string on malformed, overlong,
/// surrogate, out-of-range or truncated input.
std::u32string utf8ToUtf32(const std::string& utf8);

/// Strict encoding; logs and returns an empty string on surrogates or values above U+10FFFF.
std::string utf32ToUtf8(const std::u32string& utf32);

} // namespace NX3::StringHelpers
