/*
 * Checks level progress in the ads-free build: medals, unlocking, moving on, pack opening, the
 * outro and upgrades of stored preferences. The tests write progress through the free functions
 * and read it back through them or through `prefs`, over a user-defaults file that the base
 * fixture creates for each test. Packs and levels count from zero: packs run from 0 to 6, levels 0
 * to 19 are the ordinary ones and 20 to 23 the secret ones.
 */
#include "game/shell/PurchaseHelper.h"
#include "game/features/extralevels/Manager.h"
#include "game/map/LevelNode.h"
#include "game/map/MapStructure.h"
#include "tests/game/map/MapTestSupport.h"
#include "game/shell/BuildSwitches.h"
#include "game/shell/GameProgress.h"
#include "game/shell/PlayerSettings.h"
#include "game/shell/PreferenceKeys.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ZData.h"
#include "nxkit/platform/ios/ZNative.h"
#include "tests/game/shell/ShellTestSupport.h"

#include <gtest/gtest.h>

#include <vector>

// The same record compiled with the ads-free flag: levels follow their plain
// order instead of the map and only the third medal counts.
namespace {

class AdsFreeProgressTest : public ShellPreferencesTest {
protected:
    void SetUp() override
    {
        ShellPreferencesTest::SetUp();
        loadEmptyMap();
    }
    void TearDown() override
    {
        // The services are process-wide, so a manager registered by one test would otherwise still
        // be there for the next.
        NX3::Services::instance()->set<mok2::extralevels::Manager>(nullptr);
        ShellPreferencesTest::TearDown();
    }
};

TEST_F(AdsFreeProgressTest, TheBuildIsAdsFree)
{
    EXPECT_TRUE(isAdsFreeBuild());
    EXPECT_FALSE(isAdSupportedBuild());
    EXPECT_TRUE(isAdDisabled());
}

TEST_F(AdsFreeProgressTest, OnlyTheThirdMedalCounts)
{
    // Three stars and the medal of mode 1 are both stored, yet no mode reads as done while mode 2
    // is missing.
    setLevelStars(1, 1, 3);
    setLevelModeDone(1, 1, 1, true);
    for (int32_t mode = 0; mode < 3; ++mode)
        EXPECT_FALSE(isLevelModeDone(1, 1, mode)) << mode;
    EXPECT_EQ(0, getTotalMedals());
    setLevelModeDone(1, 2, 2, true);
    // Only mode 2 was set, but asking for mode 0 gives the same answer: the third medal stands for
    // the whole level.
    EXPECT_TRUE(isLevelModeDone(1, 2, 0));
    setLevelStatus(50, 3, 16, false);
    NX3::Services::instance()->set<mok2::extralevels::Manager>(std::make_shared<mok2::extralevels::Manager>());
    // One medal is from level 2 of pack 1, the other from the pack 50 status stored above.
    EXPECT_EQ(2, getTotalMedals());
    // 7 packs of 24 levels with one medal each make 168.
    EXPECT_EQ(168, getMaxMedals());
}

TEST_F(AdsFreeProgressTest, TwentyThirdMedalsOpenTheSecretLevels)
{
    // Levels 0 to 18 give 19 medals, one short; level 19 below brings the twentieth.
    for (int32_t level = 0; level < 19; ++level)
        setLevelModeDone(3, level, 2, true);
    EXPECT_EQ(0, getSecretLevelStatus(3));
    setLevelModeDone(3, 19, 2, true);
    EXPECT_EQ(1, getSecretLevelStatus(3));
}

// One win with the levels that must be open afterwards and those that must still be closed. An
// empty list checks nothing on that side.
struct WinCase {
    const char* name;
    LevelRef won;
    std::vector<LevelRef> unlocked;
    std::vector<LevelRef> locked;
};

TEST_F(AdsFreeProgressTest, AWinUnlocksTheNextLevelInOrder)
{
    // Winning level 19 opens all four secret levels at once but not the next pack; a win among the
    // secret levels opens no further one, and level 23 leads to the next pack.
    const WinCase cases[] = {
        {"inside a pack", {2, 5}, {{2, 6}}, {{2, 7}}},
        {"before the secret levels", {2, 19}, {{2, 19}, {2, 20}, {2, 21}, {2, 22}, {2, 23}}, {{3, 0}}},
        {"inside the secret levels", {4, 21}, {}, {{4, 22}}},
        {"last level of a pack", {1, 23}, {{2, 0}}, {}},
        {"last level of the last pack", {6, 23}, {}, {{0, 1}}},
    };
    for (const WinCase& c : cases) {
        SCOPED_TRACE(c.name);
        // Unlocks from the previous case would otherwise satisfy or break this one.
        resetLevels();
        onLevelWon(c.won.pack, c.won.level);
        EXPECT_TRUE(isLevelCompleted(c.won.pack, c.won.level));
        for (const LevelRef& ref : c.unlocked)
            EXPECT_TRUE(isLevelUnlocked(ref.pack, ref.level)) << ref.pack << "/" << ref.level;
        for (const LevelRef& ref : c.locked)
            EXPECT_FALSE(isLevelUnlocked(ref.pack, ref.level)) << ref.pack << "/" << ref.level;
    }
    // Wins in plain order must not leave a stored state for this map node.
    EXPECT_FALSE(prefs->hasKey(ZString::createWithStdString(LevelNode::stateKey(0, 1))));
}

TEST_F(AdsFreeProgressTest, NextLevelOnMapIsThePlainFollower)
{
    setCurrentPackAndLevel({0, 0});
    EXPECT_FALSE(hasNextLevelOnMap());
    setLevelUnlocked(0, 1, true);
    EXPECT_TRUE(hasNextLevelOnMap());
    setCurrentPackAndLevel({0, 19});
    setLevelUnlocked(1, 0, true);
    EXPECT_TRUE(hasNextLevelOnMap()); // secret levels closed: the next pack follows
    // With the secret levels open the follower of 0/19 is 0/20, which is still locked, so the
    // unlocked 1/0 no longer counts.
    setSecretLevelStatus(0, 1);
    EXPECT_FALSE(hasNextLevelOnMap());
    setCurrentPackAndLevel({6, 23});
    EXPECT_FALSE(hasNextLevelOnMap());
}

TEST_F(AdsFreeProgressTest, MoveToNextLevelInOrder)
{
    setCurrentPackAndLevel({2, 18});
    EXPECT_TRUE(moveToNextLevel());
    EXPECT_EQ((LevelRef{2, 19}), getCurrentPackAndLevel());
    // False does not mean that nothing moved: the position goes on to the next pack, and pack
    // selection is told to scroll there.
    EXPECT_FALSE(moveToNextLevel());
    EXPECT_EQ((LevelRef{3, 0}), getCurrentPackAndLevel());
    EXPECT_EQ(3, getPackSelectScrollTo());
    setSecretLevelStatus(4, 2);
    setCurrentPackAndLevel({4, 19});
    EXPECT_TRUE(moveToNextLevel());
    EXPECT_EQ((LevelRef{4, 20}), getCurrentPackAndLevel());
    // Nothing follows the last pack while its secret levels are closed, so the position wraps to
    // 0/0 and the outro is requested.
    setCurrentPackAndLevel({6, 19});
    EXPECT_FALSE(moveToNextLevel());
    EXPECT_EQ((LevelRef{0, 0}), getCurrentPackAndLevel());
    EXPECT_TRUE(prefs->getBooleanForKey(PREFS_SHOULD_PLAY_OUTRO, false));
}

TEST_F(AdsFreeProgressTest, PacksOpenByStars)
{
    // 10 levels with 3 stars make 30, enough for pack 1 but not for pack 2.
    for (int32_t level = 0; level < 10; ++level)
        setLevelStars(0, level, 3);
    openPacksByStars();
    EXPECT_EQ(1, getPackStatus(1));
    EXPECT_TRUE(isLevelUnlocked(1, 0));
    EXPECT_EQ(0, getPackStatus(2));
    EXPECT_EQ(0, getSecretLevelStatus(1));
    // The star total stays at 30, so it is the key that opens the packs up to the last one.
    PurchaseHelper::setAmount(PurchaseHelper::makeItemId("key"), 1);
    openPacksByStars();
    EXPECT_EQ(1, getPackStatus(6));
    EXPECT_EQ(1, getSecretLevelStatus(6));
    EXPECT_EQ(0, getSecretLevelStatus(1)); // already open before the key: its secret levels wait
}

TEST_F(AdsFreeProgressTest, ResetKeepsTheMapStates)
{
    // The document names levels from one, the calls count from zero: "1-2" is node 0/1.
    loadMapDocument(mapDocument(levelChain({"1-1", "1-2"})));
    MapStructure::instance()->onLevelCompleted(0, 0);
    resetProgress();
    EXPECT_EQ(LevelNode::Opening, MapStructure::instance()->getLevelNode(0, 1)->getState());
}

TEST_F(AdsFreeProgressTest, OutroWaitsForTheLastLevels)
{
    setShouldPlayOutro(true);
    EXPECT_FALSE(shouldPlayOutro());
    // The request alone is not enough. A score on 6/19 satisfies the condition, and after that
    // score is cleared a used hint on 6/23 does too.
    setLevelScore(6, 19, 0, 10);
    EXPECT_TRUE(shouldPlayOutro());
    setLevelScore(6, 19, 0, 0);
    setHintUsed(6, 23, 0);
    EXPECT_TRUE(shouldPlayOutro());
}

TEST_F(AdsFreeProgressTest, PackedOwnershipHasSixGroups)
{
    const CustomizationOwnership decoded = decodeCustomizationOwnership((1u << 15) | (1u << 31));
    // The sizes are asserted first because the indexes below would read past a shorter vector.
    ASSERT_EQ(6u, decoded.hats.size());
    EXPECT_TRUE(decoded.hats[5]);
    ASSERT_EQ(7u, decoded.candySkins.size());
    EXPECT_TRUE(decoded.candySkins[6]);
}

TEST_F(AdsFreeProgressTest, UpgradeKeepsTheCachedFiles)
{
    // Quitting saves the preferences, so it must come before the old version number is written, or
    // the save could replace it. The next launch then upgrades from 2 to 9.
    quit();
    ZNative::writeFile(key("x")->getUtf8Data(), ZNative::getCachesPath(key("store.xml")), false);
    storeRaw("PREFS_FORMAT_VERSION", NX3::PropertyValue(int64_t{2}));
    launch();
    EXPECT_EQ(9, prefs->getIntForKey(PREFS_FORMAT_VERSION, 0));
    EXPECT_TRUE(ZNative::fileExists(ZNative::getCachesPath(key("store.xml"))));
}

} // namespace
