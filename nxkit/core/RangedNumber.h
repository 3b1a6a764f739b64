#pragma once

#include <cstdint>
#include <string>

/// Numbers from a server or a stored file brought into the range their meaning allows.
namespace NX3::RangedNumber {

/// Ranges shared by the readers: coins and other amounts, and the weights of a draw; counts, levels
/// and indices; energy; waits in seconds, minutes and days. Each lies far beyond a served value and
/// far below what overflows once multiplied or summed.
constexpr int32_t kMaxCoins = 1000000;
constexpr int32_t kMaxCount = 100000;
constexpr int32_t kMaxEnergy = 1000;
constexpr int32_t kMaxSeconds = 31536000;
constexpr int32_t kMaxMinutes = 525600;
constexpr int32_t kMaxDays = 365;

/// The value clamped into min..max; when it was not within them, one warning line under the tag:
/// `<what>="<written>" lies outside <min> to <max>; <used> is used`.
int32_t clamp(int64_t value, int32_t min, int32_t max, const char* tag, const std::string& what, const std::string& written);
float clamp(float value, float min, float max, const char* tag, const std::string& what, const std::string& written);
/// Whole-number text, read wide so a number past 32 bits is clamped rather than wrapped (0 for text
/// that is no number), clamped as above.
int32_t fromText(const std::string& text, int32_t min, int32_t max, const char* tag, const std::string& what);

} // namespace NX3::RangedNumber
