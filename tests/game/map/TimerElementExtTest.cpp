/*
 * Checks the text a map timer shows and the source of its count: its own starting seconds, or the
 * mission manager's nearest timeout when the last argument of initWith is true. The tests move
 * time through `now`, so the elapsed seconds are exact and need no waiting.
 */
#include "game/map/TimerElementExt.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/RichText.h"
#include "tests/game/map/MapPopupsFixture.h"

#include <string>

namespace {

using TimerElementExtTest = MapPopupsTest;

std::string text(ZString* s)
{
    return s->getUtf8String();
}

TEST_F(TimerElementExtTest, TwoUnitsWithTheLeadingZeroDropped)
{
    struct Case {
        const char* name;
        int64_t seconds;
        const char* expected;
    };
    // Two units are kept and the rest is cut off, not rounded: 90061 s is 1 day, 1 hour and 61 s,
    // shown as "1d 01h". Minutes are the smallest leading unit, so 9 s still shows "0m".
    const Case kCases[] = {
        {"a day and more: days and hours", 90061, "1d 01h"},
        {"ten days", 10 * 86400 + 5 * 3600, "10d 05h"},
        {"hours and minutes", 5 * 3600 + 7 * 60 + 30, "5h 07m"},
        {"under an hour: minutes and seconds", 3599, "59m 59s"},
        {"seconds only", 9, "0m 09s"},
        {"a day less a second", 86399, "23h 59m"},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(text(TimerElementExt::timeText(c.seconds)), c.expected);
    }
}

TEST_F(TimerElementExtTest, CountsItsOwnSecondsOrFollowsTheNearestMission)
{
    configureMissions(mission(1, 1) + mission(2, 2));
    ASSERT_TRUE(MissionManager::instance()->hasActiveMissions());
    ASSERT_EQ(MissionManager::instance()->getNearestTimeout(), 2 * 3600);

    TimerElementExt* own = TimerElementExt::alloc()->initWith(nullptr, FNT_SMALL_FONT, 3599, false);
    own->autorelease();
    TimerElementExt* following = TimerElementExt::alloc()->initWith(nullptr, FNT_SMALL_FONT, 5, true);
    following->autorelease();
    EXPECT_STREQ(following->className(), "TimerElementExt");
    EXPECT_EQ(text(own->formatTime()), "59m 59s");
    EXPECT_EQ(text(following->formatTime()), "2h 00m");
    EXPECT_EQ(following->secondsLeft, 2 * 3600) << "the nearest deadline becomes the count";

    // After 61 s the timer's own count is 3599 - 61 = 3538, or 58m 58s; the followed one is 7200 -
    // 61 = 7139, whose last 59 s are not shown.
    now += 61;
    own->refresh();
    following->tick(1.0f);
    EXPECT_EQ(text(own->formatTime()), "58m 58s");
    EXPECT_EQ(text(following->formatTime()), "1h 58m");
    EXPECT_NE(following->label, nullptr) << "a tick builds the label";

    configureMissions("");
    // 2147483647 s divided by 86400 gives 24855 whole days; comparing five characters leaves the
    // hours out.
    EXPECT_EQ(following->formatTime()->getUtf8String().substr(0, 5), "24855") << "no mission: the largest count, clamped";
}

} // namespace
