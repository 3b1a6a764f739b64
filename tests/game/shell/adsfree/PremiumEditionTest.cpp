#include "game/economy/InAppStore.h"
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

// The edition alone does not make the store: without its art (no bundle here) the callers show nothing.
TEST(PremiumEdition, TheStoreNeedsItsArt)
{
    EXPECT_FALSE(InAppStore::hasStoreArt());
    EXPECT_EQ(InAppStore::create(0, 3, nullptr), nullptr);
}
