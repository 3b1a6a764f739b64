/*
 * Checks the saved preferences from the text of their keys to the upgrade of old files. Covered
 * are the exact strings that values are stored under, the defaults of a first launch, progress
 * across restarts, and what a launch makes of a file from another format version. Tests that need
 * special stored data first quit, then change the property store, then launch, so that the
 * preferences meet the data as a new run would. Results are read both through prefs and from the
 * raw store.
 */
#include "game/shell/EnergyHelper.h"
#include "game/shell/PurchaseHelper.h"
#include "game/shell/BuildTable.h"
#include "game/shell/GameProgress.h"
#include "game/shell/Mok2Preferences.h"
#include "game/shell/PreferenceKeys.h"
#include "game/shell/PreferenceValues.h"
#include "game/shell/FeatureSwitches.h"
#include "nxkit/core/ZData.h"
#include "nxkit/platform/ios/ZNative.h"
#include "tests/core/RecordingLogObserver.h"
#include "tests/game/shell/ShellTestSupport.h"

#include <gtest/gtest.h>

#include <cmath>
#include <fstream>
#include <iterator>
#include <optional>
#include <set>
#include <string>
#include <variant>
#include <vector>

namespace {

using Mok2PreferencesTest = ShellPreferencesTest;

// Null gets a text of its own, so a failed comparison tells it apart from an empty string.
std::string text(ZString* string)
{
    return string ? string->getUtf8String() : std::string("<null>");
}

TEST(PreferenceKeys, KeyFormsAreStoredExactly)
{
    // The constant ends in an underscore and makePrefsKey adds another, hence two;
    // PREFS_SECRET_LEVELS_STATUS has none and gets one. Saved files hold these exact keys, so a
    // tidier form would lose the player's progress.
    EXPECT_EQ("PREFS_PACK_STATUS__3", text(makePrefsKey(PREFS_PACK_STATUS_, 3)));
    EXPECT_EQ("PREFS_SECRET_LEVELS_STATUS_3", text(makePrefsKey(PREFS_SECRET_LEVELS_STATUS, 3)));
    EXPECT_EQ("PREFS_LEVEL_STATUS__0_5", text(makePrefsKey(PREFS_LEVEL_STATUS_, 0, 5)));
    EXPECT_EQ("PREFS_LEVEL_STATUS_EXT1_0_5", text(makePrefsKey(PREFS_LEVEL_STATUS_EXT1, 0, 5)));
    EXPECT_EQ("PREFS_TIMES_WON_0_5", text(makePrefsKey(PREFS_TIMES_WON, 0, 5)));
    // makeAppendedPrefsKey adds the number with no separator, so the one underscore here is the
    // constant's own.
    EXPECT_EQ("PREFS_EPISODE_WATCHED_3", text(makeAppendedPrefsKey(PREFS_EPISODE_WATCHED_, 3)));
    // -1 read as an unsigned 32-bit number is 2^32 - 1 = 4294967295.
    EXPECT_EQ("PREFS_TIMES_WON_4294967295_12", text(makePrefsKey(PREFS_TIMES_WON, -1, 12))) << "numbers unsigned";
    EXPECT_EQ(std::string(buildTable[BT_BUNDLE_ID]) + ".unlockbox2", text(PurchaseHelper::makeItemId("unlockbox2")));
    // stored as written: the social progress provider never fills the placeholder
    EXPECT_EQ("PREFS_USER_ID_%1", text(PREFS_USER_ID_TEMPLATE));
    EXPECT_EQ("PREFS_TARGETSALE_POWERUP_POPUP_%1", text(PREFS_TARGETSALE_POWERUP_POPUP_TEMPLATE));
    EXPECT_EQ("before 1.6", text(PREFS_JOIN_VERSION_BEFORE_1_6));
}

TEST(PreferenceKeys, TableKeepsItsOrderAndMisspellings)
{
    ASSERT_EQ(122, preferenceKeyCount);
    EXPECT_STREQ("SHAPES_ON", preferenceKeyTexts[0]);
    EXPECT_STREQ("PREFS_MEDIA_SOURCE", preferenceKeyTexts[preferenceKeyCount - 1]);
    const std::set<std::string> keys(preferenceKeyTexts, preferenceKeyTexts + preferenceKeyCount);
    // The set drops repeats, so equal sizes mean that no two keys have the same text. If two did,
    // they would overwrite each other's value.
    EXPECT_EQ(static_cast<size_t>(preferenceKeyCount), keys.size());
    // The odd spellings are part of the stored format: a corrected key would not find the value
    // saved under the old one.
    for (const char* misspelt : {"STRATOSHPERE_RENDER", "PREFS_FTP_MISSIONS_TUTORUAL_2ND_MEDAL_PLAYED",
             "PREFS_FTP_MISSIONS_TUTORUAL_3ND_MEDAL_PLAYED", "PREFS_ADMARVEL_ADS_COUNTER"})
        EXPECT_EQ(1u, keys.count(misspelt)) << misspelt;
}

TEST_F(Mok2PreferencesTest, PackKeysCarryTheDoubleUnderscore)
{
    setPackStatus(3, 1);
    // The values are written out first, because the checks below look at the store and not at
    // prefs.
    prefs->savePreferences();
    const auto store = NX3::PropertyStore::standard();
    EXPECT_TRUE(store->has("PREFS_PACK_STATUS__3"));
    EXPECT_FALSE(store->has("PREFS_PACK_STATUS_3"));
    // A value under the key with one underscore is not picked up, so the pack still reads as 0.
    storeRaw("PREFS_PACK_STATUS_4", NX3::PropertyValue(int64_t{2}));
    EXPECT_EQ(0, getPackStatus(4));
}

TEST_F(Mok2PreferencesTest, FirstLaunchWritesTheDefaultsThrough)
{
    // This test launches nothing itself; it looks at what the fixture's launch left behind.
    EXPECT_TRUE(prefs->getBooleanForKey(PREFS_IS_FIRST_LAUNCH, false));
    const auto store = NX3::PropertyStore::standard();
    EXPECT_EQ(9, store->get("PREFS_FORMAT_VERSION").int64Value());
    EXPECT_TRUE(prefs->getBooleanForKey(PREFS_PLAY_INTRO, false));
    // The fallback differs from the expected value here and in the reads below, so a key that was
    // never written cannot pass for a default.
    EXPECT_EQ(0, prefs->getIntForKey(PREFS_GAME_MUSIC, -5));
    EXPECT_EQ(3, prefs->getIntForKey(PREFS_STORE_LAST_POWERUP_PRODUCT, 0));
    EXPECT_EQ(7, prefs->getIntForKey(PREFS_STORE_LAST_CUSTOMIZATION_PRODUCT, 0));
    EXPECT_EQ(7, prefs->getIntForKey(key("AUDIO_STATE"), 0));
    EXPECT_EQ(-1, prefs->getIntForKey(PREFS_MAX_EPISODE_INDEX, 0));
    EXPECT_EQ(-1, prefs->getIntForKey(PREFS_FACEBOOK_FRIENDS_COUNT, 0));
    EXPECT_TRUE(store->has("PREFS_SPIN_TO_WIN_SPIN_OPENED"));
    for (const char* item : {"hat1", "candyskin1", "fingertrace1", "itemset1"})
        EXPECT_EQ(PurchaseHelper::Selected, PurchaseHelper::getAmount(PurchaseHelper::makeItemId(item))) << item;
    EXPECT_TRUE(isLevelUnlocked(0, 0));
    EXPECT_FALSE(isLevelUnlocked(0, 1));
    EXPECT_EQ(2, getPackStatus(0));
    EXPECT_GT(prefs->getDoubleForKey(PREFS_FIRST_LAUNCH_DATE, 0.0), 1.0e9);
    EXPECT_FALSE(store->has("SHAPES_ON")); // development defaults stay unwritten
}

TEST_F(Mok2PreferencesTest, ADevelopmentBuildAlsoWritesItsDefaults)
{
    // The fixture has already launched without debug mode. Its data must be removed and the
    // removal saved, or the next launch would find version 9 and write no defaults.
    quit();
    NX3::PropertyStore::standard()->removeAll();
    NX3::PropertyStore::standard()->synchronize();
    setDebugEnabledForTesting(true);
    launch();
    // The flag is global and matters only while launching, so it is put back before any check can
    // end the test early.
    setDebugEnabledForTesting(false);
    const auto store = NX3::PropertyStore::standard();
    ASSERT_TRUE(store->has("SHAPES_ON"));
    EXPECT_FALSE(store->get("SHAPES_ON").boolValue());
    EXPECT_TRUE(store->get("FETCH_STORE").boolValue());
    EXPECT_TRUE(store->get("DEV_PREFS_USE_LW_REPLAYS").boolValue());
}

TEST_F(Mok2PreferencesTest, ProgressSurvivesARestartAndTheFirstRunEnds)
{
    setLevelStars(0, 0, 2);
    setLevelCompleted(0, 0, true);
    // The date is compared exactly after the restart: it must come back from the file unchanged,
    // and the second launch must not set it again.
    const double firstLaunch = prefs->getDoubleForKey(PREFS_FIRST_LAUNCH_DATE, 0.0);
    relaunch();
    // The fallback is true, so false can only come from a stored value.
    EXPECT_FALSE(prefs->getBooleanForKey(PREFS_IS_FIRST_LAUNCH, true));
    EXPECT_EQ(2, getLevelStars(0, 0));
    EXPECT_TRUE(isLevelCompleted(0, 0));
    EXPECT_EQ(firstLaunch, prefs->getDoubleForKey(PREFS_FIRST_LAUNCH_DATE, 0.0));
    EXPECT_EQ(9, prefs->getIntForKey(PREFS_FORMAT_VERSION, 0));
}

// Binary mode keeps the bytes as they are on disk. A file that cannot be opened reads as an empty
// string.
std::string fileBytes(const std::string& path)
{
    std::ifstream in(path, std::ios::binary);
    return std::string(std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>());
}

TEST_F(Mok2PreferencesTest, ANewerBuildsFileIsNeverWrittenOverAndTheRunUsesDefaults)
{
    // 10 is the first version above this build's 9. INT64_MAX shows that the number is compared in
    // full: cut to 32 bits it would be -1 and look damaged, not newer.
    for (const int64_t version : {int64_t{10}, int64_t{99}, INT64_MAX}) {
        SCOPED_TRACE(version);
        quit();
        // A new store on the same path takes the place of the one used by the run that has just
        // quit, so each version starts from data written here.
        NX3::PropertyStore::setStandard(std::make_shared<NX3::PropertyStore>(path));
        auto store = NX3::PropertyStore::standard();
        store->removeAll();
        store->set("PREFS_FORMAT_VERSION", NX3::PropertyValue(version));
        store->set("PREFS_LAUNCHES_COUNT", NX3::PropertyValue(int64_t{40}));
        store->set("PREFS_LEVEL_STATUS__2_21", NX3::PropertyValue(int64_t{3}));
        store->set("PREFS_FACEBOOK_FRIENDS_COUNT", NX3::PropertyValue(int64_t{12}));
        ASSERT_TRUE(store->synchronize());
        // The bytes are taken before the launch and compared after a whole run that also completes
        // a level and quits, so a write at any point in between would show.
        const std::string saved = fileBytes(path);
        RecordingLogObserver log;
        launch();
        EXPECT_TRUE(log.contains("is newer than this build's 9"));
        EXPECT_TRUE(prefs->getBooleanForKey(PREFS_IS_FIRST_LAUNCH, false));
        // The saved count of 40 is not used: this run starts from the defaults and counts itself
        // as the first, giving 1 and not 41.
        EXPECT_EQ(1, prefs->getLaunchesCount());
        EXPECT_FALSE(isLevelCompleted(2, 21));
        EXPECT_EQ(-1, prefs->getIntForKey(PREFS_FACEBOOK_FRIENDS_COUNT, 0));
        setLevelCompleted(0, 0, true);
        quit();
        EXPECT_EQ(saved, fileBytes(path));
    }
}

// What an earlier build or damage left behind, and what the launch makes of it.
struct UpgradeCase {
    const char* name = nullptr;
    std::variant<std::monostate, int64_t, std::string> stored;
    bool upgraded = false;      // the version becomes 9 and the first run is over
    bool firstLaunch = false;   // the defaults are written
    // The steps add up by stored version. Version 6 is within the limits 7, 8 and 6, so the
    // friends count is reset and both files go, but it is above 4, so the hat is left alone.
    bool friendsReset;  // v <= 7
    bool storeXmlGone;  // v <= 8
    bool mapFileGone;   // v <= 6
    bool hatReapplied;  // v <= 4
};

class Mok2PreferencesUpgradeTest : public Mok2PreferencesTest {
protected:
    static std::string cachesFile(const char* name) { return text(ZNative::getCachesPath(key(name))); }

