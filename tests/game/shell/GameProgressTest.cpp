/*
 * Exercises the saved game progress: the status words of levels, pack and secret-level states, and
 * the sums, numbers and next-level answers worked out from them. A level is addressed by
 * zero-based pack and level, and its state is packed into a status word and an extension word.
 * Answers about the road come from the installed map, and event packs such as 50 and 51 join in
 * once the extra-levels service is registered. Map and service are process-wide, so the fixture
 * resets them around each test, and a test sets up the one it needs before asking.
 */
#include "game/shell/PurchaseHelper.h"
#include "game/features/extralevels/Manager.h"
#include "game/map/LevelNode.h"
#include "game/map/MapStructure.h"
#include "game/progression/achievements/AchievementGameReports.h"
#include "game/progression/achievements/Mok2LocalAchievements.h"
#include "game/shell/GameProgress.h"
#include "game/shell/PlayerSettings.h"
#include "game/shell/PreferenceKeys.h"
#include "game/shell/PreferenceValues.h"
#include "game/shell/ProgressMap.h"
#include "nxkit/core/Services.h"
#include "nxkit/platform/ios/CloudAccessor.h"
#include "tests/core/RecordingLogObserver.h"
#include "tests/game/map/MapTestSupport.h"
#include "tests/game/shell/ShellTestSupport.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cstdint>
#include <functional>
#include <string>
#include <vector>

namespace {

// Every test starts from a first launch with no map, no extra-levels service and no recorded calls.
class GameProgressTest : public ShellPreferencesTest {
protected:
    void SetUp() override
    {
        ShellPreferencesTest::SetUp();
        loadEmptyMap();
    }

    void TearDown() override
    {
        // A manager left in the shared registry would make event levels count in the next test.
        // The base teardown runs last, mirroring SetUp.
        NX3::Services::instance()->set<mok2::extralevels::Manager>(nullptr);
        loadEmptyMap();
        ShellPreferencesTest::TearDown();
    }

    // Called partway through a test, it lets the same question be asked without and then with the
    // service.
    std::shared_ptr<mok2::extralevels::Manager> registerExtraLevels()
    {
        auto manager = std::make_shared<mok2::extralevels::Manager>();
        NX3::Services::instance()->set<mok2::extralevels::Manager>(manager);
        return manager;
    }

