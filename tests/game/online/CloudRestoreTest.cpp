/*
 * Exercises how saved progress travels between a device and its cloud copy, and when the player is
 * asked about it. The usual path is to write a progress dictionary to the cloud, raise a change
 * notice with onCloudDataChanged, call promptMergeIfNeeded and, if it returned true, answer
 * through popupCustomButtonPressed. Popups and ProgressRestored events are counted, so a test can
 * tell a prompt, a silent merge and a refusal apart. Statuses are raw bits: 0x3 reads as won, 0x23
 * as won with one star, 0x63 as won with three.
 */
#include "game/shell/PurchaseHelper.h"
#include "game/online/CloudEvents.h"
#include "game/online/Mok2ProgressCloudData.h"
#include "game/shell/CoinsWallet.h"
#include "game/shell/GameProgress.h"
#include "game/shell/PlayerSettings.h"
#include "game/shell/PreferenceKeys.h"
#include "game/shell/PreferenceValues.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/platform/ios/Achievement.h"
#include "nxkit/platform/ios/CloudAccessor.h"
#include "nxkit/platform/ios/CloudStorage.h"
#include "tests/core/RecordingLogObserver.h"
#include "tests/core/StoreTestFolder.h"
#include "tests/game/online/CloudTestSupport.h"

namespace {

int32_t amountOf(const char* item)
{
    return PurchaseHelper::getAmount(PurchaseHelper::makeItemId(item));
}

void setAmountOf(const char* item, int32_t amount)
{
    PurchaseHelper::setAmount(PurchaseHelper::makeItemId(item), amount);
}

// Damages a file without changing its length, so the loader has to notice the content and not a
// short read. A failed ASSERT leaves just this helper and the calling test runs on; here it keeps
// the index below from touching an empty string.
void flipOneBit(const std::string& file)
{
    std::string bytes = readFileBytes(file);
    ASSERT_FALSE(bytes.empty());
    bytes[bytes.size() / 2] ^= 0x10;
    writeFileBytes(file, bytes);
}

} // namespace

class CloudPromptTest : public CloudSaveTest {
protected:
    void SetUp() override
    {
        CloudSaveTest::SetUp();
        // The handler captures this fixture, so the subscription must end before the fixture is
        // destroyed; TearDown does that ahead of the base class.
        restored = NX3::getEventBus()->subscribeVoid<mok2::cloud::events::ProgressRestored>(
            [this](const mok2::cloud::events::ProgressRestored&) { ++restoredEvents; });
    }
    void TearDown() override
    {
        restored.unsubscribe();
        CloudSaveTest::TearDown();
    }

    /// Device B wins 1-1 with three stars while device A's cloud copy has 1-1 and 1-2 won.
    void cloudAheadOfThisDevice()
    {
        // Writes the cloud side alone and then raises the notice; the local statuses are left as
        // they were. Indexes count from zero, so (0, 1) is level 1-2, which the tests watch to see
        // whether the cloud copy was applied.
        CloudStorage::writeProgress(dictionary({{Mok2ProgressCloudData::statusKey(0, 0), 0x23},
            {Mok2ProgressCloudData::statusKey(0, 1), 0x3}}));
        accessor->onCloudDataChanged();
    }

    NX3::Subscription restored;
    int restoredEvents = 0;
};

TEST_F(CloudPromptTest, EqualDataNeverPrompt)
{
    accessor->markCloudChanged();
    EXPECT_FALSE(accessor->promptMergeIfNeeded()) << "no cloud copy at all";
    // Uploads this device's own state, so from here on a cloud copy exists and equals the local
    // data.
    CloudAccessor::synchronize(accessor, false);
    // A difference would prompt when the player has not answered yet and merge silently when they
    // have. Equal data must return false on both paths, and the notice has to be raised again for
    // each round because the previous call used it up.
    for (bool answeredOnce : {false, true}) {
        writePrefsBool(CloudAccessor::notificationShowedKey(), answeredOnce);
        accessor->markCloudChanged();
        EXPECT_FALSE(accessor->promptMergeIfNeeded());
    }
    EXPECT_EQ(restorePopups, 0);
    EXPECT_FALSE(readPrefsBool(CloudAccessor::notificationKey())) << "the notice is consumed";
}

TEST_F(CloudPromptTest, TheFirstDifferencePromptsOnce)
{
    cloudAheadOfThisDevice();
    EXPECT_TRUE(accessor->promptMergeIfNeeded());
    EXPECT_EQ(restorePopups, 1);
    EXPECT_FALSE(accessor->promptMergeIfNeeded()) << "until the cloud changes again";
    EXPECT_FALSE(isLevelCompleted(0, 1)) << "nothing applied before the answer";
}

