#include "game/shell/BuildSwitches.h"
#include "game/widgets/FeatureSwitches.h"

#include <gtest/gtest.h>

TEST(PremiumEdition, FollowsTheAdsFreeBuildFlag)
{
    ASSERT_TRUE(isAdsFreeBuild());
    EXPECT_TRUE(isPremiumEdition());
    EXPECT_FALSE(isFreeToPlayEdition());
    EXPECT_FALSE(isAdSupportedBuild());
}
