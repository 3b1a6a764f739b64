/*
 * Checks the rules behind a prize wheel: how its settings are parsed from XML, how the wait and
 * the winning sector are drawn, how the special reward is stored, and when the wheel is locked,
 * ready or short of a video. Most tests run tables of cases through the real functions and compare
 * values, stored preferences or log lines. Random results are made repeatable by seeding
 * GameRandom just before the call that draws. The clock, the reachability override, the video hook
 * and the preferences are shared by the whole process, so a test sets what it needs and the
 * fixture puts the first three back.
 */
#include "game/features/dailyspin/SpinToWinConfig.h"
#include "game/features/dailyspin/SpinToWinRewards.h"
#include "game/features/dailyspin/SpinToWinState.h"
#include "game/shell/PurchaseHelper.h"
#include "game/online/OnlinePrefs.h"
#include "game/online/Rewards.h"
#include "game/shell/GameRandom.h"
#include "nxad/InterstitialSystem.h"
#include "nxkit/core/Clock.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/platform/host/NetworkReachability.h"
#include "nxkit/platform/ios/LocalNotifications.h"
#include "tests/core/RecordingLogObserver.h"
#include "tests/core/ScopedVariable.h"
#include "tests/game/online/OnlineTestSupport.h"
#include "tests/nxad/FakeAds.h"

#include <gtest/gtest.h>

#include <climits>
#include <cstdlib>
#include <ctime>
#include <limits>
#include <map>
#include <string>
#include <vector>

namespace {

// The complete pool of special items, eleven of them, with hat4 left out on purpose: one test owns
// them all to exhaust the pool, another demands that repeated rolls yield exactly this set.
const char* const kAllSpecials[] = {"hat2",       "hat3",       "hat5",         "candyskin2",   "candyskin3",  "candyskin4",
                                    "candyskin5", "fingertrace2", "fingertrace3", "fingertrace4", "fingertrace5"};

class SpinToWinRulesTest : public OnlineTest {
protected:
    // The hook may hold a lambda that refers to a local of the test body, and that local is
    // already destroyed when this runs, so the hook is cleared before the base class tears down.
    void TearDown() override
    {
        SpinToWinHooks::videoSystem = nullptr;
        NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::None);
        NX3::clearSystemClock();
        OnlineTest::TearDown();
    }

    // Building a config also draws its interval, so the result depends on the random state
    // whenever more than one interval has a weight; seed before calling this, not after.
    static SpinToWinConfig configOf(const std::string& section)
    {
        return SpinToWinConfig::build(document("<response><parameters>" + section + "</parameters></response>"));
    }

    // Keeps only the running sums, in sector order. A sector's own chance is the step from the sum
    // before it: the defaults 3, 16, 32 mean chances of 3, 13 and 16.
    static std::vector<int64_t> cumulative(const SpinToWinConfig& config)
    {
        std::vector<int64_t> values;
        for (const auto& [sector, value] : config.cumulativeChances)
            values.push_back(value);
        return values;
    }

    static void own(const char* item)
    {
        PurchaseHelper::setState(PurchaseHelper::makeItemId(item), PurchaseHelper::Owned, false);
    }

    // Reads the raw preference without going through the getter, which would roll and store a
    // reward if none were there.
    static std::string storedSpecial() { return OnlinePrefs::getString("PREFS_SPIN_TO_WIN_RANDOM_SPECIAL_REWARD"); }
};