TEST_F(CloudPromptTest, ACloudCopyWithNoUsableProgressDoesNotAsk)
{
    // every bit set (a negative), a bit outside a status's fields and one outside an extended status's: none is progress
    CloudStorage::writeProgress(dictionary({{Mok2ProgressCloudData::statusKey(0, 0), -1},
        {Mok2ProgressCloudData::statusKey(0, 1), 0x1000000}, {Mok2ProgressCloudData::extendedKey(0, 2), 0x4000000}}));
    accessor->onCloudDataChanged();
    RecordingLogObserver log;
    EXPECT_FALSE(accessor->promptMergeIfNeeded());
    EXPECT_EQ(restorePopups, 0);
    // All three entries are rejected one by one. The -1 matters most: it has the won bit 0x2 set,
    // so without the range check it would pass for a finished level.
    EXPECT_TRUE(log.contains("3 level statuses of the cloud copy are outside their fields; ignored"));
    EXPECT_EQ(getLevelStatus(0, 1) & 0x2, 0) << "nothing is won by it";

    // one usable value among them asks as before
    CloudStorage::writeProgress(dictionary({{Mok2ProgressCloudData::statusKey(0, 0), -1},
        {Mok2ProgressCloudData::statusKey(0, 1), 0x3}}));
    accessor->onCloudDataChanged();
    EXPECT_TRUE(accessor->promptMergeIfNeeded());
}

TEST_F(CloudPromptTest, DecliningSwitchesCloudSaveOff)
{
    cloudAheadOfThisDevice();
    ASSERT_TRUE(accessor->promptMergeIfNeeded());
    // Button 2 is the refusal and button 1 the acceptance. The handler is called directly with a
    // null popup, since the fixture replaces the real popup with a counter.
    accessor->popupCustomButtonPressed(nullptr, 2);
    EXPECT_FALSE(isCloudStorageOn());
    EXPECT_TRUE(readPrefsBool(CloudAccessor::notificationShowedKey()));
    EXPECT_FALSE(isLevelCompleted(0, 1));
    EXPECT_EQ(restoredEvents, 0);
    // A new notice on its own must not bring the question back, because the refusal also turned
    // the setting off.
    accessor->onCloudDataChanged();
    EXPECT_FALSE(accessor->promptMergeIfNeeded()) << "off until the player turns it on";
}

TEST_F(CloudPromptTest, AcceptingAppliesPostsOnceAndRestoresCounters)
{
    // The cloud entry holds coins and hints but no balloons, while the device gets six balloons.
    // That shows both directions: 300 coins and 4 hints come down, and the balloon count goes up
    // when the entry is written back.
    CloudStorage::writeDeviceData(dictionary({{PurchaseHelper::makeItemId("coins")->getUtf8String(), 300},
        {PurchaseHelper::makeItemId("hints")->getUtf8String(), 4}}));
    cloudAheadOfThisDevice();
    setAmountOf("balloons", 6);
    ASSERT_TRUE(accessor->promptMergeIfNeeded());
    accessor->popupCustomButtonPressed(nullptr, 1);
    EXPECT_TRUE(isLevelCompleted(0, 1));
    EXPECT_EQ(getLevelStars(0, 0), 1) << "the cloud's stars";
    EXPECT_EQ(restoredEvents, 1);
    EXPECT_TRUE(isCloudStorageOn());
    EXPECT_FALSE(readPrefsBool(key("PREFS_PLAY_INTRO")));
    EXPECT_EQ(amountOf("coins"), 300);
    EXPECT_EQ(amountOf("hints"), 4);
    ZDictionary* written = CloudStorage::readDeviceData();
    EXPECT_EQ(number(written, PurchaseHelper::makeItemId("balloons")->getUtf8String()), 6)
        << "the entry written back holds what this device has now";

    // The notice comes before the write here, and 1-3 is still applied, so the cloud copy is read
    // when promptMergeIfNeeded runs and not when the notice arrives. The event count stays at 1
    // because a silent merge posts no ProgressRestored.
    accessor->onCloudDataChanged();
    CloudStorage::writeProgress(dictionary({{Mok2ProgressCloudData::statusKey(0, 2), 0x3}}));
    EXPECT_FALSE(accessor->promptMergeIfNeeded()) << "answered once: later changes apply silently";
    EXPECT_TRUE(isLevelCompleted(0, 2));
    EXPECT_EQ(restoredEvents, 1);
}

// fromTheCloud is both the expected result of restoreLostProgress and the switch for which values
// should be present afterwards.
struct DamagedPreferencesCase {
    const char* name;
    bool previousDamagedToo;
    bool fromTheCloud;
};

