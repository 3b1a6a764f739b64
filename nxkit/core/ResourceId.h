#pragma once

#include <cstdint>

/// 64-bit asset identifier: the resource number in the high bits, the part
/// (an atlas quad, a string index) in the low 16.
struct ResourceId {
    /// -1: no asset.
    constexpr ResourceId() = default;
    constexpr explicit ResourceId(int64_t raw) : value(raw) {}
    constexpr ResourceId(int64_t resource, int32_t part) : value(resource * 65536 + part) {}

    /// The resource number (an arithmetic shift keeps the sign).
    constexpr int64_t getResource() const { return value >> 16; }
    constexpr bool operator<(const ResourceId& other) const { return value < other.value; }
    constexpr bool operator==(const ResourceId& other) const { return value == other.value; }

    int64_t value = -1;
};
