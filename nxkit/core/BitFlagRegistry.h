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

    /// Holds "default" at bit 0 before any other name.
    BitFlagRegistry();

    /// The name's bit, registering it when new; 0 once all 64 bits are taken.
    uint64_t flag(const std::string& name);
    /// Every registered name and its bit.
    const std::unordered_map<std::string, uint64_t>& names() const { return registered; }

    /// The process-wide registry, created on first use; its names keep their bits for the process.
    static BitFlagRegistry& shared();
    /// The name's bit in the process-wide registry.
    static uint64_t flagForName(const std::string& name) { return shared().flag(name); }

private:
    std::unordered_map<std::string, uint64_t> registered;
};

/// The "default" group; the registry gives that name bit 0 before any other.
inline constexpr uint64_t kDefaultGroupFlag = 1;
/// Every group at once.
inline constexpr uint64_t kAllGroupsFlag = ~uint64_t(0);

} // namespace NX3