TEST_F(SpinToWinRulesTest, TheSectionIsReadWithItsDefaultsAndDecidedGaps)
{
    const std::vector<int64_t> defaults = {3, 16, 32, 45, 55, 71, 84, 100};
    struct Case {
        const char* name;
        std::string section;
        int32_t interval;
        std::vector<int64_t> chances;
    };
    // At most one interval per case has a positive weight, so no seed is needed. Once a chances
    // element exists, the default chances are not mixed in: in the last case sector1 gives 10,
    // sectors 2 and 3 add 0, sector4 adds 20, and the sum stays at 30 to the end.
    const Case cases[] = {
        {"no section", "", 300, defaults},
        {"a section without intervals or chances", "<spin_to_win/>", 300, defaults},
        {"an interval without a weight is never drawn", "<spin_to_win><interval_a>60</interval_a></spin_to_win>", 300,
         defaults},
        {"one weighted interval", "<spin_to_win><interval_b probab=\"2\">7200</interval_b></spin_to_win>", 7200,
         defaults},
        {"an interval that is not a number counts as 0",
         "<spin_to_win><interval_a probab=\"1\">soon</interval_a></spin_to_win>", 0, defaults},
        {"a negative weight counts as 0",
         "<spin_to_win><interval_a probab=\"-5\">60</interval_a><interval_b probab=\"1\">90</interval_b></spin_to_win>",
         90, defaults},
        {"chances at any depth",
         "<spin_to_win><wheel><chances><sector1>0</sector1><sector2>0</sector2><sector3>0</sector3><sector4>0</sector4>"
         "<sector5>0</sector5><sector6>0</sector6><sector7>0</sector7><sector8>50</sector8></chances></wheel>"
         "</spin_to_win>",
         300, {0, 0, 0, 0, 0, 0, 0, 50}},
        {"a missing sector child and an unreadable one count as 0",
         "<spin_to_win><chances><sector1>10</sector1><sector3>x</sector3><sector4>20</sector4></chances></spin_to_win>",
         300, {10, 10, 10, 30, 30, 30, 30, 30}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SpinToWinConfig config = configOf(c.section);
        EXPECT_EQ(config.intervalSeconds, c.interval);
        EXPECT_EQ(cumulative(config), c.chances);
    }
}

// An interval is a wait of up to a year and a sector's chance a percentage: past them a value is clamped, one line each.
TEST_F(SpinToWinRulesTest, NumbersOutsideTheirRangesAreClampedWithALine)
{
    struct Case {
        const char* name;
        std::string section;
        int32_t interval;
        std::vector<int64_t> chances;
        std::vector<std::string> lines;
    };
    const std::vector<int64_t> defaults = {3, 16, 32, 45, 55, 71, 84, 100};
    // Clamping applies to each sector and not to the sum. In the last case 2147483647 becomes 100,
    // -5 becomes 0 and 101 becomes 100, so the sums run 100, 100, 200 and then stay at 200. The
    // interval's upper bound of 31536000 is 365 days of 86400 seconds.
    const Case cases[] = {
        {"a negative interval", "<spin_to_win><interval_a probab=\"1\">-60</interval_a></spin_to_win>", 0, defaults,
         {"interval_a=\"-60\" lies outside 0 to 31536000; 0 is used"}},
        {"an interval past a year", "<spin_to_win><interval_b probab=\"1\">99999999999</interval_b></spin_to_win>",
         31536000, defaults, {"interval_b=\"99999999999\" lies outside 0 to 31536000; 31536000 is used"}},
        {"chances past a percentage",
         "<spin_to_win><chances><sector1>2147483647</sector1><sector2>-5</sector2><sector3>101</sector3></chances>"
         "</spin_to_win>",
         300, {100, 100, 200, 200, 200, 200, 200, 200},
         {"sector1=\"2147483647\" lies outside 0 to 100; 100 is used", "sector2=\"-5\" lies outside 0 to 100; 0 is used",
          "sector3=\"101\" lies outside 0 to 100; 100 is used"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Created anew for each case and before the config is built, so it holds the lines of this
        // one build only.
        RecordingLogObserver log;
        const SpinToWinConfig config = configOf(c.section);
        EXPECT_EQ(config.intervalSeconds, c.interval);
        EXPECT_EQ(cumulative(config), c.chances);
        // The count catches surplus lines, which the search for each expected line would let
        // through.
        EXPECT_EQ(log.messages.size(), c.lines.size());
        for (const std::string& line : c.lines)
            EXPECT_TRUE(log.contains(line)) << line;
    }
}

// The interval is drawn by weight without a list of copies: huge weights cost nothing and both stay reachable.
TEST_F(SpinToWinRulesTest, IntervalWeightsAreRelativeAndHugeOnesAreDrawnDirectly)
{
    struct Case {
        const char* name;
        int32_t weightA;
        int32_t weightB;
        int32_t minA;
        int32_t maxA;
    };
    // The bounds are for 400 draws: weights 1 and 3 should give about 100 draws of the first
    // interval, equal weights about 200, each with a margin of 40. Two weights of INT_MAX add up
    // to 4294967294, which does not fit in 32 bits, so the total needs a wider type.
    const Case cases[] = {
        {"1 to 3", 1, 3, 60, 140},
        {"the largest weights", INT_MAX, INT_MAX, 160, 240},
        {"a huge negative weight counts as 0", INT_MIN, INT_MAX, 0, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const std::string section = "<spin_to_win><interval_a probab=\"" + std::to_string(c.weightA) +
            "\">3600</interval_a><interval_b probab=\"" + std::to_string(c.weightB) + "\">7200</interval_b></spin_to_win>";
        std::map<int32_t, int32_t> drawn;
        for (uint32_t seed = 0; seed < 400; ++seed) {
            GameRandom::seed(seed);
            ++drawn[configOf(section).intervalSeconds];
        }
        // Shows that no third value, such as the default 300, was ever drawn. An interval that
        // never came up reads as 0, because the map's index operator inserts a zero.
        EXPECT_EQ(drawn[3600] + drawn[7200], 400);
        EXPECT_GE(drawn[3600], c.minA);
        EXPECT_LE(drawn[3600], c.maxA);
    }
}

// The draw r (0 to 99) wins the first sector whose running sum reaches r + 1; past the sum, sector 0.
TEST_F(SpinToWinRulesTest, TheSectorDrawFollowsTheRunningSums)
{
    struct Case {
        const char* name;
        std::string section;
        std::vector<int32_t> sectorOfDraw;
    };
    std::vector<int32_t> defaults(100), half(100), over(100, 0);
    const int32_t defaultSums[] = {3, 16, 32, 45, 55, 71, 84, 100};
    // Works out the expected sector for every draw. The sector only moves forward as r grows: r =
    // 2 needs a sum of 3 and stays in sector 0, r = 3 needs 4 and moves to sector 1. The last sum
    // is 100 and r + 1 is at most 100, so the index stays inside the array.
    for (int32_t r = 0, sector = 0; r < 100; ++r) {
        while (defaultSums[sector] < r + 1)
            ++sector;
        defaults[r] = sector;
        // Only the eighth sector has a chance, so the sums are seven zeros and then 50: draws 0 to
        // 49 reach it at index 7, and draws 50 to 99 lie past the sum and fall back to sector 0.
        half[r] = r < 50 ? 7 : 0;
    }
    const Case cases[] = {
        {"the defaults", "", defaults},
        {"chances summing to 50",
         "<spin_to_win><chances><sector8>50</sector8></chances></spin_to_win>", half},
        {"a chance above 100 counts as 100 and leaves later sectors unreachable",
         "<spin_to_win><chances><sector1>150</sector1><sector2>50</sector2></chances></spin_to_win>", over},
    };
    EXPECT_EQ(defaults[2], 0);
    EXPECT_EQ(defaults[45], 4);
    EXPECT_EQ(defaults[54], 4);
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        const SpinToWinConfig config = configOf(c.section);
        for (uint32_t seed = 0; seed < 300; ++seed) {
            // The seed is set twice so that the test sees the same number pickSector will draw.
            // This holds only while pickSector's first use of the generator is a draw below 100.
            GameRandom::seed(seed);
            const uint32_t r = GameRandom::below(100);
            GameRandom::seed(seed);
            ASSERT_EQ(config.pickSector(), c.sectorOfDraw[r]) << "draw " << r;
        }
    }
}

TEST_F(SpinToWinRulesTest, TheSpecialRewardsStoredFormReadsBackAndBadTextIsTheCoinsFallback)
{
    const SpinToWinReward coins = {Rewards::Gold, 1000, "", 1};
    struct Case {
        const char* text = nullptr;
        SpinToWinReward reward;
    };
    // The text is type, count, item name and a last number, joined by underscores. Missing
    // trailing fields take defaults, so bomb_3 has no item name and a last number of 1, and a
    // count that is not a number reads as 0. A type that is not accepted, or a type with no count
    // after it, gives the coins instead.
    const Case cases[] = {
        {"inapp_1_hat3_1", {Rewards::InApp, 1, "hat3", 1}},
        {"gold_1000__1", coins},
        {"bomb_3", {Rewards::Bomb, 3, "", 1}},
        {"hint_2_x_0", {Rewards::Hint, 2, "x", 0}},
        {"teleport_many", {Rewards::Teleport, 0, "", 1}},
        {"", coins},
        {"gold", coins},
        {"lockpicks_5_x_1", coins},
        {"noproduct_5", coins},
        {"____", coins},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.text);
        EXPECT_EQ(readSpinToWinSpecialReward(c.text), c.reward);
    }
    EXPECT_EQ(writeSpinToWinSpecialReward({Rewards::InApp, 1, "hat3", 1}), "inapp_1_hat3_1");
    // All four fields are written even when the item name is empty, which is why two underscores
    // stand side by side.
    EXPECT_EQ(writeSpinToWinSpecialReward(coins), "gold_1000__1");
}

TEST_F(SpinToWinRulesTest, TheSpecialRewardIsRolledOnceAndReplacedWhenOwned)
{
    EXPECT_EQ(storedSpecial(), "");
    GameRandom::seed(7);
    const SpinToWinReward first = getSpinToWinSpecialReward();
    EXPECT_EQ(first.type, Rewards::InApp);
    EXPECT_EQ(storedSpecial(), writeSpinToWinSpecialReward(first));
    // The generator has moved on since the first call, so an equal result means the stored reward
    // was read back and not rolled again.
    EXPECT_EQ(getSpinToWinSpecialReward(), first) << "kept while unowned";

    // Plants a known item, so that the test can make exactly the stored reward owned and force a
    // replacement.
    OnlinePrefs::setString("PREFS_SPIN_TO_WIN_RANDOM_SPECIAL_REWARD", "inapp_1_hat2_1", false);
    own("hat2");
    const SpinToWinReward next = getSpinToWinSpecialReward();
    EXPECT_EQ(next.type, Rewards::InApp);
    EXPECT_NE(next.itemName, "hat2");
    EXPECT_EQ(storedSpecial(), writeSpinToWinSpecialReward(next));

    // hat4 is owned as well, so the coins below can only mean that no unowned item is left,
    // whatever the pool contains.
    own("hat4");
    for (const char* item : kAllSpecials)
        own(item);
    EXPECT_EQ(getSpinToWinSpecialReward(), (SpinToWinReward {Rewards::Gold, 1000, "", 1}));
    EXPECT_EQ(storedSpecial(), "gold_1000__1");

    const std::vector<SpinToWinReward> wheel = makeSpinToWinRewards();
    // The first entry equals the coin fallback that has just been stored. The list has eight
    // entries, one for each sector chance in the config.
    const std::vector<SpinToWinReward> expected = {{Rewards::Gold, 1000, "", 1}, {Rewards::Balloons, 5, "", 0},
                                                   {Rewards::Gold, 100, "", 0},  {Rewards::Teleport, 2, "", 0},
                                                   {Rewards::Gold, 500, "", 1},  {Rewards::Gold, 100, "", 0},
                                                   {Rewards::Bomb, 3, "", 0},    {Rewards::Gold, 100, "", 0}};
    EXPECT_EQ(wheel, expected);
}

TEST_F(SpinToWinRulesTest, EveryCandidateButHat4CanBeTheSpecialReward)
{
    std::set<std::string> seen;
    // With eleven candidates, 200 fixed seeds leave ample room for each to turn up, and the
    // outcome is the same on every run. The roll replaces what is stored each time, unlike the
    // getter, which keeps an unowned item.
    for (uint32_t seed = 0; seed < 200; ++seed) {
        GameRandom::seed(seed);
        rollSpinToWinSpecialReward();
        seen.insert(readSpinToWinSpecialReward(storedSpecial()).itemName);
    }
    EXPECT_EQ(seen, std::set<std::string>(std::begin(kAllSpecials), std::end(kAllSpecials)));
}

// Waiting until the stored time; then a loaded video makes it Ready, else NoVideo asks for a preload.
TEST_F(SpinToWinRulesTest, TheStateFollowsTheLockTheConnectionAndTheVideo)
{
    Journal journal;
    auto owned = std::make_unique<ManualProvider<nxad::Interstitial>>(journal);
    // The video system takes ownership of the provider, so this plain pointer is kept to deliver a
    // video by hand; it is valid only while the system below lives. The journal is declared first
    // because it must outlive both.
    ManualProvider<nxad::Interstitial>* provider = owned.get();
    nxad::InterstitialSystem videos(std::move(owned));
    SpinToWinHooks::videoSystem = [&videos] { return &videos; };
    NX3::setSystemClock(1'800'000'000);

    NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::Unreachable);
    EXPECT_EQ(getSpinToWinState(), SpinToWinState::NoVideo) << "first run, offline";
    EXPECT_TRUE(journal.empty()) << "no preload without a connection";
    EXPECT_EQ(getSpinToWinSecondsLeft(), 0);

    NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::Reachable);
    EXPECT_EQ(getSpinToWinState(), SpinToWinState::NoVideo);
    // Asking for the state has a side effect: when the wheel is open, the connection is up and no
    // video is loaded, the query itself starts a preload.
    EXPECT_EQ(journal, (Journal {"start"})) << "a preload was asked for";
    provider->deliver(std::make_unique<FakeInterstitial>(journal, std::string("video")));
    EXPECT_EQ(getSpinToWinState(), SpinToWinState::Ready);

    // The video is still loaded here, so this shows that the time lock is checked ahead of the
    // video.
    scheduleNextSpinToWin(600);
    EXPECT_EQ(getSpinToWinState(), SpinToWinState::Waiting);
    EXPECT_EQ(getSpinToWinSecondsLeft(), 600);
    NX3::advanceSystemClock(599.5);
    EXPECT_EQ(getSpinToWinState(), SpinToWinState::Waiting);
    // Half a second remains and is reported as 1, so a countdown does not show 0 while the wheel
    // is still locked.
    EXPECT_EQ(getSpinToWinSecondsLeft(), 1);
    // The clock now equals the stored time exactly, and that moment already counts as unlocked.
    NX3::advanceSystemClock(0.5);
    EXPECT_EQ(getSpinToWinState(), SpinToWinState::Ready);
    NX3::advanceSystemClock(1000);
    EXPECT_EQ(getSpinToWinSecondsLeft(), 0) << "never below 0";

    countSpinToWinSpin();
    countSpinToWinSpin();
    EXPECT_EQ(OnlinePrefs::getInt("PREFS_SPIN_TO_WIN_SPINS_USED", 0), 2);
}

// Past 2038 and far beyond, an unset time leaves the wheel open and a scheduled one locks it for its interval.
TEST_F(SpinToWinRulesTest, TheLockHoldsForItsIntervalWhateverTheYear)
{
    // Without a connection an open wheel reports NoVideo, so the lock can be tested with no video
    // system: NoVideo stands for unlocked here and Waiting for locked.
    NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::Unreachable);
    // The later starts pass the limits of 32-bit seconds: 2'200'000'000 is above the signed
    // maximum of 2147483647, and 4'400'000'000 is above the unsigned one of 4294967295.
    for (const double start : {1'800'000'000.0, 2'200'000'000.0, 4'400'000'000.0, 9'000'000'000.0}) {
        SCOPED_TRACE(start);
        NX3::setSystemClock(start);
        // Zero means that no spin was ever scheduled; it clears the time left by the previous
        // start.
        Preferences::instance->setLongLongForKey(0, ZString::createWithUtf8("PREFS_SPIN_TO_WIN_NEXT_SPIN_TIME"), false);
        EXPECT_EQ(getSpinToWinState(), SpinToWinState::NoVideo) << "never spun";
        scheduleNextSpinToWin(600);
        EXPECT_EQ(getSpinToWinState(), SpinToWinState::Waiting);
        EXPECT_EQ(getSpinToWinSecondsLeft(), 600);
        NX3::advanceSystemClock(600);
        EXPECT_EQ(getSpinToWinState(), SpinToWinState::NoVideo);
    }
}

