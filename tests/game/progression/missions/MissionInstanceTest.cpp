/*
 * Drives single missions through their life: created from an entry, given a start, fed events,
 * saved to and read from a preference, and finally claimed. Expected values come from tables of
 * small cases, and the count is read out of the serialized state. Time is the fixture's now, which
 * the tests move by hand. createMission reads whatever state is stored under the entry's id, so a
 * test that needs a fresh mission has to remove that state first.
 */
#include "game/shell/PurchaseHelper.h"
#include "game/progression/missions/MissionInstance.h"
#include "game/progression/missions/MissionManager.h"
#include "game/shell/CoinsEvents.h"
#include "game/shell/CoinsWallet.h"
#include "game/shell/GameRandom.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Preferences.h"
#include "tests/core/RecordingLogObserver.h"
#include "tests/game/progression/missions/MissionsTestSupport.h"

#include <gtest/gtest.h>

#include <json/writer.h>

#include <climits>
#include <memory>
#include <set>
#include <string>
#include <utility>
#include <vector>

namespace {

using Missions::levelKey;

// start and end are in seconds, and days is the number of further noons after the first, which is
// 0 for queue 1.
struct PeriodCase {
    const char* name = nullptr;
    int64_t start = 0;
    int32_t days = 0;
    int64_t end = 0;
};

// The end is the first noon strictly after the start, moved on by days. From 13:00 the first noon
// is on the next day, and 1 more gives two days and 12 hours after kDay0; from 10:00 it is the
// same day's noon, and 2 more give that same end. A start of -1 returns the clock itself, 10:00,
// and not a noon.
const PeriodCase kPeriods[] = {
    {"a second before noon ends at that noon", kDay0 + 12 * kHour - 1, 0, kDay0 + 12 * kHour},
    {"noon itself ends the next day", kDay0 + 12 * kHour, 0, kDay0 + kDaySeconds + 12 * kHour},
    {"queue 2 from 13:00 ends two noons later", kDay0 + 13 * kHour, 1, kDay0 + 2 * kDaySeconds + 12 * kHour},
    {"queue 2 from noon ends two noons later", kDay0 + 12 * kHour, 1, kDay0 + 2 * kDaySeconds + 12 * kHour},
    {"queue 3 from 10:00", kDay0 + 10 * kHour, 2, kDay0 + 2 * kDaySeconds + 12 * kHour},
    {"-1 is now, whatever the days", -1, 2, kDay0 + 10 * kHour},
    {"a start after 2038", 4102444800 + 10 * kHour, 0, 4102444800 + 12 * kHour},
};

class MissionInstanceTest : public MissionsTest {
protected:
    /// A fresh started mission of the type with its kind, its window open for two days.
    std::unique_ptr<MissionInstance> started(const std::string& attributes)
    {
        const MissionEntry fresh = entry(attributes + " queue=\"2\"");
        // Has to come before createMission, which reads the stored state. Cases without an id
        // share one key, so state left there by one could otherwise reach the next.
        Preferences::instance->removeKey(key(MissionInstance::stateKey(fresh.id)), false);
        std::unique_ptr<MissionInstance> mission = MissionManager::createMission(fresh);
        mission->setStart(now);
        return mission;
    }

    static int32_t value(const MissionInstance& mission) { return mission.serialize()["value"]["value"].asInt(); }
};

TEST_F(MissionInstanceTest, PeriodEndsAtTheNoonBoundaries)
{
    for (const PeriodCase& c : kPeriods) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(MissionInstance::periodEnd(c.start, c.days), c.end);
    }
}

/// One event: the seconds the clock moves first, the code, the id and the amount.
struct Step {
    int64_t wait;
    int32_t code;
    int64_t id;
    int32_t amount;
};

struct ProgressCase {
    const char* name = nullptr;
    const char* attributes = nullptr;
    std::vector<Step> steps;
    int32_t value = 0;
    bool completed = false;
};