// One flipped bit in the newest file is covered by the previous generation; with
// both damaged the progress comes back from the cloud copy, never with a prompt.
TEST_F(CloudPromptTest, DamagedPreferencesKeepTheWonLevels)
{
    const DamagedPreferencesCase cases[] = {
        {"the newest file", false, false},
        {"both generations", true, true},
    };
    for (const DamagedPreferencesCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The accessor and the preferences are closed before the folder is deleted, so each case
        // starts with no file generation left over from the one before.
        releaseAccessor();
        quit();
        const std::filesystem::path folder = std::filesystem::path(path).parent_path();
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        useDevice(0);
        setLevelStatus(0, 0, 0x63, true);
        setLevelStatus(0, 1, 0x3, true);
        setAmountOf("coins", 250);
        // Puts the 250 coins into this device's cloud entry. With both files damaged that entry is
        // where they come back from.
        accessor->pushSuperpowers();
        // another device won 1-3; this one has not looked at the cloud since. The copy also holds keys no chunk
        // applies (an age, energy, a win counter of another version)
        CloudStorage::writeProgress(dictionary({{Mok2ProgressCloudData::statusKey(0, 2), 0x3},
            {"PREFS_USER_AGE", 30}, {"ENERGY_CURRENT", 12}, {"OTHER_VERSION_WINS_0_2", 4}}));
        // Adds the local wins of 1-1 and 1-2 to the cloud copy while keeping the 1-3 win and the
        // foreign keys already in it. Nothing is applied locally, which is why 1-3 stays
        // unfinished in the first case.
        CloudAccessor::synchronize(accessor, false);
        const int32_t energyHere = readPrefsInt(ENERGY_CURRENT);
        relaunch();
        releaseAccessor();
        quit();

        // The damage is done after quit and before useDevice, so the broken file is what the next
        // start loads. The first case passes only if the previous generation already holds the
        // wins.
        flipOneBit(path);
        if (c.previousDamagedToo)
            flipOneBit(NX3::PropertyStore::previousPath(path));
        useDevice(0);
        EXPECT_EQ(accessor->restoreLostProgress(), c.fromTheCloud);
        EXPECT_TRUE(isLevelCompleted(0, 1));
        EXPECT_EQ(getLevelStars(0, 0), 3);
        EXPECT_EQ(amountOf("coins"), 250);
        EXPECT_EQ(isLevelCompleted(0, 2), c.fromTheCloud) << "the cloud's progress comes back only when the local is lost";
        EXPECT_EQ(restorePopups, 0);
        // Run once after the restore and once after a relaunch, to prove the values were saved and
        // not just held in memory. In the first case the cloud's 30, 12 and 4 must not appear: age
        // and win counter read 0 and energy keeps its local value.
        const auto everyKeyBack = [&] {
            EXPECT_EQ(readPrefsInt(PREFS_USER_AGE), c.fromTheCloud ? 30 : 0);
            EXPECT_EQ(readPrefsInt(ENERGY_CURRENT), c.fromTheCloud ? 12 : energyHere);
            EXPECT_EQ(prefs->getIntForKey(key("OTHER_VERSION_WINS_0_2"), 0), c.fromTheCloud ? 4 : 0);
        };
        everyKeyBack();
        relaunch();
        EXPECT_TRUE(isLevelCompleted(0, 1)) << "saved again";
        everyKeyBack();
    }
}

struct CounterRestoreCase {
    const char* name;
    int32_t localCoins;
    int32_t usedHints;
    int32_t cloudCoins;
    int32_t expectedCoins;
};

// The cloud amount is taken when it is higher and no booster was used: 10 against 120 gives 120,
// while 200 against 120 stays 200. One used hint also blocks the coins, so the check covers the
// counters together and not each by itself.
TEST_F(CloudPromptTest, RestoreRaisesCountersOnlyWhenNothingWasUsed)
{
    const CounterRestoreCase cases[] = {
        {"restores", 10, 0, 120, 120},
        {"a booster once used blocks it", 10, 1, 120, 10},
        {"less in the cloud than here", 200, 0, 120, 200},
    };
    for (const CounterRestoreCase& c : cases) {
        SCOPED_TRACE(c.name);
        relaunch();
        prefs->setBooleanForKey(true, key("PREFS_CLOUD_STORAGE_ON"), false);
        setAmountOf("coins", c.localCoins);
        setAmountOf("bombs", 5);
        // Written in every round, zero included. Otherwise the 1 from the second case would remain
        // and the third would keep its 200 coins for the wrong reason.
        writePrefsInt(ZString::createWithStdString(PurchaseHelper::makeItemId("hints")->getUtf8String() + "_USED"),
            c.usedHints);
        CloudStorage::writeDeviceData(dictionary({{PurchaseHelper::makeItemId("coins")->getUtf8String(), c.cloudCoins},
            {PurchaseHelper::makeItemId("bombs")->getUtf8String(), 2}}));
        accessor->restoreSuperpowers();
        EXPECT_EQ(amountOf("coins"), c.expectedCoins);
        EXPECT_EQ(amountOf("bombs"), 5) << "never lowered";
    }
}

