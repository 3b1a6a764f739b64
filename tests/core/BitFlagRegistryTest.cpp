/*
 * Checks how names are turned into single bits of a 64-bit mask: the default group has bit 0, new
 * names take the following bits in order, and a full registry answers 0.
 */
#include "nxkit/core/BitFlagRegistry.h"

#include <gtest/gtest.h>

#include <bit>
#include <string>

namespace {

using NX3::BitFlagRegistry;

TEST(BitFlagRegistry, DefaultGroupHoldsBitZero)
{
    EXPECT_EQ(NX3::kDefaultGroupFlag, BitFlagRegistry::flagForName("default"));
    EXPECT_EQ(1u, NX3::kDefaultGroupFlag);
    EXPECT_EQ(~uint64_t(0), NX3::kAllGroupsFlag);
}

// A registry of the test's own: the process-wide one keeps its names for the process.
TEST(BitFlagRegistry, GivesDistinctBitsInOrderUntilAllSixtyFourAreTaken)
{
    BitFlagRegistry registry;
    ASSERT_EQ(registry.names().size(), 1u) << "only the default group";
    const uint64_t sponsorship = registry.flag("test.Sponsorship");
    EXPECT_EQ(uint64_t(1) << 1, sponsorship);
    EXPECT_EQ(sponsorship, registry.flag("test.Sponsorship"));

    // Names are case-sensitive, so this one is new and does not share bit 0 with `default`.
    const uint64_t upper = registry.flag("Default");
    EXPECT_NE(sponsorship, upper);
    EXPECT_NE(NX3::kDefaultGroupFlag, upper);
    EXPECT_EQ(1, std::popcount(upper));

    // Three names are held by now, so 60 fillers bring the count to 63 and leave just the top bit
    // free.
    for (int i = 0; registry.names().size() < 63; ++i)
        registry.flag("test.filler." + std::to_string(i));
    EXPECT_EQ(uint64_t(1) << 63, registry.flag("test.sixty-fourth"));
    EXPECT_EQ(0u, registry.flag("test.sixty-fifth"));
    // Asked again to show that a refused name is not stored on the first attempt.
    EXPECT_EQ(0u, registry.flag("test.sixty-fifth"));
    EXPECT_EQ(64u, registry.names().size());
    EXPECT_EQ(0u, registry.names().count("test.sixty-fifth"));

    // known names keep their bits after the registry is full
    EXPECT_EQ(sponsorship, registry.flag("test.Sponsorship"));
    uint64_t all = 0;
    for (const auto& [name, flag] : registry.names()) {
        EXPECT_EQ(0u, all & flag) << name;
        all |= flag;
    }
    EXPECT_EQ(NX3::kAllGroupsFlag, all);
}

} // namespace