// Stars with code 1 wait until a win with code 4 takes them in, and a start with code 5 drops
// those still waiting: of stars 11 and 12 and, after a new start, 13, only one counts. For packs
// and hats the value is the best single pack or level: packs 1, 1, 2, 1 give 3, and hats 2, 3, 4
// on level 5 give 3 whatever level 4 has. A timeout runs from the first event and still admits 600
// seconds; 601 begins again at 1. A win with code 12 ends a run.
const ProgressCase kProgress[] = {
    {"rope cuts add up", "type=\"rope_cut\" count=\"5\"", {{0, 0, 1, 2}, {0, 0, 1, 2}}, 4, false},
    {"another code is not counted", "type=\"rope_cut\" count=\"5\"", {{0, 19, 0, 1}}, 0, false},
    {"unique ids count once", "type=\"pop_balloon\" count=\"3\" unique=\"true\"", {{0, 19, 7, 1}, {0, 19, 7, 1}, {0, 19, 8, 1}}, 2, false},
    {"without unique the same id counts again", "type=\"pop_balloon\" count=\"3\"", {{0, 19, 7, 1}, {0, 19, 7, 1}, {0, 19, 7, 1}}, 3, true},
    {"600 s after the first event still counts", "type=\"rope_cut\" count=\"9\" timeout=\"600\"", {{0, 0, 1, 1}, {600, 0, 1, 1}}, 2, false},
    {"601 s later the attempt starts over", "type=\"rope_cut\" count=\"9\" timeout=\"600\"", {{0, 0, 1, 1}, {601, 0, 1, 1}}, 1, false},
    {"stars of a won level count", "type=\"collect_star\" count=\"9\"", {{0, 5, 1, 1}, {0, 1, 11, 1}, {0, 1, 12, 1}, {0, 4, 1, 1}}, 2, false},
    {"stars of a lost attempt are dropped at the next start", "type=\"collect_star\" count=\"9\"",
     {{0, 5, 1, 1}, {0, 1, 11, 1}, {0, 1, 12, 1}, {0, 5, 1, 1}, {0, 1, 13, 1}, {0, 4, 1, 1}}, 1, false},
    {"unique stars of a replayed level count once", "type=\"collect_star\" count=\"9\" unique=\"true\"",
     {{0, 1, 11, 1}, {0, 4, 1, 1}, {0, 5, 1, 1}, {0, 1, 11, 1}, {0, 1, 12, 1}, {0, 4, 1, 1}}, 2, false},
    {"packs 1, 1, 2, 1 reach 3", "type=\"complete_pack_no_stars\" count=\"3\"",
     {{0, 11, levelKey(1, 1), 1}, {0, 11, levelKey(1, 2), 1}, {0, 11, levelKey(2, 1), 1}, {0, 11, levelKey(1, 3), 1}}, 3, true},
    {"hats 2, 2, 3 on one level give 2", "type=\"level_in_three_hats\" count=\"3\"",
     {{0, 16, levelKey(1, 4), 2}, {0, 16, levelKey(1, 4), 2}, {0, 16, levelKey(1, 4), 3}}, 2, false},
    {"another level in three hats gives 3", "type=\"level_in_three_hats\" count=\"3\"",
     {{0, 16, levelKey(1, 4), 2}, {0, 16, levelKey(1, 5), 2}, {0, 16, levelKey(1, 5), 3}, {0, 16, levelKey(1, 5), 4}}, 3, true},
    {"hypno candies only", "type=\"eat_hypno_candy\" count=\"3\"", {{0, 18, 2, 1}, {0, 18, 1, 1}, {0, 18, 2, 1}}, 2, false},
    {"the trace of the argument only", "type=\"cut_with_trace\" argument=\"5\" count=\"9\"", {{0, 0, 5, 3}, {0, 0, 1, 4}}, 3, false},
    {"three-star wins in a row break on fewer stars", "type=\"level_3_star_in_a_row\" count=\"3\"",
     {{0, 14, levelKey(1, 1), 1}, {0, 14, levelKey(1, 2), 1}, {0, 12, levelKey(1, 3), 1}, {0, 14, levelKey(1, 4), 1}}, 1, false},
    {"coins spent add their amounts", "type=\"consume_money\" count=\"100\"", {{0, 31, 0, 60}, {0, 31, 0, 40}}, 100, true},
    {"a name in another case never counts", "type=\"Rope_Cut\" count=\"1\"", {{0, 0, 1, 5}}, 0, false},
};

