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

// One test, since filling the registry is for the rest of the process.
TEST(BitFlagRegistry, GivesDistinctBitsInOrderUntilAllSixtyFourAreTaken)
{
    auto& registry = BitFlagRegistry::instance();
    ASSERT_LT(registry.size(), 62u) << "the registry is already nearly full";

    const size_t before = registry.size();
    const uint64_t sponsorship = BitFlagRegistry::flagForName("test.Sponsorship");
    EXPECT_EQ(uint64_t(1) << before, sponsorship);
    EXPECT_EQ(sponsorship, BitFlagRegistry::flagForName("test.Sponsorship"));

    const uint64_t upper = BitFlagRegistry::flagForName("Default");
    EXPECT_NE(sponsorship, upper);
    EXPECT_NE(NX3::kDefaultGroupFlag, upper);
    EXPECT_EQ(1, std::popcount(upper));

    for (int i = 0; registry.size() < 63; ++i)
        BitFlagRegistry::flagForName("test.filler." + std::to_string(i));
    EXPECT_EQ(uint64_t(1) << 63, BitFlagRegistry::flagForName("test.sixty-fourth"));
    EXPECT_EQ(0u, BitFlagRegistry::flagForName("test.sixty-fifth"));
    EXPECT_EQ(0u, BitFlagRegistry::flagForName("test.sixty-fifth"));
    EXPECT_EQ(64u, registry.size());
    EXPECT_EQ(0u, registry.count("test.sixty-fifth"));

    // known names keep their bits after the registry is full
    EXPECT_EQ(sponsorship, BitFlagRegistry::flagForName("test.Sponsorship"));
    uint64_t all = 0;
    for (const auto& [name, flag] : registry) {
        EXPECT_EQ(0u, all & flag) << name;
        all |= flag;
    }
    EXPECT_EQ(NX3::kAllGroupsFlag, all);
}

} // namespace