    // Only the file's existence is checked later, so its content does not matter.
    static void writeCachesFile(const char* name)
    {
        ZNative::writeFile(ZString::createWithUtf8("x")->getUtf8Data(), ZNative::getCachesPath(key(name)), false);
    }

    // A player with progress, a worn hat and data a first launch would overwrite.
    void leaveSavedData(const UpgradeCase& c)
    {
        quit();
        NX3::PropertyStore::setStandard(std::make_shared<NX3::PropertyStore>(path));
        auto store = NX3::PropertyStore::standard();
        store->removeAll();
        // The variant's empty state matches neither branch, so the version key stays absent. A
        // string stands for a value of the wrong type.
        if (const auto* number = std::get_if<int64_t>(&c.stored))
            store->set("PREFS_FORMAT_VERSION", NX3::PropertyValue(*number));
        else if (const auto* string = std::get_if<std::string>(&c.stored))
            store->set("PREFS_FORMAT_VERSION", NX3::PropertyValue(*string));
        // This is false in every case, so the "absent" row shows that a missing version alone
        // makes a first launch, whatever this flag says.
        store->set("PREFS_IS_FIRST_LAUNCH", NX3::PropertyValue(false));
        store->set("PREFS_FACEBOOK_FRIENDS_COUNT", NX3::PropertyValue(int64_t{12}));
        store->set("PREFS_PLAY_INTRO", NX3::PropertyValue(false));
        store->set("PREFS_FIRST_LAUNCH_DATE", NX3::PropertyValue(1234.0));
        store->set("ENERGY_CURRENT", NX3::PropertyValue(int64_t{3}));
        store->set(std::string(buildTable[BT_BUNDLE_ID]) + ".hat1", NX3::PropertyValue(int64_t{1}));
        store->set("PREFS_SECRET_LEVELS_STATUS_2", NX3::PropertyValue(int64_t{1}));
        store->set("PREFS_LEVEL_STATUS__2_21", NX3::PropertyValue(int64_t{1}));
        store->synchronize();
        // Both files must exist before init below, because the upgrade steps that delete them run
        // there.
        writeCachesFile("store.xml");
        writeCachesFile("!_MapSelectController.xml");
        prefs = (new Mok2Preferences())->init();
    }
};

TEST_F(Mok2PreferencesUpgradeTest, EachStoredVersionRunsItsStepsAndUnknownOnesKeepTheData)
{
    // In the "absent" row the reset friends count and the selected hat come from the first-launch
    // defaults and not from upgrade steps, which is why both cache files stay.
    const UpgradeCase cases[] = {
        {"absent", std::monostate{}, true, true, true, false, false, true},
        {"1", int64_t{1}, true, false, true, true, true, true},
        {"2", int64_t{2}, true, false, true, true, true, true},
        {"3", int64_t{3}, true, false, true, true, true, true},
        {"4", int64_t{4}, true, false, true, true, true, true},
        {"5", int64_t{5}, true, false, true, true, true, false},
        {"6", int64_t{6}, true, false, true, true, true, false},
        {"7", int64_t{7}, true, false, true, true, false, false},
        {"8", int64_t{8}, true, false, false, true, false, false},
        {"9", int64_t{9}, true, false, false, false, false, false},
        {"-1, damaged", int64_t{-1}, false, false, false, false, false, false},
        {"0, damaged", int64_t{0}, false, false, false, false, false, false},
        {"a string", std::string("7"), false, false, false, false, false, false},
    };
    for (const UpgradeCase& c : cases) {
        SCOPED_TRACE(c.name);
        // The log must be listening before leaveSavedData, since that call ends with the launch
        // itself.
        RecordingLogObserver log;
        leaveSavedData(c);
        ZString* hat1 = PurchaseHelper::makeItemId("hat1");
        // For a damaged version the stored number is not checked, only that the launch logged it
        // as unknown.
        if (c.upgraded) {
            EXPECT_EQ(9, prefs->getIntForKey(PREFS_FORMAT_VERSION, 0));
        }
        EXPECT_EQ(c.firstLaunch, prefs->getBooleanForKey(PREFS_IS_FIRST_LAUNCH, false));
        EXPECT_EQ(c.upgraded, !log.contains("Unknown preferences format version"));
        EXPECT_EQ(c.friendsReset ? -1 : 12, prefs->getIntForKey(PREFS_FACEBOOK_FRIENDS_COUNT, 0));
        EXPECT_EQ(c.storeXmlGone, !ZNative::fileExists(key(cachesFile("store.xml"))));
        EXPECT_EQ(c.mapFileGone, !ZNative::fileExists(key(cachesFile("!_MapSelectController.xml"))));
        // leaveSavedData stores the hat as 1, so 2 shows that the launch selected it again.
        EXPECT_EQ(c.hatReapplied ? 2 : 1, PurchaseHelper::getAmount(hat1));
        // only a first launch replays the intro and restarts the dates and secret levels
        EXPECT_EQ(c.firstLaunch, prefs->getBooleanForKey(PREFS_PLAY_INTRO, false));
        EXPECT_EQ(c.firstLaunch ? 0 : 1, getSecretLevelStatus(2));
        // The saved date of 1234.0 stays unless a first launch replaces it.
        EXPECT_EQ(!c.firstLaunch, prefs->getDoubleForKey(PREFS_FIRST_LAUNCH_DATE, 0.0) == 1234.0);
        // This must hold in every row: not even a first launch removes the level progress it
        // finds.
        EXPECT_TRUE(isLevelUnlocked(2, 21));
        // a first launch starts the energy over
        EXPECT_EQ(c.firstLaunch ? energyModel.firstRunEnergy : 3, prefs->getIntForKey(ENERGY_CURRENT, 0));
    }
}

TEST_F(Mok2PreferencesUpgradeTest, VersionOneBuysTheSecretLevelsOfPacksWithTwentyThirdMedals)
{
    quit();
    auto store = NX3::PropertyStore::standard();
    store->set("PREFS_FORMAT_VERSION", NX3::PropertyValue(int64_t{1}));
    // Twenty levels of pack 4 get 1 | 16 = 17, while pack 5 below gets only nineteen. The limit
    // lies between them: pack 4's secret levels become 2 and pack 5's stay 0.
    for (int level = 0; level < 20; ++level)
        store->set("PREFS_LEVEL_STATUS__4_" + std::to_string(level), NX3::PropertyValue(int64_t{1 | 16}));
    for (int level = 0; level < 19; ++level)
        store->set("PREFS_LEVEL_STATUS__5_" + std::to_string(level), NX3::PropertyValue(int64_t{1 | 16}));
    store->synchronize();
    launch();
    EXPECT_EQ(2, getSecretLevelStatus(4));
    EXPECT_EQ(0, getSecretLevelStatus(5));
}

TEST_F(Mok2PreferencesTest, AdPopupViewCounterWrapsAtTenThousand)
{
    // Starting just below the limit saves thousands of calls: 9998 + 1 = 9999 is still kept, and
    // the next step gives 0, so 10000 is never stored.
    prefs->setIntForKey(9998, PREFS_DISABLE_AD_POPUP_VIEWS, false);
    prefs->incrementDisableAdPopupViews();
    EXPECT_EQ(9999, prefs->getDisableAdPopupViews());
    prefs->incrementDisableAdPopupViews();
    EXPECT_EQ(0, prefs->getDisableAdPopupViews());
}

// A stored time read back from the file that is no finite number means never: one line, and 0 takes its place.
TEST_F(Mok2PreferencesTest, AStoredTimeThatIsNoNumberReadsAsNeverOnce)
{
    for (const double stored : {std::nan(""), HUGE_VAL, -HUGE_VAL}) {
        SCOPED_TRACE(stored);
        prefs->setDoubleForKey(stored, PREFS_ROYAL_BUNDLE_SHOW_TIME, true);
        // The restart makes the value come back from the file, so the test also covers how NaN and
        // the infinities are saved and read.
        quit();
        launch();
        // Listening starts after the launch, so only the two reads can add lines. The first logs
        // and puts 0 in place, and the second finds an ordinary number.
        RecordingLogObserver log;
        EXPECT_EQ(readPrefsSeconds(PREFS_ROYAL_BUNDLE_SHOW_TIME), 0.0);
        EXPECT_EQ(readPrefsSeconds(PREFS_ROYAL_BUNDLE_SHOW_TIME), 0.0);
        EXPECT_EQ(log.lines(), std::vector<std::string>{
                                   "[W] Preferences | Stored PREFS_ROYAL_BUNDLE_SHOW_TIME is not a time; using 0"});
    }
    // The value is above 2^31 - 1 = 2147483647 and ends in a half, so passing through a 32-bit
    // integer or any whole number would change it.
    writePrefsSeconds(PREFS_ROYAL_BUNDLE_SHOW_TIME, 2'200'000'000.5, true);
    quit();
    launch();
    EXPECT_EQ(readPrefsSeconds(PREFS_ROYAL_BUNDLE_SHOW_TIME), 2'200'000'000.5) << "a time past 2038 is kept whole";
}

TEST_F(Mok2PreferencesTest, VideoLinkPopup)
{
    EXPECT_FALSE(prefs->hasVideoLinkPopup());
    // With no link waiting the result is an empty string, not null. The argument says whether
    // taking uses the link up: after false it is still there, after true it is gone.
    EXPECT_EQ("", text(prefs->takeVideoLinkPopup(true)));
    prefs->setVideoLinkPopup(key("https://videos.example.test/7"));
    EXPECT_TRUE(prefs->hasVideoLinkPopup());
    EXPECT_EQ("https://videos.example.test/7", text(prefs->takeVideoLinkPopup(false)));
    EXPECT_TRUE(prefs->hasVideoLinkPopup());
    EXPECT_EQ("https://videos.example.test/7", text(prefs->takeVideoLinkPopup(true)));
    EXPECT_FALSE(prefs->hasVideoLinkPopup());
    // the link stays stored, but without the flag there is none to take
    EXPECT_EQ("", text(prefs->takeVideoLinkPopup(false)));
    prefs->setVideoLinkPopup(key("https://videos.example.test/8"));
    // Clearing drops a waiting link that was never taken, and a later take finds nothing.
    prefs->clearVideoLinkPopup();
    EXPECT_EQ("", text(prefs->takeVideoLinkPopup(false)));
}

TEST_F(Mok2PreferencesTest, PushTokenAndPlayNextLevel)
{
    // Before any token arrives the answer is null, unlike the video link's empty string.
    EXPECT_EQ(nullptr, prefs->getPushToken());
    prefs->onPushToken(key("token-1"));
    EXPECT_EQ("token-1", text(prefs->getPushToken()));
    EXPECT_FALSE(prefs->isPlayNextLevelRequested());
    prefs->requestPlayNextLevel();
    EXPECT_TRUE(prefs->isPlayNextLevelRequested());
    // The restart separates the two: the token is saved, while the request to play the next level
    // lasts only for the run that made it.
    relaunch();
    EXPECT_FALSE(prefs->isPlayNextLevelRequested());
    EXPECT_EQ("token-1", text(prefs->getPushToken()));
}

} // namespace
