#pragma once

#include "nxkit/core/BitFlagRegistry.h"

#include <cstdint>
#include <string>

namespace NX3 {

/// A 64-bit mask of named groups; consumers and events meet when their masks share a bit.
template <int CategoryType>
struct Category {
    uint64_t mask = 0;

    /// The name's own bit; 0 once 64 names are taken, which matches nothing.
    static Category named(const std::string& name) { return {BitFlagRegistry::flagForName(name)}; }
    bool matches(Category other) const { return (mask & other.mask) != 0; }
    bool operator==(const Category&) const = default;
};

using AnalyticsCategory = Category<0>;

// Constants rather than registry look-ups, so other units' static initialisers can copy them.
/// "default": where the game's ordinary reports go; the registry pins that name to this bit.
inline constexpr AnalyticsCategory defaultAnalyticsCategory{kDefaultGroupFlag};
/// Every bit: matches every consumer with a non-zero category.
inline constexpr AnalyticsCategory allAnalyticsCategories{kAllGroupsFlag};

} // namespace NX3
