/*
 * Checks the five-day gift cycle through what it leaves in the online preferences: which day is
 * read back, when the rewards are rolled and stored, and what taking a gift writes. Each test
 * parses one fixed reply into its own configuration section and hands that to static cycle calls,
 * so the progress under test is followed through stored keys. Relaunching, or dropping the
 * preferences and launching again, then shows which of those keys outlive the process.
 */
#include "game/features/dailyrewards/DailyGiftCycle.h"
#include "game/online/DailySpinFtpConfig.h"
#include "game/online/OnlinePrefs.h"
#include "game/shell/GameRandom.h"
#include "tests/game/online/OnlineTestSupport.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

// A section with a distinct fixed reward per day, so each stored day is recognisable.
const char kDailyGiftCycleReply[] = R"(<response><gift_period periods_passed="1" time_ticket="T2"/><daily_spin_ftp>
<day num="0"><gold min="10" max="10" probab="1"/></day>
<day num="1"><bomb min="1" max="1" probab="1"/></day>
<day num="2"><gold min="20" max="40" probab="1"/></day>
<day num="3"><hint min="3" max="3" probab="1"/></day>
</daily_spin_ftp></response>)";

class DailyGiftCycleTest : public OnlineTest {
protected:
    void SetUp() override
    {
        OnlineTest::SetUp();
        section = new DailySpinFtpConfig();
        section->init();
        section->parse(document(kDailyGiftCycleReply));
    }
    void TearDown() override
    {
        // Undone in the reverse order of SetUp: the section goes before the base fixture takes
        // down what it set up first.
        section->release();
        OnlineTest::TearDown();
    }

    // Keeps just the amounts, in day order, so that two cycles can be compared in one expectation.
    static std::vector<int32_t> counts(const std::vector<Rewards::Result>& rewards)
    {
        std::vector<int32_t> values;
        for (const Rewards::Result& reward : rewards)
            values.push_back(reward.count);
        return values;
    }

    DailySpinFtpConfig* section = nullptr;
};

TEST_F(DailyGiftCycleTest, AStoredDayOutsideTheCycleReadsAsANewCycle)
{
    struct Case {
        const char* name;
        int32_t stored;
        int32_t day;
    };
    // The valid days are 0 to 4, so 5 and -1 are the nearest values outside on either side, and
    // both must read as 0.
    const Case cases[] = {{"first day", 0, 0}, {"day 4", 4, 4}, {"past the cycle", 5, 0}, {"negative", -1, 0}};
    // Has to come before the loop, which leaves a stored day behind.
    EXPECT_EQ(DailyGiftCycle::readDay(), 0) << "nothing stored";
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OnlinePrefs::setInt("DAILY_SPIN_DAY", c.stored, false);
        EXPECT_EQ(DailyGiftCycle::readDay(), c.day);
    }
}

// Day 0 rolls and stores five rewards; later days show the stored ones, even after a restart.
TEST_F(DailyGiftCycleTest, TheFirstDayRollsTheCycleAndLaterDaysReadIt)
{
    GameRandom::seed(3);
    const std::vector<Rewards::Result> rolled = DailyGiftCycle::rewardsForDay(0, *section);
    ASSERT_EQ(rolled.size(), 5u);
    EXPECT_EQ(rolled[0].type, Rewards::Gold);
    EXPECT_EQ(rolled[1].type, Rewards::Bomb);
    EXPECT_EQ(rolled[3].type, Rewards::Hint);
    EXPECT_NE(rolled[4].type, Rewards::NoProduct) << "day 4 from the chest table";
    relaunch();
    for (int32_t day = 1; day < 5; ++day) {
        SCOPED_TRACE(day);
        // A seed other than the one used for the roll: if a later day rolled again, the 20 to 40
        // gold of day 2 could come out differently and the counts would no longer match.
        GameRandom::seed(99);
        const std::vector<Rewards::Result> shown = DailyGiftCycle::rewardsForDay(day, *section);
        EXPECT_EQ(counts(shown), counts(rolled));
        EXPECT_EQ(shown[2].type, rolled[2].type);
    }
    // A stored reward that cannot be parsed must give an empty reward for that day, not a fresh
    // roll.
    OnlinePrefs::setString("daily_spin_day_2", "nonsense", false);
    EXPECT_EQ(DailyGiftCycle::rewardsForDay(2, *section)[2].type, Rewards::NoProduct) << "unreadable: nothing";
}

// Taking the gift stores the ticket and the next day at once: a kill before the screen closes changes nothing.
TEST_F(DailyGiftCycleTest, TakingTheGiftStoresTicketAndDayAtOnceAndWraps)
{
    const int32_t expectedNext[] = {1, 2, 3, 4, 0};
    for (int32_t day = 0; day < 5; ++day) {
        SCOPED_TRACE(day);
        // The starting values differ from the expected ones, so a lost write is visible: with day
        // 2 and T1 stored, the launch must find day 3 and T2.
        OnlinePrefs::setInt("DAILY_SPIN_DAY", day, true);
        OnlinePrefs::setString("DAILY_SPIN_TICKET", "T1", true);
        DailyGiftCycle::takeGift(*section);
        // drop the preferences unsaved, as a killed process would
        prefs->release();
        prefs = nullptr;
        launch();
        EXPECT_EQ(OnlinePrefs::getInt("DAILY_SPIN_DAY", -1), expectedNext[day]);
        EXPECT_EQ(OnlinePrefs::getString("DAILY_SPIN_TICKET"), "T2");
    }
}

} // namespace
