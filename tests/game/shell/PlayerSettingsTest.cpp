/*
 * Checks the rules and switches that hang on stored player preferences: age and region, the
 * more-games offer, counters and ownership of customization items. Tests write through setters or
 * straight into the preferences, read back through the getters, and in places look into the
 * property store to pin the key and form of a saved value. Region rules read the process's locale
 * and time zone, and limits come from feeder values held by a shared manager, so both are put back
 * after use.
 */
#include "game/banners/BannerSystemManager.h"
#include "game/shell/PurchaseHelper.h"
#include "game/shell/GameProgress.h"
#include "game/shell/PlayerSettings.h"
#include "game/shell/PreferenceKeys.h"
#include "game/shell/FeatureSwitches.h"
#include "nxkit/app/SessionHelper.h"
#include "tests/core/ScopedVariable.h"
#include "tests/game/shell/ShellTestSupport.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <string>

namespace {

// Sets the locale and time zone the region rule reads, restoring both afterwards.
struct Region {
    // The object needs a name and has to outlive the calls it is meant to affect: a temporary
    // would restore both variables at the end of its own statement.
    Region(const char* locale, const char* timeZone) : locale("LC_ALL", locale), zone(scopedTimeZone(timeZone)) {}
    ScopedVariable locale;
    ScopedVariable zone;
};

class PlayerSettingsTest : public ShellPreferencesTest {
protected:
    void TearDown() override
    {
        // The feeder values sit in the one shared instance, so without this reset an age limit set
        // here would carry over into later tests.
        BannerSystemManager::instance()->setFeederValuesForTesting({});
        ShellPreferencesTest::TearDown();
    }

