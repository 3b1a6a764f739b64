/*
 * Checks that the build under test is free-to-play with development features off, and that the
 * testing override flips the debug switch alone.
 */
#include "game/shell/BuildSwitches.h"
#include "game/shell/FeatureSwitches.h"

#include <gtest/gtest.h>

TEST(FeatureSwitches, TheNormalBuildIsFreeToPlayWithoutDevelopmentFeatures)
{
    EXPECT_FALSE(isPremiumEdition());
    EXPECT_TRUE(isFreeToPlayEdition());
    EXPECT_EQ(isPremiumEdition(), isAdsFreeBuild()) << "one switch";
    EXPECT_FALSE(isDebugEnabled());
}

TEST(FeatureSwitches, TheTestOverrideTurnsDevelopmentFeaturesOnUntilReset)
{
    setDebugEnabledForTesting(true);
    EXPECT_TRUE(isDebugEnabled());
    EXPECT_FALSE(isPremiumEdition()) << "the override touches nothing else";
    // The override outlives this test unless cleared.
    setDebugEnabledForTesting(false);
    EXPECT_FALSE(isDebugEnabled());
}