TEST_F(CloudPromptTest, TwoDevicesShareProgressAchievementsGatesAndHats)
{
    // device A plays
    setLevelStatus(0, 0, 0x23, true);
    setLevelStatus(0, 1, 0x43, true);
    setLevelStatus(0, 2, 0x3, true);
    // the registry is the process's, so both devices know this achievement
    (new Achievement())->initWithId(key("first_win"), -1, Achievement::ReachedOnce, 1, ResourceId());
    Achievement::storeProgress(key("first_win"), 100.0);
    writePrefsInt(key("MAP_GATES_STATE_1"), 2);
    PurchaseHelper::setState(PurchaseHelper::getHatIds()[2], PurchaseHelper::Owned, true);
    // Device A uploads everything set above; device B has its own preferences and can learn of it
    // only through the shared cloud file.
    CloudAccessor::synchronize(accessor, false);

    // device B has played 1-1 with three stars on its own
    useDevice(1);
    setLevelStatus(0, 0, 0x63, true);
    accessor->onCloudDataChanged();
    ASSERT_TRUE(accessor->promptMergeIfNeeded());
    accessor->popupCustomButtonPressed(nullptr, 1);
    // The cloud holds 0x23 for this level and B holds 0x63, so the merge keeps the higher star
    // count and does not simply copy the cloud. Accepting also uploads the result, which A relies
    // on below.
    EXPECT_EQ(getLevelStars(0, 0), 3) << "B's own three stars stay";
    EXPECT_TRUE(isLevelCompleted(0, 1));
    EXPECT_TRUE(isLevelCompleted(0, 2));
    EXPECT_EQ(prefs->getDoubleForKey(key("PREFS_ACHIEVEMENT__first_win"), 0.0), 100.0);
    EXPECT_EQ(readPrefsInt(key("MAP_GATES_STATE_1")), 2);
    // For a hat the stored amount is its state, so getAmount is compared with Owned.
    EXPECT_EQ(PurchaseHelper::getAmount(PurchaseHelper::getHatIds()[2]), PurchaseHelper::Owned);

    // A's next look gets B's stars
    useDevice(0);
    accessor->onCloudDataChanged();
    // B's answer lives in B's preferences. A has to be marked as answered itself, or this
    // difference would open a prompt instead of merging silently.
    writePrefsBool(CloudAccessor::notificationShowedKey(), true);
    EXPECT_FALSE(accessor->promptMergeIfNeeded());
    EXPECT_EQ(getLevelStars(0, 0), 3);
}

TEST_F(CloudPromptTest, EveryCounterChangeReachesThisDevicesEntry)
{
    // This is the shared accessor, not the fixture's own. It hears of amount changes as a
    // delegate, so addAmount alone updates the cloud entry without a call to synchronize.
    Mok2CloudAccessor* product = Mok2CloudAccessor::instance();
    ASSERT_EQ(CloudAccessor::getInstance(), product);
    PurchaseHelper::addAmount(PurchaseHelper::makeItemId("bombs"), 3, 0, false);
    EXPECT_EQ(number(CloudStorage::readDeviceData(), PurchaseHelper::makeItemId("bombs")->getUtf8String()), 3);
    setCloudStorageOn(false);
    PurchaseHelper::addAmount(PurchaseHelper::makeItemId("bombs"), 2, 0, false);
    EXPECT_EQ(number(CloudStorage::readDeviceData(), PurchaseHelper::makeItemId("bombs")->getUtf8String()), 3)
        << "nothing is written while cloud save is off";
    // The shared accessor outlives this test; left registered, it would keep writing later tests'
    // counter changes to the cloud.
    PurchaseHelper::removeAmountChangedDelegate(product);
    CloudAccessor::setInstance(nullptr, false);
}

TEST(CloudStoreSetting, NamesTheCloudFileSoTwoDataFoldersShareIt)
{
    const std::string shared = (freshTestFolder() / "shared-cloud.nxps").string();
    setenv("NXKIT_CLOUD_STORE", shared.c_str(), 1);
    const std::shared_ptr<NX3::Host::CloudKeyValueStore> store = CloudStorage::createDefaultStore();
    // The variable belongs to the whole process, so it is cleared before the assertions, one of
    // which could end the test early. The store already made keeps its path.
    unsetenv("NXKIT_CLOUD_STORE");
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->path(), shared);
    EXPECT_NE(CloudStorage::createDefaultStore()->path(), shared) << "unset: the data folder's own file";
}