    // An ageGate of -1 leaves the region's own limit in force, while 18 replaces it everywhere.
    // frequency is the number of sessions that must pass between two offers.
    static void setFeeder(int32_t ageGate, int32_t firstShown, int32_t frequency)
    {
        BannerSystemManager::FeederValues values;
        values.ageGate = ageGate;
        values.moreGamesFirstShown = firstShown;
        values.moreGamesSessionFrequency = frequency;
        BannerSystemManager::instance()->setFeederValuesForTesting(values);
    }
};

struct AgeCase {
    const char* name;
    int32_t age; // 0: none stored
    const char* locale;
    const char* timeZone; // POSIX: "EST5" is five hours west
    int32_t feederLimit;
    bool underage;
};

TEST_F(PlayerSettingsTest, UnderageRule)
{
    // Without a feeder limit a player is underage below 13 in the US and below 16 elsewhere. The
    // US limit needs both the country and the time zone: at 14, a US locale with a European zone
    // is judged as elsewhere.
    const AgeCase cases[] = {
        {"no age", 0, "en_US.UTF-8", "EST5", -1, true},
        {"14 in the US", 14, "en_US.UTF-8", "EST5", -1, false},
        {"14 elsewhere", 14, "de_DE.UTF-8", "CET-1", -1, true},
        {"15 elsewhere, one below the limit", 15, "de_DE.UTF-8", "CET-1", -1, true},
        {"16 elsewhere", 16, "de_DE.UTF-8", "CET-1", -1, false},
        {"13 in the US", 13, "en_US.UTF-8", "PST8", -1, false},
        {"12 in the US", 12, "en_US.UTF-8", "PST8", -1, true},
        {"US country, European time zone", 14, "en_US.UTF-8", "CET-1", -1, true},
        {"Virgin Islands", 14, "en_VI.UTF-8", "AST4", -1, false},
        {"no country code", 14, "C", "EST5", -1, true},
        {"feeder limit 18 in the US", 17, "en_US.UTF-8", "EST5", 18, true},
        {"feeder limit 18 elsewhere", 17, "fr_FR.UTF-8", "CET-1", 18, true},
        {"feeder limit 18, age 18", 18, "fr_FR.UTF-8", "CET-1", 18, false},
    };
    for (const AgeCase& c : cases) {
        SCOPED_TRACE(c.name);
        Region region(c.locale, c.timeZone);
        setFeeder(c.feederLimit, 10, 1);
        if (c.age > 0)
            setUserAge(c.age);
        else
            prefs->removeKey(PREFS_USER_AGE, false);
        EXPECT_EQ(c.age > 0, hasUserAge());
        EXPECT_EQ(c.underage, isUserUnderage());
        // The getter hides an underage player's age: 14 stored outside the US reads back as 0,
        // though hasUserAge() still says that one is stored.
        EXPECT_EQ(c.underage ? 0 : c.age, getUserAge());
    }
}

TEST_F(PlayerSettingsTest, UsRegion)
{
    {
        Region region("en_US.UTF-8", "CET-1");
        EXPECT_FALSE(isUsRegion());
    }
    {
        // The country code need not be US itself: UM with a Hawaiian time zone counts as well.
        Region region("en_UM.UTF-8", "HST10");
        EXPECT_TRUE(isUsRegion());
    }
    {
        Region region("C", "EST5");
        EXPECT_FALSE(isUsRegion());
    }
}

TEST_F(PlayerSettingsTest, MoreGamesOncePerSessionAfterTheFirstLevels)
{
    setFeeder(-1, 10, 1);
    const int32_t session = NX::iOSSessionHelper::getSessionNumber();
    // Five sessions ago is more than the frequency of 1 asks for, so only the missing levels hold
    // the offer back.
    prefs->setIntForKey(session - 5, PREFS_MORE_GAME_LAST_SESSION_SHOW, false);
    EXPECT_FALSE(shouldShowMoreGames());
    setLevelCompleted(0, 9, true);
    EXPECT_TRUE(shouldShowMoreGames());
    // Answering true has a side effect: the call stores the current session as the last one shown.
    // That is why the same question gets false right afterwards.
    EXPECT_EQ(session, NX3::PropertyStore::standard()->get("PREFS_MORE_GAME_LAST_SESSION_SHOW").int64Value());
    // for the rest of the session: whether level index 10 is completed
    EXPECT_FALSE(shouldShowMoreGames());
    setLevelCompleted(0, 10, true);
    EXPECT_TRUE(shouldShowMoreGames());

    setFeeder(-1, 10, 3);
    // With a frequency of 3, a gap of 2 sessions is too short and a gap of 3 is enough.
    prefs->setIntForKey(session - 2, PREFS_MORE_GAME_LAST_SESSION_SHOW, false);
    EXPECT_FALSE(shouldShowMoreGames());
    prefs->setIntForKey(session - 3, PREFS_MORE_GAME_LAST_SESSION_SHOW, false);
    EXPECT_TRUE(shouldShowMoreGames());
    // a stored session at the bottom of the range is long past
    prefs->setIntForKey(INT32_MIN, PREFS_MORE_GAME_LAST_SESSION_SHOW, false);
    // The gap from INT32_MIN to a session number of 0 or more does not fit in 32 bits, so a plain
    // int subtraction would overflow here.
    EXPECT_TRUE(shouldShowMoreGames());
}

TEST_F(PlayerSettingsTest, Switches)
{
    EXPECT_TRUE(isFirstLaunch());
    EXPECT_TRUE(areNotificationsOn());
    setNotificationsOn(false);
    EXPECT_FALSE(areNotificationsOn());
    // The store keeps the opposite of what the setter takes, so a player with nothing stored has
    // notifications on.
    EXPECT_TRUE(NX3::PropertyStore::standard()->get("PREFS_NOTIFICATIONS_OFF").boolValue());
    EXPECT_FALSE(isCloudStorageOn());
    setCloudStorageOn(true);
    EXPECT_TRUE(isCloudStorageOn());
    EXPECT_FALSE(isAdDisabled());
    setAdDisabled();
    EXPECT_TRUE(isAdDisabled());
    setDebugInformation(true);
    EXPECT_FALSE(isDebugInformationOn()); // only a development build shows it
    setDebugEnabledForTesting(true);
    EXPECT_TRUE(isDebugInformationOn());
    // Switched back by hand, so that this setting does not reach the tests that follow.
    setDebugEnabledForTesting(false);
    setSpinToWinOpened(true);
    EXPECT_TRUE(NX3::PropertyStore::standard()->get("PREFS_SPIN_TO_WIN_SPIN_OPENED").boolValue());
    EXPECT_FALSE(shouldPlayOutro());
    setShouldPlayOutro(true);
    EXPECT_TRUE(shouldPlayOutro());
    addMoneySpent(1.5f);
    addMoneySpent(2.0f);
    EXPECT_FLOAT_EQ(3.5f, getMoneySpent());
    EXPECT_TRUE(useRemoteLevels());
}

TEST_F(PlayerSettingsTest, Counters)
{
    ZString* counter = key("SOME_COUNTER");
    // A counter that was never written reads as 0, so it needs no set-up. Two steps up and one
    // down leave 1.
    EXPECT_EQ(0, getPrefsInt(counter));
    incrementPrefsCounter(counter);
    incrementPrefsCounter(counter);
    decrementPrefsCounter(counter);
    EXPECT_EQ(1, getPrefsInt(counter));
    resetPrefsInt(counter);
    EXPECT_EQ(0, getPrefsInt(counter));
}

TEST_F(PlayerSettingsTest, PackedOwnershipBitsZeroAndThirtyOne)
{
    // The packed form covers 5 + 6 + 6 = 17 items but does not number them in list order: bit 0 is
    // the first hat and bit 31 the last candy skin.
    const CustomizationOwnership decoded = decodeCustomizationOwnership((1u << 0) | (1u << 31));
    ASSERT_EQ(5u, decoded.hats.size());
    ASSERT_EQ(6u, decoded.candySkins.size());
    ASSERT_EQ(6u, decoded.fingerTraces.size());
    EXPECT_EQ((std::vector<bool>{true, false, false, false, false}), decoded.hats);
    EXPECT_EQ((std::vector<bool>{false, false, false, false, false, true}), decoded.candySkins);
    EXPECT_EQ((std::vector<bool>(6, false)), decoded.fingerTraces);
    // Neighbouring entries can be far apart: finger trace 5 is bit 30, while finger trace 4 is bit
    // 14. A position cannot be worked out from the list sizes.
    EXPECT_EQ(true, decodeCustomizationOwnership(1u << 30).fingerTraces[5]);
    EXPECT_EQ(true, decodeCustomizationOwnership(1u << 14).fingerTraces[4]);
}

TEST_F(PlayerSettingsTest, OwnershipSnapshotAndApply)
{
    // the first launch wears the first hat, candy skin and finger trace
    CustomizationOwnership owned = getCustomizationOwnership();
    // The snapshot follows the catalogue lists, which are longer than the packed ones: 8, 8 and 7
    // entries against 5, 6 and 6.
    ASSERT_EQ(8u, owned.hats.size());
    ASSERT_EQ(8u, owned.candySkins.size());
    ASSERT_EQ(7u, owned.fingerTraces.size());
    EXPECT_TRUE(owned.hats[0]);
    EXPECT_FALSE(owned.hats[1]);
    PurchaseHelper::setState(PurchaseHelper::getHatIds()[1], 0, true); // bought, no state
    // The bought mark alone makes an item owned, even though its state is 0.
    EXPECT_TRUE(getCustomizationOwnership().hats[1]);

    CustomizationOwnership incoming;
    // Three flags for eight hats: hats past the end of the vector are left alone, as the check on
    // index 3 shows.
    incoming.hats = {true, false, true};
    incoming.candySkins = std::vector<bool>(12, true); // more bits than the catalogue
    applyCustomizationOwnership(incoming);
    // The first hat was already worn. Applying ownership must not lower it from Selected to Owned.
    EXPECT_EQ(PurchaseHelper::Selected, PurchaseHelper::getAmount(PurchaseHelper::getHatIds()[0]));
    EXPECT_EQ(PurchaseHelper::Owned, PurchaseHelper::getAmount(PurchaseHelper::getHatIds()[2]));
    EXPECT_EQ(0, PurchaseHelper::getAmount(PurchaseHelper::getHatIds()[3]));
    EXPECT_EQ(PurchaseHelper::Owned, PurchaseHelper::getAmount(PurchaseHelper::getCandySkinIds()[7]));
    EXPECT_EQ(PurchaseHelper::Selected, PurchaseHelper::getAmount(PurchaseHelper::getCandySkinIds()[0]));
    // Applied ownership sets the state but not the bought mark.
    EXPECT_FALSE(PurchaseHelper::isMarkedBought(PurchaseHelper::getHatIds()[2]));
}

} // namespace
