#pragma once

#include <algorithm>
#include <cstdint>

/// a + b held at the int32 limits: counters read from stored files may already sit
/// near a limit, and a wrapped counter turns a large balance negative.
inline int32_t saturatingAdd(int32_t a, int32_t b)
{
    return static_cast<int32_t>(std::clamp<int64_t>(int64_t {a} + b, INT32_MIN, INT32_MAX));
}
