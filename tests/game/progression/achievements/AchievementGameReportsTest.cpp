/*
 * Posts one game event that both an achievement and a mission count, and checks that the
 * achievement has counted by the time the mission reports its completion. A listener on the
 * mission manager reads the achievement's pending count inside the completion call, which makes
 * the order visible.
 */
#include "game/progression/achievements/AchievementGameReports.h"
#include "game/progression/achievements/Mok2AchievementDefinitions.h"
#include "game/progression/missions/MissionManager.h"
#include "game/shell/GameReports.h"
#include "nxkit/core/EventBus.h"
#include "tests/game/progression/missions/MissionsTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>

namespace {

/// What the achievement showed at the moment its mission completed.
struct CompletionWitness : MissionManagerDelegate {
    std::function<int32_t()> read;
    // Stays at -1 when no mission completes, so the comparison fails in that case too.
    int32_t seen = -1;
    void missionCompleted(MissionInstance*) override { seen = read(); }
};

using AchievementGameReportsTest = MissionsTest;

// A report both count reached the achievement first when the world made the two calls itself;
// the subscribers keep that order.
TEST_F(AchievementGameReportsTest, AReportBothCountReachesTheAchievementBeforeTheMission)
{
    struct Row {
        const char* missionId = nullptr;
        const char* missionType = nullptr;
        Mok2CountAchievement* (*achievement)() = nullptr;
        std::function<void(NX3::EventBus&)> post;
    };
    // Each row pairs a mission type with the achievement that the same event feeds.
    const Row rows[] = {
        {"1", "pop_balloon", acBaloons100, [](NX3::EventBus& bus) { bus.post(Events::Game::BalloonPopped{7, true}); }},
        {"2", "feed_in_air", acAir10, [](NX3::EventBus& bus) { bus.post(Events::Game::CandyEatenInAir{}); }},
    };
    AchievementGameReports::install();
    for (const Row& row : rows) {
        SCOPED_TRACE(row.missionType);
        // A count of 1 lets a single event complete the mission.
        MissionConfig::instance().parseSection(document(std::string("<c><missions><m id=\"") + row.missionId
                                                        + "\" queue=\"1\" type=\"" + row.missionType
                                                        + "\" count=\"1\"/></missions></c>"));
        MissionManager* missions = MissionManager::instance();
        missions->onMissionsConfigUpdated();
        ASSERT_TRUE(missions->hasActiveMissions());
        CompletionWitness witness;
        witness.read = [&] { return row.achievement()->getPending(); };
        missions->addListener(&witness);
        // Read just before the event, since the achievement need not start at zero.
        const int32_t before = row.achievement()->getPending();

        row.post(*NX3::getEventBus());

        // The witness lives on the stack of this round and must be off the list before it goes.
        missions->removeListener(&witness);
        EXPECT_EQ(witness.seen, before + 1) << "the mission completed after the achievement counted";
        EXPECT_EQ(row.achievement()->getPending(), before + 1);
    }
}

} // namespace