TEST_F(MissionInstanceTest, ProgressPerKind)
{
    for (const ProgressCase& c : kProgress) {
        SCOPED_TRACE(c.name);
        std::unique_ptr<MissionInstance> mission = started(c.attributes);
        for (const Step& step : c.steps) {
            // The clock is not set back between cases; each mission starts at the current now, so
            // an earlier case's wait does not count against it.
            now += step.wait;
            mission->onEvent(step.code, Missions::EventArgInt(step.id, step.amount));
        }
        EXPECT_EQ(value(*mission), c.value);
        EXPECT_EQ(mission->isCompleted(), c.completed);
    }
}

TEST_F(MissionInstanceTest, EdgesOfCountingAndProgress)
{
    std::unique_ptr<MissionInstance> zero = started("id=\"1\" type=\"rope_cut\" count=\"0\"");
    EXPECT_FLOAT_EQ(zero->getProgress(), 1.0f) << "a count of 0 shows as done";
    EXPECT_FALSE(zero->isCompleted()) << "but only a counted event completes it";

    std::unique_ptr<MissionInstance> unique = started("id=\"2\" type=\"pop_balloon\" count=\"3\" unique=\"true\"");
    unique->onEvent(19, Missions::EventArgInt(7, 1));
    const int64_t first = unique->serialize()["firstAcceptStamp"].asInt64();
    now += 30;
    unique->onEvent(19, Missions::EventArgInt(7, 1));
    EXPECT_EQ(unique->serialize()["firstAcceptStamp"].asInt64(), first) << "a repeated id does not restamp";

    std::unique_ptr<MissionInstance> timed = started("id=\"3\" type=\"rope_cut\" count=\"4\" timeout=\"600\"");
    timed->onEvent(0, Missions::EventArgInt(1, 2));
    EXPECT_FLOAT_EQ(timed->getProgress(), 0.5f);
    // One second past the timeout; the query alone brings 2 of 4 back to 0.
    now += 601;
    EXPECT_FLOAT_EQ(timed->getProgress(), 0.0f) << "a progress query also drops a stale attempt";

    std::unique_ptr<MissionInstance> swim = started("id=\"4\" type=\"gubbo_swim\" count=\"2\"");
    // Amounts add up as fractions for this kind: 1.5 of 2 is 0.75, and 0.5 more reaches the goal
    // exactly.
    swim->onEvent(8, Missions::EventArgFloat(0, 1.5f));
    EXPECT_FLOAT_EQ(swim->getProgress(), 0.75f);
    swim->onEvent(8, Missions::EventArgFloat(0, 0.5f));
    EXPECT_TRUE(swim->isCompleted());
    // The whole amount is cut toward zero: -2.7 gives -2, where rounding down would give -3.
    EXPECT_EQ(Missions::EventArgFloat(0, -2.7f).getAmount(), -2);
}

TEST_F(MissionInstanceTest, ActivityWindow)
{
    // Created directly, since started() would already have opened the window.
    std::unique_ptr<MissionInstance> idle = MissionManager::createMission(entry("id=\"1\" type=\"rope_cut\" count=\"2\" queue=\"1\""));
    EXPECT_FALSE(idle->isActive()) << "a start of 0 is not started, whatever the duration";
    idle->setStart(now);
    EXPECT_TRUE(idle->isActive());
    // The entry's duration is a whole day, but the window closes at noon, two hours after the
    // 10:00 start.
    EXPECT_EQ(idle->getRemainingTime(), 2 * kHour);
    now += 2 * kHour;
    EXPECT_FALSE(idle->isActive()) << "the window's end is outside it";
    now += 1;
    EXPECT_TRUE(idle->isExpired());
}

