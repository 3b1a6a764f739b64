/*
 * Pops a balloon by touch and by cutting its rope, then checks the mission tally and the
 * achievement right after the call. Each row loads its own level, since the balloon from the row
 * before is already popped.
 */
#include "LevelPlay.h"
#include "game/elements/Balloon.h"
#include "game/progression/achievements/Mok2AchievementDefinitions.h"
#include "tests/game/progression/missions/MissionTally.h"

#include <gtest/gtest.h>

#include <functional>

namespace {

using GameReportsTest = LevelPlayTest;

// The world reports on the bus; the missions and the achievements count before the call returns,
// so nothing waits for another frame.
TEST_F(GameReportsTest, APoppedBalloonMovesTheMissionAndTheAchievementAtOnce)
{
    struct Row {
        const char* name = nullptr;
        std::function<void(Balloon*)> pop;
        int32_t achievementGain = 0;
    };
    const Row rows[] = {
        {"a touch", [](Balloon* b) {
             NX::Touch t;
             t.x = b->x;
             t.y = b->y;
             b->onTouchDown(t);
         },
         1},
        {"its rope cut", [](Balloon* b) { b->detachRope(nullptr); }, 0},
    };
    MissionTally tally({"pop_balloon"});
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        load(R"(<map><layer name="Objects"><balloon id="b" x="160" y="225"/></layer></map>)");
        step(1);
        auto* balloon = static_cast<Balloon*>(scene->getList(GameScene::BALLOONS)->objectAtIndex(0));
        // The tally is shared by both rows, so the readings before the pop are taken off the ones
        // after it. Each pop must add exactly 1 to the mission, but only the touch moves the
        // achievement.
        const int32_t pending = acBaloons100()->getPending();
        const int64_t pops = tally.count(0);
        row.pop(balloon);
        ASSERT_FALSE(balloon->isAlive());
        EXPECT_EQ(tally.count(0) - pops, 1);
        EXPECT_EQ(acBaloons100()->getPending() - pending, row.achievementGain);
    }
}

} // namespace
