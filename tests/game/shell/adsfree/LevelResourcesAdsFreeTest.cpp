#include "game/shell/BuildSwitches.h"
#include "tests/game/shell/LevelResourceSets.h"

#include <gtest/gtest.h>

using namespace LevelSets;

TEST(LevelResourcesAdsFree, ALevelLoadsWhatAnyLevelOfItsPackNeeds)
{
    ASSERT_TRUE(isAdsFreeBuild());
    const Set all = everyTableResource();
    // pack 0 holds the intro, wood, helicopter and pump groups somewhere
    EXPECT_EQ(usedBy(all, 0, 1), unionOf({&kIntro, &kWood, &kHelicopter, &kPump}));
    // the last pack's six rows, and not a row beyond them
    EXPECT_EQ(usedBy(all, 8, 0), unionOf({&kHelicopter, &kWater, &kBooka, &kWood, &kBinding, &kPump, &kFrog, &kTrigger}));
    EXPECT_TRUE(usedBy(all, -1, 0).empty());
    EXPECT_TRUE(usedBy(all, 9, 0).empty());
}