TEST_F(MissionInstanceTest, StateRoundTripsThroughThePreference)
{
    // One kind for each shape of state: unique ids, levels grouped by pack, hats grouped by level,
    // and a fractional amount.
    const char* const kinds[] = {
        "id=\"11\" type=\"pop_balloon\" count=\"9\" unique=\"true\"",
        "id=\"12\" type=\"complete_pack_no_stars\" count=\"5\" unique=\"true\"",
        "id=\"13\" type=\"level_in_three_hats\" count=\"5\"",
        "id=\"14\" type=\"gubbo_swim\" count=\"5\"",
    };
    // a window after 2038 and an id beyond 32 bits
    now = 4102444800 + 10 * kHour;
    for (const char* attributes : kinds) {
        SCOPED_TRACE(attributes);
        std::unique_ptr<MissionInstance> mission = started(attributes);
        const int32_t code = *mission->getData().eventCodes.begin();
        if (code == 8) {
            mission->onEvent(code, Missions::EventArgFloat(0, 0.25f));
        } else {
            mission->onEvent(code, Missions::EventArgInt(levelKey(3, 7), 2));
            mission->onEvent(code, Missions::EventArgInt(levelKey(3, 9), 4));
        }
        mission->save();
        std::unique_ptr<MissionInstance> again = MissionManager::createMission(mission->getData());
        // Comparing the whole serialized state catches any stored part that does not survive, not
        // just the count.
        EXPECT_EQ(again->serialize(), mission->serialize());
        EXPECT_EQ(again->getStart(), now);
        EXPECT_TRUE(again->isActive());
    }
}

// text is the raw stored string, and logged says whether reading it has to leave a message.
struct DamagedCase {
    const char* name = nullptr;
    const char* text = nullptr;
    int64_t start = 0;
    bool completed = false;
    bool logged = false;
};

// Fields fail one by one: with an object as timestampStart the start falls back to 0, while
// completed is still read as true. Truncated text keeps the fields before the break. 1e40 lies
// above the largest float, about 3.4e38, and 1e30 lies outside int64_t. Both ends of int64_t are
// valid values, so that row expects no log.
const DamagedCase kDamaged[] = {
    {"a stamp after 2038 reads whole", R"({"timestampStart":4102444800})", 4102444800, false, false},
    {"a stamp as text", R"({"timestampStart":"4102444800"})", 0, false, true},
    {"a stamp out of range", R"({"timestampStart":1e30})", 0, false, true},
    {"a stamp as an object", R"({"timestampStart":{"a":1},"completed":1})", 0, true, true},
    {"a flag as text", R"({"completed":"yes","timestampStart":5})", 5, false, true},
    {"a value that is no object", R"({"value":5,"completed":1})", 0, true, true},
    {"a value beyond a float", R"({"value":{"value":1e40}})", 0, false, true},
    {"ids that are no text", R"({"ids":[1,2]})", 0, false, true},
    {"a state that is no object", R"([1,2,3])", 0, false, true},
    {"broken text keeps what was read", R"({"completed":1,"timestampStart":)", 0, true, true},
    {"hats that are no list", R"({"hatsAndLevels":{"level":1}})", 0, false, true},
    {"a hat entry without a level", R"({"hatsAndLevels":[{"hats":[1]}]})", 0, false, true},
    {"stamps at the ends of the range", R"({"timestampStart":9223372036854775807,"firstAcceptStamp":-9223372036854775808})",
     INT64_MAX, false, false},
};

// A damaged preference or a date after 2038 reads as defaults with a log line, never ends the program.
TEST_F(MissionInstanceTest, DamagedStatesReadAsDefaults)
{
    for (const DamagedCase& c : kDamaged) {
        SCOPED_TRACE(c.name);
        // Made anew for each case and before createMission, which reads the state, so the messages
        // it holds belong to this case.
        RecordingLogObserver log;
        Preferences::instance->setStringForKey(key(c.text), key("MISSION_21"), false);
        std::unique_ptr<MissionInstance> mission =
            MissionManager::createMission(entry("id=\"21\" type=\"level_in_three_hats\" count=\"3\" queue=\"1\" timeout=\"600\""));
        EXPECT_EQ(mission->getStart(), c.start);
        EXPECT_EQ(mission->isCompleted(), c.completed);
        EXPECT_EQ(!log.messages.empty(), c.logged);
        mission->onEvent(16, Missions::EventArgInt(levelKey(1, 1), 2));
        // the window's arithmetic saturates rather than wrap on what was read
        EXPECT_FALSE(mission->isActive());
        // The results do not matter, only that the calls return. With the last row, the clock less
        // a stamp of -9223372036854775808 would exceed int64_t in plain arithmetic.
        mission->getRemainingTime();
        mission->getProgress();
    }
}