    // The amount matters as well as the item: the reset test uses 2 for a bought pack and 1 for
    // one that is merely owned.
    static void own(const char* item, int32_t amount) { PurchaseHelper::setAmount(PurchaseHelper::makeItemId(item), amount); }
};

constexpr int32_t kFullStatus = 0x7FFFFF; // bits 0-22: every field of the status word at its maximum
constexpr int32_t kFullExt = 0x3FFFFFF;   // bits 0-25: both extension scores at their maximum

// One write made on a level whose two words start full. Both complete words are compared
// afterwards, so a cleared bit in a neighbouring field shows up.
struct FieldCase {
    const char* name;
    std::function<void()> write;
    int32_t status; // the status word afterwards
    int32_t ext;    // the extension word afterwards
};

TEST_F(GameProgressTest, EachFieldChangesOnlyItsOwnBits)
{
    // Status word: bit 0 unlocked, bit 1 completed, bit 3 clover, bit 4 the mode 2 medal, bits 5-6
    // stars, bits 7-19 the mode 0 score, bit 20 the mode 1 medal. Extension word: the mode 1 score
    // in bits 0-12, mode 2 in bits 13-25. A mode 0 score of 100 is therefore stored as 100 << 7,
    // or 12800, and the 13 bits of a score set its limit of 8191.
    const FieldCase cases[] = {
        {"unlocked", [] { setLevelUnlocked(1, 2, false); }, kFullStatus & ~1, kFullExt},
        {"completed", [] { setLevelCompleted(1, 2, false); }, kFullStatus & ~2, kFullExt},
        {"clover", [] { setLevelStatus(1, 2, getLevelStatus(1, 2) & ~8, true); }, kFullStatus & ~8, kFullExt},
        {"stars 1", [] { setLevelStars(1, 2, 1); }, (kFullStatus & ~0x60) | (1 << 5), kFullExt},
        {"stars 7 clamps to 3", [] { setLevelStars(1, 2, 7); }, kFullStatus, kFullExt},
        {"stars -1 clamps to 0", [] { setLevelStars(1, 2, -1); }, kFullStatus & ~0x60, kFullExt},
        {"score mode 0", [] { setLevelScore(1, 2, 0, 100); }, (kFullStatus & ~(0x1FFF << 7)) | (100 << 7), kFullExt},
        {"score 9000 clamps to 8191", [] { setLevelScore(1, 2, 0, 9000); }, kFullStatus, kFullExt},
        {"score -5 clamps to 0", [] { setLevelScore(1, 2, 0, -5); }, kFullStatus & ~(0x1FFF << 7), kFullExt},
        {"score mode 1", [] { setLevelScore(1, 2, 1, 100); }, kFullStatus, (kFullExt & ~0x1FFF) | 100},
        {"score mode 2", [] { setLevelScore(1, 2, 2, 100); }, kFullStatus, (kFullExt & ~(0x1FFF << 13)) | (100 << 13)},
        {"score mode 2 clamps", [] { setLevelScore(1, 2, 2, 1 << 14); }, kFullStatus, kFullExt},
        {"score of mode 3", [] { setLevelScore(1, 2, 3, 5); }, kFullStatus, kFullExt},
        {"medal mode 1", [] { setLevelModeDone(1, 2, 1, false); }, kFullStatus & ~(1 << 20), kFullExt},
        {"medal mode 2", [] { setLevelModeDone(1, 2, 2, false); }, kFullStatus & ~(1 << 4), kFullExt},
        {"medal mode 0 is the stars", [] { setLevelModeDone(1, 2, 0, false); }, kFullStatus, kFullExt},
    };
    for (const FieldCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The previous case may have cleared bits, so both words are filled again. A score of 9000
        // must then leave the word unchanged; masking it to 13 bits instead of clamping would
        // store 808.
        setLevelStatus(1, 2, kFullStatus, false);
        setLevelStatusExt(1, 2, kFullExt);
        c.write();
        EXPECT_EQ(c.status, getLevelStatus(1, 2));
        EXPECT_EQ(c.ext, getLevelStatusExt(1, 2));
    }
}

TEST_F(GameProgressTest, FieldsReadBack)
{
    setLevelStars(3, 4, 2);
    setLevelScore(3, 4, 0, 8191);
    setLevelScore(3, 4, 1, 4321);
    setLevelScore(3, 4, 2, 1234);
    EXPECT_EQ(2, getLevelStars(3, 4));
    EXPECT_EQ(8191, getLevelScore(3, 4, 0));
    EXPECT_EQ(4321, getLevelScore(3, 4, 1));
    EXPECT_EQ(1234, getLevelScore(3, 4, 2));
    // Mode 3 has no score field, so it reads as 0, just as writing it changes nothing.
    EXPECT_EQ(0, getLevelScore(3, 4, 3));
    // Mode 0 has no medal bit of its own: it is done when the level has three stars, so two are
    // not enough.
    EXPECT_FALSE(isLevelModeDone(3, 4, 0));
    setLevelStars(3, 4, 3);
    EXPECT_TRUE(isLevelModeDone(3, 4, 0));
    EXPECT_TRUE(hasAnyMedal(3, 4));
    // mode 1 has the higher hint bit
    setHintUsed(3, 4, 1);
    // The mask 3 << 21 keeps the two hint bits, 22 for mode 1 and 21 for mode 2. Mode 0 has none
    // and reads false below even with both set.
    EXPECT_EQ(1 << 22, getLevelStatus(3, 4) & (3 << 21));
    setHintUsed(3, 4, 2);
    EXPECT_TRUE(isHintUsed(3, 4, 2));
    EXPECT_FALSE(isHintUsed(3, 4, 0));
    EXPECT_TRUE(NX3::PropertyStore::standard()->has("PREFS_LEVEL_STATUS__3_4")); // the hint flushes
}

TEST_F(GameProgressTest, AClampIsLogged)
{
    RecordingLogObserver log;
    setLevelScore(0, 1, 0, 9000);
    EXPECT_TRUE(log.contains("outside 0 to 8191"));
}

// A value some other build or a damaged file left under a progress key.
struct StoredValueCase {
    const char* key;
    int64_t stored;
    std::function<int32_t()> read;
    int32_t expected; // read, and stored back by the next save
};

TEST_F(GameProgressTest, OutOfRangeStoredProgressLoadsClampedAndLogsOnce)
{
    // The first case reads through a win: -5 loads as 0 and the win makes it 1. The value 1 << 40
    // has its low 32 bits clear, so it has to be clamped as a 64-bit number; cutting it to 32 bits
    // first would give 0, not the maximum.
    const StoredValueCase cases[] = {
        {"PREFS_TIMES_WON_0_0", -5, [] { onLevelWon(0, 0); return readPrefsInt(makePrefsKey(PREFS_TIMES_WON, 0, 0)); }, 1},
        {"PREFS_LEVEL_STATUS__1_2", INT64_MAX, [] { return getLevelStatus(1, 2); }, kFullStatus},
        {"PREFS_LEVEL_STATUS__1_3", -1, [] { return getLevelStatus(1, 3); }, 0},
        {"PREFS_LEVEL_STATUS_EXT1_1_2", int64_t{1} << 40, [] { return getLevelStatusExt(1, 2); }, kFullExt},
        {"PREFS_PACK_STATUS__3", 7, [] { return getPackStatus(3); }, 2},
        {"PREFS_SECRET_LEVELS_STATUS_4", -3, [] { return getSecretLevelStatus(4); }, 0},
        {"PREFS_PACK_STATUS__5", 1, [] { return getPackStatus(5); }, 1}, // in range: untouched, silent
    };
    for (const StoredValueCase& c : cases) {
        SCOPED_TRACE(c.key);
        quit();
        // The raw value goes in between quit and launch, so the game meets it as stored data
        // rather than through a setter.
        storeRaw(c.key, NX3::PropertyValue(c.stored));
        launch();
        RecordingLogObserver log;
        EXPECT_EQ(c.expected, c.read());
        prefs->savePreferences();
        EXPECT_EQ(c.expected, NX3::PropertyStore::standard()->get(c.key).int64Value());
        // the clamped value is what the next launch reads: no second warning
        relaunch();
        // Read again for its log lines alone. The result is not compared, because the win case
        // would now count 2.
        c.read();
        const std::vector<std::string> lines = log.lines();
        const auto warnings = std::count_if(lines.begin(), lines.end(), [&c](const std::string& line) {
            return line.find(std::string("Stored ") + c.key + " = ") != std::string::npos;
        });
        // One warning over two launches shows that the clamped value replaced the stored one; a
        // value in range gives none.
        EXPECT_EQ(c.stored == c.expected ? 0 : 1, warnings);
    }
}

TEST_F(GameProgressTest, AnUnlockTellsTheLocalAchievements)
{
    Mok2LocalAchievements* achievements = Mok2LocalAchievements::instance();
    // an earlier test may have released the process's bus, and the unlock reports with it
    AchievementGameReports::install();
    Mok2AchievementsConfig::instance().setEntries({{"progress.at2_3", 2, 3, 1, "", 5},
                                                             {"progress.at2_4", 2, 4, 1, "", 5}});
    setLevelCompleted(2, 3, true); // not unlocked: nothing to tell
    EXPECT_FALSE(achievements->isAvailable("progress.at2_3"));
    const int32_t before = achievements->getAvailableCount();
    setLevelUnlocked(2, 3, true);
    // This raw write sets the unlocked bit too, yet the achievements are not told of it, so the
    // count rises by one and not two.
    setLevelStatus(2, 4, 1, false);
    EXPECT_TRUE(achievements->isAvailable("progress.at2_3"));
    EXPECT_FALSE(achievements->isAvailable("progress.at2_4")) << "not told";
    EXPECT_EQ(achievements->getAvailableCount(), before + 1);
    // The configuration is a shared singleton, so the entries are taken out again for later tests.
    Mok2AchievementsConfig::instance().setEntries({});
}

TEST_F(GameProgressTest, EightCloversOpenTheSecretLevelsOfPacksZeroAndOne)
{
    // Seven levels over four packs get the clover bit, one short of the eight needed, so the
    // secret levels stay closed until the next clover.
    const int32_t collected[][2] = {{0, 1}, {0, 2}, {0, 3}, {1, 0}, {1, 1}, {2, 5}, {3, 6}};
    for (const auto& level : collected)
        setLevelStatus(level[0], level[1], 1 | 8, false);
    EXPECT_EQ(7, countClovers());
    EXPECT_EQ(0, getSecretLevelStatus(0));
    setCloverCollected(4, 4, true);
    EXPECT_EQ(1, getSecretLevelStatus(0));
    EXPECT_EQ(1, getSecretLevelStatus(1));
    EXPECT_EQ(0, getSecretLevelStatus(2));
    for (int32_t level = 20; level < 24; ++level) {
        EXPECT_TRUE(isLevelUnlocked(0, level));
        EXPECT_TRUE(isLevelUnlocked(1, level));
        EXPECT_FALSE(isLevelUnlocked(2, level));
    }
}

TEST_F(GameProgressTest, TotalCloversCountTheCloverBitOverTheSevenPacks)
{
    EXPECT_EQ(0, getTotalClovers());
    // A clover counts even with the unlocked bit clear. The two that count sit at the very first
    // and very last level of the seven packs.
    setLevelStatus(0, 0, 8, false);
    setLevelStatus(6, 23, 1 | 8, false);
    setLevelStatus(3, 7, 1 | 2 | 4 | 16, false); // every other low bit, no clover
    setLevelStatus(7, 0, 8, false);              // past the seventh pack
    setLevelStatus(50, 3, 8, false);             // an event pack
    EXPECT_EQ(2, getTotalClovers());
}

TEST_F(GameProgressTest, SecretLevelStatusIsNeverLoweredToOne)
{
    setSecretLevelStatus(3, 2);
    setSecretLevelStatus(3, 1);
    EXPECT_EQ(2, getSecretLevelStatus(3));
    // Zero is exempt from the guard, so a status of 2 can still be cleared.
    setSecretLevelStatus(3, 0);
    EXPECT_EQ(0, getSecretLevelStatus(3));
}

TEST_F(GameProgressTest, FirstOpenLevelScansFromTheLastPack)
{
    setLevelUnlocked(2, 7, true);
    // Open means unlocked and not completed. {0, 0} is open from the first launch, so getting {2,
    // 7} shows that the later pack is found first. {-1, -1} means no level is open.
    EXPECT_EQ((LevelRef{2, 7}), getFirstOpenLevel());
    setLevelCompleted(2, 7, true);
    EXPECT_EQ((LevelRef{0, 0}), getFirstOpenLevel());
    setLevelCompleted(0, 0, true);
    EXPECT_EQ((LevelRef{-1, -1}), getFirstOpenLevel());
}

TEST_F(GameProgressTest, LevelNumbers)
{
    // Without a place on the map, the number is the level index plus one. On the map it is the
    // position along the road: "4-6" names {3, 5} and is the second stop, so 6 becomes 2.
    EXPECT_EQ(6, getLevelNumber({3, 5}));
    // the map numbers its levels in the order the road meets them
    loadMapDocument(mapDocument(levelChain({"1-1", "4-6"})));
    EXPECT_EQ(2, getLevelNumber({3, 5}));
    registerExtraLevels();
    // Event levels are numbered apart from the road: the sum is 51003.
    EXPECT_EQ(50 * 1000 + 2 + 1001, getLevelNumber({50, 2}));
    EXPECT_EQ(2, getLevelNumber({3, 5}));
}

TEST_F(GameProgressTest, PackScoreIsZeroOnceOneLevelIsAboveSixThousand)
{
    // A score of 6000 is still accepted and the pack sums to 6100. At 6001 the whole pack gives 0,
    // not just that level, although the field can hold up to 8191.
    setLevelScore(4, 0, 0, 6000);
    setLevelScore(4, 1, 0, 100);
    EXPECT_EQ(6100, getPackScore(4));
    setLevelScore(4, 2, 0, 6001);
    EXPECT_EQ(0, getPackScore(4));
}

TEST_F(GameProgressTest, MoveToNextLevelFollowsTheMapAndEndsWithTheOutro)
{
    loadMapDocument(mapDocument(levelChain({"1-1", "1-2"})));
    setCurrentPackAndLevel({0, 0});
    EXPECT_TRUE(moveToNextLevel());
    EXPECT_EQ((LevelRef{0, 1}), getCurrentPackAndLevel());
    setLastPlayedPackAndLevel({0, 1});
    // {0, 1} ends the road, so the move fails, asks for the outro through a preference and leaves
    // the current level in place.
    EXPECT_FALSE(moveToNextLevel());
    EXPECT_TRUE(prefs->getBooleanForKey(PREFS_SHOULD_PLAY_OUTRO, false));
    EXPECT_EQ((LevelRef{0, 1}), getCurrentPackAndLevel());

    // a following level whose id names no level is taken as a move without storing it
    loadMapDocument(mapDocument(levelChain({"1-1", "1-2", "x"})));
    EXPECT_TRUE(moveToNextLevel());
    EXPECT_EQ((LevelRef{0, 1}), getCurrentPackAndLevel());
}

TEST_F(GameProgressTest, NextLevelOnMapIsTheMapsAnswerOutsideEvents)
{
    loadMapDocument(mapDocument(levelChain({"1-1", "1-2"})));
    setCurrentPackAndLevel({0, 0});
    // A following level on the road is not enough; it must be unlocked as well.
    EXPECT_FALSE(hasNextLevelOnMap());
    setLevelUnlocked(0, 1, true);
    EXPECT_TRUE(hasNextLevelOnMap());
    registerExtraLevels();
    // In an event pack the answer is no, even though the road's second level is still unlocked.
    setCurrentPackAndLevel({51, 0});
    EXPECT_TRUE(isCurrentPackExtraLevels());
    EXPECT_FALSE(hasNextLevelOnMap());
    EXPECT_FALSE(areExtraMedalsAvailableForCurrentLevel());
}

TEST_F(GameProgressTest, AWinCountsAndTellsTheMap)
{
    loadMapDocument(mapDocument(levelChain({"1-1", "1-4", "1-5"})));
    // "1-4" is {0, 3}. Two wins count as 2, while the next stop, {0, 4}, is unlocked and its node
    // is still in Opening after the second.
    onLevelWon(0, 3);
    onLevelWon(0, 3);
    EXPECT_TRUE(isLevelCompleted(0, 3));
    EXPECT_EQ(2, prefs->getIntForKey(makePrefsKey(PREFS_TIMES_WON, 0, 3), 0));
    EXPECT_TRUE(isLevelUnlocked(0, 4));
    EXPECT_EQ(LevelNode::Opening, MapStructure::instance()->getLevelNode(0, 4)->getState());
}

TEST_F(GameProgressTest, WithoutAMapProgressKnowsNoNextLevelAndNumbersByPlace)
{
    loadMapDocument(mapDocument(levelChain({"1-1", "4-6"})));
    // With the second stop unlocked, a map would offer a next level, so the refusals below come
    // from its absence.
    setLevelUnlocked(3, 5, true);
    ProgressMap::install(nullptr);
    setCurrentPackAndLevel({0, 0});
    EXPECT_FALSE(hasNextLevelOnMap());
    EXPECT_FALSE(moveToNextLevel());
    EXPECT_FALSE(prefs->getBooleanForKey(PREFS_SHOULD_PLAY_OUTRO, false)) << "no map, no last level";
    EXPECT_EQ(6, getLevelNumber({3, 5}));
    onLevelWon(0, 0);
    EXPECT_TRUE(isLevelCompleted(0, 0));
    // Winning and resetting must both work without a map. Installing it again brings back road
    // number 2 in place of 6.
    resetLevels();
    ProgressMap::install(MapStructure::instance());
    EXPECT_EQ(2, getLevelNumber({3, 5}));
}

TEST_F(GameProgressTest, SumsCountEventLevelsWhenTheServiceExists)
{
    // This level is worth two medals: one for its three stars and one for bit 20. The event level
    // {50, 14} adds a completion and a medal once the service exists.
    setLevelStatus(0, 5, 2 | (3 << 5) | (1 << 20), false);
    setLevelStatus(50, 14, 2 | 16, false);
    setLevelStatus(51, 15, 2 | 16, false); // beyond the event's 15 levels
    EXPECT_EQ(1, getCompletedLevelsCount());
    EXPECT_EQ(2, getTotalMedals());
    // Seven packs of 24 make 168 levels. The first four offer one medal and the other 164 three,
    // so 4 + 492 = 496. With an event pack current, the maximum is 168 instead.
    EXPECT_EQ(4 + 164 * 3, getMaxMedals());
    registerExtraLevels();
    EXPECT_EQ(2, getCompletedLevelsCount());
    EXPECT_EQ(3, getTotalMedals());
    setCurrentPack(50);
    EXPECT_EQ(168, getMaxMedals());
    EXPECT_EQ(3, getPackStars(0));
    EXPECT_EQ(3, getTotalStars());
}

TEST_F(GameProgressTest, ExtraMedalsAreNotOfferedOnTheFirstFourLevels)
{
    EXPECT_FALSE(areExtraMedalsAvailable(0, 3));
    EXPECT_TRUE(areExtraMedalsAvailable(0, 4));
    EXPECT_TRUE(areExtraMedalsAvailable(1, 0));
}

TEST_F(GameProgressTest, ItemIdsOfPacks)
{
    // Item names count packs from one, so pack 6 is unlockbox7. Pack 0 has no unlock box, though
    // it does have speciallevels1. Packs out of range give null.
    EXPECT_EQ(nullptr, getUnlockBoxItemId(0));
    EXPECT_EQ(nullptr, getUnlockBoxItemId(7));
    EXPECT_EQ(PurchaseHelper::makeItemId("unlockbox7")->getUtf8String(), getUnlockBoxItemId(6)->getUtf8String());
    EXPECT_EQ(PurchaseHelper::makeItemId("speciallevels1")->getUtf8String(), getSpecialLevelsItemId(0)->getUtf8String());
    EXPECT_EQ(nullptr, getSpecialLevelsItemId(-1));
    // The result is the zero-based pack, or -1 for other items, so callers must compare with -1
    // rather than test for truth. The bare text is refused: an item id has to come through
    // makeItemId.
    EXPECT_EQ(3, isUnlockBoxItemId(PurchaseHelper::makeItemId("unlockbox4")));
    EXPECT_EQ(-1, isUnlockBoxItemId(PurchaseHelper::makeItemId("unlockbox1")));
    EXPECT_EQ(-1, isUnlockBoxItemId(key("unlockbox4")));
    EXPECT_EQ(6, getSpecialLevelsPackOfItem(PurchaseHelper::makeItemId("speciallevels7")));
    EXPECT_EQ(-1, getSpecialLevelsPackOfItem(PurchaseHelper::makeItemId("speciallevels8")));
    EXPECT_EQ(8, getUnlockBoxRequirement(1));
}

TEST_F(GameProgressTest, LockedPacksUntilTheKeyOrEveryPackIsOpen)
{
    EXPECT_TRUE(hasLockedPacks());
    // pack % 2 + 1 alternates between 2 and 1, so both statuses are shown to count as open. Pack 0
    // is left out and does not count as locked.
    for (int32_t pack = 1; pack < kPackCount; ++pack)
        setPackStatus(pack, pack % 2 + 1);
    EXPECT_FALSE(hasLockedPacks());
    setPackStatus(3, 0);
    EXPECT_TRUE(hasLockedPacks());
    // Owning the key outweighs the status of 0 that pack 3 still has.
    own("key", 1);
    EXPECT_FALSE(hasLockedPacks());
}

TEST_F(GameProgressTest, ResetsKeepWhatWasBought)
{
    own("unlockbox3", 2); // pack 2 bought
    own("unlockbox4", 1); // pack 3 only owned
    own("speciallevels6", 1);
    // Every pack gets the same progress, so what differs after the reset comes from the items
    // owned.
    for (int32_t pack = 0; pack < kPackCount; ++pack) {
        setPackStatus(pack, 2);
        setSecretLevelStatus(pack, 1);
        setLevelStatus(pack, 9, 0x7FFFFF, false);
        setLevelStatusExt(pack, 9, 5);
    }
    prefs->setIntForKey(4, GENERAL_GATES_OPENED, false);
    setCloudStorageOn(true);
    prefs->setBooleanForKey(true, CloudAccessor::notificationShowedKey(), false);
    loadMapDocument(mapDocument(levelChain({"1-1", "1-2"})));
    // Completing the first stop stores a state for the next node under its own key, which the
    // reset has to remove as well.
    MapStructure::instance()->onLevelCompleted(0, 0);
    ZString* nodeState = ZString::createWithStdString(LevelNode::stateKey(0, 1));
    EXPECT_TRUE(prefs->hasKey(nodeState));
    resetProgress();
    EXPECT_EQ(0, getLevelStatus(4, 9));
    EXPECT_EQ(0, getLevelStatusExt(4, 9));
    EXPECT_TRUE(isLevelUnlocked(0, 0));
    // Pack 2 keeps its status and an open first level because its box amount is 2; pack 3, with 1,
    // goes back to 0. Likewise speciallevels6 keeps the secret status of pack 5.
    EXPECT_TRUE(isLevelUnlocked(2, 0));
    EXPECT_FALSE(isLevelUnlocked(3, 0));
    EXPECT_EQ(2, getPackStatus(2));
    EXPECT_EQ(0, getPackStatus(3));
    EXPECT_EQ(1, getSecretLevelStatus(5));
    EXPECT_EQ(0, getSecretLevelStatus(4));
    EXPECT_FALSE(prefs->hasKey(GENERAL_GATES_OPENED));
    EXPECT_FALSE(isCloudStorageOn());
    // The fallback is true, so reading false means the reset stored false; a removed key would
    // read true.
    EXPECT_FALSE(prefs->getBooleanForKey(CloudAccessor::notificationShowedKey(), true));
    EXPECT_FALSE(prefs->hasKey(nodeState));
    EXPECT_EQ((LevelRef{0, 0}), getGubboPlace());

    // With the key owned, the resets leave the first level of each pack open and pack 3 its status
    // of 1, though its box amount is still 1.
    own("key", 1);
    setPackStatus(3, 1);
    resetLevels();
    resetPackStatuses();
    for (int32_t pack = 0; pack < kPackCount; ++pack)
        EXPECT_TRUE(isLevelUnlocked(pack, 0)) << pack;
    EXPECT_EQ(1, getPackStatus(3));
}

TEST_F(GameProgressTest, DevelopmentOperations)
{
    // The status of 2 must survive the unlock, while pack 3, which has none, is raised to 1.
    setSecretLevelStatus(2, 2);
    unlockAllProgress();
    EXPECT_FALSE(prefs->getBooleanForKey(PREFS_PLAY_INTRO, true));
    EXPECT_EQ(2, getPackStatus(6));
    EXPECT_EQ(2, getSecretLevelStatus(2));
    EXPECT_EQ(1, getSecretLevelStatus(3));
    EXPECT_TRUE(isLevelUnlocked(6, 23));
    completeAllLevels();
    EXPECT_TRUE(isPackCompleted(6));
    EXPECT_EQ(168, getCompletedLevelsCount());
    openPacksByStars(); // only in the ads-free build
    // A default LevelRef is {-1, -1}: with every level completed, none is open.
    EXPECT_EQ(LevelRef{}, getFirstOpenLevel());
}

TEST(LevelRef, PacksIntoOneWord)
{
    const LevelRef ref{3, 17};
    // The pack fills the low 32 bits and the level the high 32. The pair of -1 must survive the
    // round trip too, since it stands for no level.
    EXPECT_EQ((uint64_t{17} << 32) | 3u, ref.toWord());
    EXPECT_EQ(ref, LevelRef::fromWord(ref.toWord()));
    EXPECT_EQ((LevelRef{-1, -1}), LevelRef::fromWord(LevelRef{}.toWord()));
}

} // namespace