// A stored time no schedule of this clock gives is brought within once: before the epoch the wheel is open, past the
// longest interval it waits that interval at most.
TEST_F(SpinToWinRulesTest, AStoredTimeOutOfRangeIsBroughtWithinOnce)
{
    NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::Unreachable);
    constexpr int64_t kNow = 1'800'000'000;
    constexpr int64_t kLatest = kNow + 31'536'000;
    struct Case {
        int64_t stored;
        SpinToWinState state;
        int32_t secondsLeft;
    };
    // The values sit just outside the range and at the ends of the type. With the smallest 64-bit
    // value, subtracting the current time would overflow, so the bound has to be applied before
    // any arithmetic.
    const Case cases[] = {{std::numeric_limits<int64_t>::min(), SpinToWinState::NoVideo, 0},
                          {-5, SpinToWinState::NoVideo, 0},
                          {kLatest + 1, SpinToWinState::Waiting, 31'536'000},
                          {std::numeric_limits<int64_t>::max(), SpinToWinState::Waiting, 31'536'000}};
    ZString* key = ZString::createWithUtf8("PREFS_SPIN_TO_WIN_NEXT_SPIN_TIME");
    for (const Case& c : cases) {
        SCOPED_TRACE(c.stored);
        NX3::setSystemClock(static_cast<double>(kNow));
        Preferences::instance->setLongLongForKey(c.stored, key, false);
        // Both reads below happen under this one observer. The first logs and writes the bounded
        // time back, so the second finds a valid value and stays silent; without the write-back
        // there would be two lines.
        RecordingLogObserver log;
        EXPECT_EQ(getSpinToWinState(), c.state);
        EXPECT_EQ(getSpinToWinSecondsLeft(), c.secondsLeft);
        ASSERT_EQ(log.messages.size(), 1u) << "one line, and the bounded time takes the stored one's place";
        EXPECT_EQ(log.messages[0].message, "Stored PREFS_SPIN_TO_WIN_NEXT_SPIN_TIME = " + std::to_string(c.stored) +
                                               " is outside 0 to " + std::to_string(kLatest) + "; using " +
                                               std::to_string(c.secondsLeft ? kLatest : 0));
    }
}

