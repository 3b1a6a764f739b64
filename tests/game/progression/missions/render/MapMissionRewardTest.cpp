/*
 * One game event completes two missions, the map screen is entered, and taps close the reward
 * popups one after the other. What each popup shows is compared with the CoinsGained events and
 * the coin balance, so a reward paid early, twice or in another amount fails. The missions come
 * from the process-wide MissionManager, configured in SetUp() once the application has started.
 */
#include "game/map/MapSelectController.h"
#include "game/map/MissionCompletedPopup.h"
#include "game/progression/missions/MissionManager.h"
#include "game/shell/CoinsEvents.h"
#include "game/shell/CoinsWallet.h"
#include "nxkit/core/EventBus.h"
#include "tests/game/progression/missions/render/MissionRenderFixture.h"

#include <gtest/gtest.h>

#include <utility>
#include <vector>

namespace {

/// The map screen entered with completed missions: each reward is drawn once, shown, and claimed by the tap that
/// closes its popup.
class MapMissionRewardTest : public MissionRenderTest {
protected:
    void SetUp() override
    {
        MissionRenderTest::SetUp();
        start({});
        subscription = NX3::getEventBus()->subscribeVoid<Events::CoinsGained>(
            [this](const Events::CoinsGained& e) { gains.emplace_back(e.amount, e.gainReason); });
        // Gold is the only reward and, in steps of 10 from 40 to 60, can be 40, 50 or 60. The
        // amount is drawn, so the test reads it from the popup instead of fixing it.
        MissionConfig::instance().parseSection(document(
            "<c><rewards><small><gold probab=\"1\" min=\"40\" max=\"60\" multiplicity=\"10\"/></small></rewards><missions>"
            "<m id=\"1\" queue=\"1\" type=\"rope_cut\" count=\"1\" reward=\"small\"/>"
            "<m id=\"2\" queue=\"2\" type=\"rope_cut\" count=\"1\" reward=\"small\"/></missions></c>"));
        // The manager's missions are built from the configuration, so this has to follow the
        // parsing.
        MissionManager::instance()->rebuildMissions();
    }

    // Press and release at the centre of the 640 × 960 screen. The map must have been entered, as
    // `map` is null before that.
    void tap()
    {
        map->onTouchDown(NX::Touch {0, 320.0f, 480.0f});
        map->onTouchUp(NX::Touch {0, 320.0f, 480.0f});
    }

    void enterMap()
    {
        map = MapSelectController::create();
        map->initWithParent(app->getRootController());
        app->getRootController()->addChildView(map);
        app->getRootController()->activateChildView(map);
        frames(2);
    }

    MapSelectController* map = nullptr;
    NX3::Subscription subscription;
    // Amount and reason of each gain, in the order they arrived.
    std::vector<std::pair<int32_t, int32_t>> gains;
};

TEST_F(MapMissionRewardTest, EachCompletedMissionsRewardIsShownThenClaimed)
{
    // Index 1 is the mission with id 2. It is started by hand so that the single event below
    // counts for both missions, each of which needs just one cut rope.
    MissionManager::instance()->getMissions()[1]->setStart(now);
    MissionManager::instance()->onGameEvent(0, Missions::EventArgInt(1, 1));
    const int32_t before = getCoinsBalance();
    enterMap();
    ASSERT_NE(map->missionRewardPopup, nullptr);
    // Copied, because the tap closes this popup and the next one takes its place in the map's
    // field.
    const Rewards::Result first = map->missionRewardPopup->reward;
    EXPECT_EQ(first.type, Rewards::Gold);
    EXPECT_EQ(first.count % 10, 0) << "a multiple of the multiplicity";
    EXPECT_EQ(map->missionRewardPopup->missionId, 1);
    EXPECT_TRUE(gains.empty()) << "nothing before the popup closes";

    tap();
    EXPECT_EQ(gains, (std::vector<std::pair<int32_t, int32_t>>{{first.count, 9}})) << "the shown reward, once, reason 9";
    EXPECT_EQ(getCoinsBalance(), before + first.count);
    ASSERT_NE(map->missionRewardPopup, nullptr) << "the second mission's reward follows";
    EXPECT_EQ(map->missionRewardPopup->missionId, 2);
    tap();
    EXPECT_EQ(map->missionRewardPopup, nullptr);
    EXPECT_EQ(gains.size(), 2u);
    for (const auto& mission : MissionManager::instance()->getMissions())
        EXPECT_TRUE(mission->isRewarded());
}

} // namespace
