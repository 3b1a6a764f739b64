/*
 * Checks what granting the royal bundle adds to the player's items and when the offer may be
 * shown. The grant tests read the amounts back through PurchaseHelper and count the AdsDisabled
 * events caught by the fixture's subscription. The show tests pass the time in as a number, so no
 * real clock is involved, and work on the two preference keys that hold the count and time of
 * showings.
 */
#include "game/shell/PurchaseHelper.h"
#include "game/economy/RoyalBundle.h"
#include "game/shell/AdsDisabled.h"
#include "game/shell/PreferenceKeys.h"
#include "nxkit/core/EventBus.h"
#include "tests/game/shell/ShellTestSupport.h"

#include <gtest/gtest.h>

namespace {

// In seconds: 3 * 86400.
constexpr double kThreeDays = 259200.0;
constexpr double kNow = 1'800'000'000.0;

ZString* productItem(const char* name)
{
    return PurchaseHelper::makeItemId(name);
}

// Counts the end-of-ads events the grants post.
class RoyalBundleTest : public ShellPreferencesTest {
protected:
    void SetUp() override
    {
        ShellPreferencesTest::SetUp();
        // The handler captures the fixture, so TearDown has to unsubscribe before the fixture is
        // destroyed.
        adsDisabled = NX3::getEventBus()->subscribeVoid<Events::AdsDisabled>([this](const Events::AdsDisabled&) { ++posts; });
    }
    void TearDown() override
    {
        adsDisabled.unsubscribe();
        ShellPreferencesTest::TearDown();
    }

    int32_t posts = 0;
    NX3::Subscription adsDisabled;
};

TEST_F(RoyalBundleTest, GrantedOnceWithTheHatWornAndAdsEnded)
{
    // Another hat is worn beforehand, to show that the grant moves the selection to hat4 and
    // leaves hat2 owned.
    PurchaseHelper::setState(productItem("hat2"), PurchaseHelper::Selected, true);
    EXPECT_TRUE(grantRoyalBundle(false));
    EXPECT_TRUE(isRoyalBundleBought());
    EXPECT_EQ(10, PurchaseHelper::getAmount(productItem("bombs")));
    EXPECT_EQ(10, PurchaseHelper::getAmount(productItem("balloons")));
    EXPECT_EQ(10, PurchaseHelper::getAmount(productItem("teleports")));
    EXPECT_EQ(5, PurchaseHelper::getAmount(productItem("hints")));
    EXPECT_EQ(PurchaseHelper::Owned, PurchaseHelper::getAmount(productItem("hat2"))) << "the worn hat is put aside";
    EXPECT_EQ(PurchaseHelper::Selected, PurchaseHelper::getAmount(productItem("hat4")));
    EXPECT_TRUE(PurchaseHelper::isMarkedBought(productItem("hat4")));
    EXPECT_EQ(1, posts);

    EXPECT_FALSE(grantRoyalBundle(false)) << "bought already";
    EXPECT_EQ(10, PurchaseHelper::getAmount(productItem("bombs")));
    EXPECT_EQ(1, posts);

    // Only the bought mark is cleared, so the next grant adds to what is there: 10 + 10 = 20
    // bombs.
    resetRoyalBundleBought();
    EXPECT_EQ(10, PurchaseHelper::getAmount(productItem("bombs"))) << "a reset takes nothing back";
    EXPECT_TRUE(grantRoyalBundle(false));
    EXPECT_EQ(20, PurchaseHelper::getAmount(productItem("bombs")));
    EXPECT_EQ(PurchaseHelper::Selected, PurchaseHelper::getAmount(productItem("hat4"))) << "a worn fourth hat stays worn";
}

// The flag marks a restore: the lasting goods come back, while the consumables stay at zero.
TEST_F(RoyalBundleTest, ARestoreBringsTheHatAndTheEndOfAdsButNoPowerUps)
{
    EXPECT_TRUE(grantRoyalBundle(true));
    EXPECT_TRUE(isRoyalBundleBought());
    EXPECT_EQ(0, PurchaseHelper::getAmount(productItem("bombs")));
    EXPECT_EQ(0, PurchaseHelper::getAmount(productItem("hints")));
    EXPECT_EQ(PurchaseHelper::Selected, PurchaseHelper::getAmount(productItem("hat4")));
    EXPECT_EQ(1, posts);
}

TEST_F(RoyalBundleTest, ShowRuleOverShowingsAndTime)
{
    struct Case {
        const char* name;
        int32_t shown;
        double lastShown;
        bool shows;
    };
    // A last time of 0.0 means never shown. Otherwise the offer needs fewer than five showings and
    // strictly more than 259200 seconds since the last one, so the exact limit still refuses. A
    // clock gone back gives -100 seconds, which refuses too.
    const Case cases[] = {
        {"never shown", 0, 0.0, true},
        {"never shown, yet counted", 4, 0.0, true},
        {"shown just now", 1, kNow, false},
        {"exactly three days ago", 1, kNow - kThreeDays, false},
        {"a second over three days ago", 1, kNow - kThreeDays - 1.0, true},
        {"fifth showing allowed", 4, kNow - 2 * kThreeDays, true},
        {"no sixth showing", 5, kNow - 2 * kThreeDays, false},
        {"a clock gone back", 1, kNow + 100.0, false},
    };
    ASSERT_TRUE(isRoyalBundleAvailable());
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        prefs->setIntForKey(c.shown, PREFS_ROYAL_BUNDLE_SHOW_COUNTER, false);
        prefs->setDoubleForKey(c.lastShown, PREFS_ROYAL_BUNDLE_SHOW_TIME, false);
        EXPECT_EQ(c.shows, shouldShowRoyalBundleAt(kNow));
    }
}

TEST_F(RoyalBundleTest, FiveRecordedShowingsThreeDaysApartThenNoMore)
{
    double now = kNow;
    int32_t showings = 0;
    // One check a day. On day 3 exactly 259200 seconds have passed, which is not yet enough, so
    // each repeat falls on the fourth day. The fifth showing is on day 16, and the remaining days
    // add none.
    for (int32_t day = 0; day < 30; ++day, now += 86400.0) {
        if (shouldShowRoyalBundleAt(now)) {
            recordRoyalBundleShowing(now);
            ++showings;
        }
    }
    EXPECT_EQ(5, showings);
    relaunch();
    EXPECT_EQ(5, prefs->getIntForKey(PREFS_ROYAL_BUNDLE_SHOW_COUNTER, 0));
    // Exact comparison works here because whole seconds of this size are represented exactly in a
    // double.
    EXPECT_EQ(kNow + 16 * 86400.0, prefs->getDoubleForKey(PREFS_ROYAL_BUNDLE_SHOW_TIME, 0.0)) << "days 0, 4, 8, 12, 16";
}

} // namespace