class MissionClaimTest : public MissionInstanceTest {
protected:
    void SetUp() override
    {
        MissionInstanceTest::SetUp();
        subscription = NX3::getEventBus()->subscribeVoid<Events::CoinsGained>(
            [this](const Events::CoinsGained& e) { gains.emplace_back(e.amount, e.gainReason); });
        // small draws gold from 40 to 60 in steps of 10. medium is empty, and the lockpicks in
        // large are skipped, so both lists end up without an item.
        MissionConfig::instance().parseSection(document(
            "<c><rewards><small><gold probab=\"1\" min=\"40\" max=\"60\" multiplicity=\"10\"/></small><medium/>"
            "<large><lockpicks probab=\"5\" min=\"1\" max=\"2\"/></large></rewards></c>"));
    }

    std::unique_ptr<MissionInstance> completed(const char* reward)
    {
        // started() removes the state of id 31 first, so a claim saved by an earlier call does not
        // block the next one.
        std::unique_ptr<MissionInstance> mission =
            started(std::string("id=\"31\" type=\"rope_cut\" count=\"1\" reward=\"") + reward + "\"");
        mission->onEvent(0, Missions::EventArgInt(1, 1));
        return mission;
    }

    static int32_t balloons() { return PurchaseHelper::getAmount(PurchaseHelper::makeItemId("balloons")); }

    NX3::Subscription subscription;
    std::vector<std::pair<int32_t, int32_t>> gains;
};

TEST_F(MissionClaimTest, TheShownRewardIsTheOneGrantedOnce)
{
    std::unique_ptr<MissionInstance> mission = completed("small");
    const int32_t before = getCoinsBalance();
    // 30 lies outside the configured 40 to 60, so a payment of 30 can only come from the result
    // passed in and not from a new draw.
    const Rewards::Result shown {Rewards::Gold, 30, ""};
    const Rewards::Result paid = mission->claimReward(shown);
    EXPECT_EQ(paid.count, 30);
    EXPECT_EQ(getCoinsBalance(), before + 30);
    EXPECT_EQ(gains, (std::vector<std::pair<int32_t, int32_t>>{{30, 9}}));
    EXPECT_TRUE(mission->isRewarded());

    EXPECT_EQ(mission->claimReward(shown).type, Rewards::NoProduct) << "a second claim pays nothing";
    EXPECT_EQ(getCoinsBalance(), before + 30);
    std::unique_ptr<MissionInstance> again = MissionManager::createMission(mission->getData());
    EXPECT_TRUE(again->isRewarded()) << "the claim is saved";

    std::unique_ptr<MissionInstance> unfinished = started("id=\"32\" type=\"rope_cut\" count=\"5\"");
    EXPECT_EQ(unfinished->claimReward(shown).type, Rewards::NoProduct) << "nothing before the goal";
    EXPECT_EQ(gains.size(), 1u);
}

TEST_F(MissionClaimTest, SeededDrawsComeFromTheList)
{
    std::set<int32_t> coins;
    for (uint32_t seed = 0; seed < 40; ++seed) {
        GameRandom::seed(seed);
        coins.insert(completed("small")->claimReward().count);
    }
    // 40 seeds have to be enough for each allowed amount to turn up, and the exact set shows that
    // both bounds can be drawn and nothing between the steps.
    EXPECT_EQ(coins, (std::set<int32_t>{40, 50, 60}));

    const int32_t before = balloons();
    const Rewards::Result fallback = completed("large")->claimReward();
    EXPECT_EQ(fallback.type, Rewards::Balloons) << "a list of skipped items pays ten balloons";
    EXPECT_EQ(fallback.count, 10);
    EXPECT_EQ(balloons(), before + 10);
}

} // namespace
