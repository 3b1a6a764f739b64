/*
 * Pins what the ads-free build flag implies: a premium edition, neither free-to-play nor
 * ad-supported, with the royal bundle unavailable.
 */
#include "game/economy/RoyalBundle.h"
#include "game/shell/BuildSwitches.h"
#include "game/shell/FeatureSwitches.h"

#include <gtest/gtest.h>

TEST(PremiumEdition, FollowsTheAdsFreeBuildFlag)
{
    ASSERT_TRUE(isAdsFreeBuild());
    EXPECT_TRUE(isPremiumEdition());
    EXPECT_FALSE(isFreeToPlayEdition());
    EXPECT_FALSE(isAdSupportedBuild());
}

TEST(PremiumEdition, HasNoRoyalBundle)
{
    EXPECT_FALSE(isRoyalBundleAvailable());
    EXPECT_FALSE(shouldShowRoyalBundleAt(1'800'000'000.0));
}