// The wheel unlocks at 3:30 local time; its notification waits for 9:00. A new spin replaces the old notification.
TEST_F(SpinToWinRulesTest, TheSpinReadyNotificationMovesOutOfTheNight)
{
    // Fixes local time to UTC, so that the hours computed from the epoch below are also the local
    // hours the night rule looks at.
    const ScopedVariable zone = scopedTimeZone("UTC0");
    // Dropping the remainder of a division by 86400 gives the start of that UTC day; the clock is
    // then set to 1:00.
    const int64_t midnight = 1'800'000'000 - 1'800'000'000 % 86400;
    NX3::setSystemClock(static_cast<double>(midnight + 3600));

    scheduleNextSpinToWin(3600);
    // The first call unlocks at 2:00, this one 9000 seconds after 1:00, at 3:30. The stored unlock
    // time stays at 3:30; only the notification is moved.
    scheduleNextSpinToWin(9000);
    EXPECT_EQ(Preferences::instance->getLongLongForKey(ZString::createWithUtf8("PREFS_SPIN_TO_WIN_NEXT_SPIN_TIME"), 0),
              midnight + 3600 + 9000);
    std::vector<double> fires;
    for (const ZNative::LocalNotification& n : ZNative::getScheduledLocalNotifications()) {
        if (n.id == std::to_string(kSpinToWinNotificationId))
            fires.push_back(n.fireDate);
    }
    // Both unlock times fall in the night and would move to 9:00, so it is the count, not the fire
    // time, that proves the first notification was replaced.
    ASSERT_EQ(fires.size(), 1u);
    EXPECT_DOUBLE_EQ(fires[0], static_cast<double>(midnight + 9 * 3600));
}

} // namespace
