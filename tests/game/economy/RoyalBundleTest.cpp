#include "game/economy/RoyalBundle.h"
#include "game/shell/PreferenceKeys.h"
#include "tests/game/shell/ShellTestSupport.h"

#include <gtest/gtest.h>

namespace {

constexpr double kThreeDays = 259200.0;
constexpr double kNow = 1'800'000'000.0;

using RoyalBundleTest = ShellPreferencesTest;

TEST_F(RoyalBundleTest, ShowRuleOverShowingsAndTime)
{
    struct Case {
        const char* name;
        int32_t shown;
        double lastShown;
        bool shows;
    };
    const Case cases[] = {
        {"never shown", 0, 0.0, true},
        {"never shown, yet counted", 3, 0.0, true},
        {"shown just now", 1, kNow, false},
        {"exactly three days ago", 1, kNow - kThreeDays, false},
        {"just over three days ago", 1, kNow - kThreeDays - 0.5, true},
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
    for (int32_t day = 0; day < 30; ++day, now += 86400.0) {
        if (shouldShowRoyalBundleAt(now)) {
            recordRoyalBundleShowing(now);
            ++showings;
        }
    }
    EXPECT_EQ(5, showings);
    relaunch();
    EXPECT_EQ(5, prefs->getIntForKey(PREFS_ROYAL_BUNDLE_SHOW_COUNTER, 0));
    EXPECT_EQ(kNow + 16 * 86400.0, prefs->getDoubleForKey(PREFS_ROYAL_BUNDLE_SHOW_TIME, 0.0)) << "days 0, 4, 8, 12, 16";
}

} // namespace
