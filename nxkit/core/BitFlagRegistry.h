#pragma once

#include <cstdint>
#include <string>
#include <unordered_map>

namespace NX3 {

/// Gives every distinct group name its own bit of a 64-bit mask, in order of
/// first request, so masks combine with OR and test with AND.
/// Not locked: names are registered during static initialisation, on one thread.
class BitFlagRegistry {
public:
    static constexpr size_t kCapacity = 64;

    /// The process-wide name-to-mask map, created on first use.
    static std::unordered_map<std::string, uint64_t>& instance();

    /// The name's bit, registering it when new; 0 once all 64 bits are taken.
    static uint64_t flagForName(const std::string& name);
};

/// The "default" group; the registry gives that name bit 0 before any other.
inline constexpr uint64_t kDefaultGroupFlag = 1;
/// Every group at once.
inline constexpr uint64_t kAllGroupsFlag = ~uint64_t(0);

} // namespace NX3
