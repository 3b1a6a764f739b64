#include "game/map/ProcessingQueue.h"
#include "game/map/popups/MissionCompletedPopup.h"
#include "game/map/screen/MapSelectController.h"
#include "game/online/Mok2CloudAccessor.h"
#include "game/progression/missions/MissionClock.h"
#include "game/progression/missions/MissionConfig.h"
#include "game/progression/missions/MissionManager.h"
#include "game/shell/CoinsEvents.h"
#include "game/shell/CoinsWallet.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZNumber.h"
#include "nxkit/platform/host/CloudKeyValueStore.h"
#include "nxkit/platform/ios/CloudStorage.h"
#include "nxkit/core/XMLDocument.h"
#include "nxkit/core/XMLNode.h"
#include "nxkit/core/ZData.h"
#include "tests/core/StoreTestFolder.h"
#include "tests/game/map/screen/MapScreenFixture.h"

#include <gtest/gtest.h>

#include <string>
#include <utility>
#include <vector>

namespace {

/// 4 October 2024, 10:00 UTC.
constexpr int64_t kNow = 1728000000 + 10 * 3600;

XMLNode* document(const std::string& text)
{
    auto* parsed = new XMLDocument();
    parsed->init();
    parsed->autorelease();
    parsed->parseData(ZData::createWithBytes(text.data(), static_cast<int32_t>(text.size())));
    return parsed->root;
}

/// The map screen entered with completed missions: each reward is drawn once, shown, and claimed by the tap that
/// closes its popup with OK.
class MapMissionRewardTest : public MapScreenTest {
protected:
    void SetUp() override
    {
        MapScreenTest::SetUp();
        Missions::setClock([] { return kNow; });
        subscription = NX3::getEventBus()->subscribeVoid<Events::CoinsGained>(
            [this](const Events::CoinsGained& e) { gains.emplace_back(e.amount, e.gainReason); });
        MissionConfig::instance().parseSection(document(
            "<c><rewards><small><gold probab=\"1\" min=\"40\" max=\"60\" multiplicity=\"10\"/></small></rewards><missions>"
            "<m id=\"1\" queue=\"1\" type=\"rope_cut\" count=\"1\" reward=\"small\"/>"
            "<m id=\"2\" queue=\"2\" type=\"rope_cut\" count=\"1\" reward=\"small\"/></missions></c>"));
        MissionManager::instance()->rebuildMissions();
    }

    void TearDown() override
    {
        if (map)
            map->release();
        Missions::setClock(nullptr);
        MissionConfig::instance().parseSection(document("<c><rewards/><missions/></c>"));
        MissionManager::instance()->rebuildMissions();
        MapScreenTest::TearDown();
    }

    /// The shown popup's OK once it has appeared, then frames until it has gone.
    void pressOk()
    {
        run(map, 1.5f);
        map->getMissionRewardPopup()->onButtonPressed(Popup::kCloseButtonId);
        run(map, 2.0f);
    }

    /// The screen built and entered as the root builds it.
    void enterMap()
    {
        map = enterNewMap();
    }


    MapSelectController* map = nullptr;
    NX3::Subscription subscription;
    std::vector<std::pair<int32_t, int32_t>> gains;
};

TEST_F(MapMissionRewardTest, EachCompletedMissionsRewardIsShownThenClaimed)
{
    MissionManager::instance()->getMissions()[1]->setStart(kNow);
    MissionManager::instance()->onGameEvent(0, Missions::EventArgInt(1, 1));
    const int32_t before = getCoinsBalance();
    enterMap();
    MissionCompletedPopup* popup = map->getMissionRewardPopup();
    ASSERT_NE(popup, nullptr);
    const Rewards::Result first = popup->reward;
    EXPECT_EQ(first.type, Rewards::Gold);
    EXPECT_EQ(first.count % 10, 0) << "a multiple of the multiplicity";
    EXPECT_EQ(popup->missionId, 1);
    EXPECT_FALSE(map->isMapIdle()) << "the popup holds the map";
    EXPECT_TRUE(gains.empty()) << "nothing before the popup closes";

    EXPECT_TRUE(gains.empty()) << "nothing while it shows";
    pressOk();
    EXPECT_EQ(gains, (std::vector<std::pair<int32_t, int32_t>>{{first.count, 9}})) << "the shown reward, once, reason 9";
    EXPECT_EQ(getCoinsBalance(), before + first.count);
    ASSERT_NE(map->getMissionRewardPopup(), nullptr) << "the second mission's reward follows";
    EXPECT_EQ(map->getMissionRewardPopup()->missionId, 2);
    pressOk();
    EXPECT_EQ(map->getMissionRewardPopup(), nullptr);
    EXPECT_EQ(gains.size(), 2u);
    for (const auto& mission : MissionManager::instance()->getMissions())
        EXPECT_TRUE(mission->isRewarded());
}

// The reward belongs to the entry: it shows before the queue plays the map's openings, which go on under it; the
// queue's end opens nothing over it, not even the cloud restore question, which waits for a later rest.
TEST_F(MapMissionRewardTest, TheRewardShowsOnEntryBeforeTheOpeningsAndHoldsTheirRest)
{
    MissionManager::instance()->onGameEvent(0, Missions::EventArgInt(1, 1));
    // another device saved progress this one lacks, and the store told of it
    CloudStorage::setStore(std::make_shared<NX3::Host::CloudKeyValueStore>(
        (freshTestFolder() / "cloud-kvs.nxps").string(), "device-B"));
    ZDictionary* elsewhere = ZDictionary::create();
    elsewhere->setObjectForKey(ZNumber::numberWithInt(0x62), ZString::createWithUtf8("PREFS_LEVEL_STATUS__0_5"));
    CloudStorage::writeProgress(elsewhere);
    Preferences::instance->setBooleanForKey(true, ZString::createWithUtf8("PREFS_CLOUD_STORAGE_ON"), false);
    Preferences::instance->setBooleanForKey(true, ZString::createWithUtf8("PREFS_CLOUD_NOTIFICATION"), false);
    int questions = 0;
    Mok2CloudAccessor::showRestorePopup = [&questions](PopupDelegate*) { ++questions; };
    // an opening that takes its time: the queue stays busy until the test lets it end
    struct SlowOpening : ProcessingQueueElement {
        void process(ProcessingQueue*) override { ++started; }
        int started = 0;
    } opening;
    ProcessingQueue::instance()->add(&opening);
    enterMap();
    EXPECT_NE(map->getMissionRewardPopup(), nullptr) << "shown on entry";
    EXPECT_EQ(opening.started, 1) << "the openings play under it";
    EXPECT_TRUE(ProcessingQueue::instance()->isRunning());
    ProcessingQueue::instance()->finish(&opening);
    EXPECT_FALSE(ProcessingQueue::instance()->isRunning());
    EXPECT_EQ(questions, 0) << "nothing opens over the reward at the rest";
    EXPECT_NE(map->getMissionRewardPopup(), nullptr);
    ProcessingQueue::instance()->forget(&opening);
    Mok2CloudAccessor::showRestorePopup = nullptr;
    CloudStorage::setStore(nullptr);
}

} // namespace

namespace {

// A switch that asks for the missions ("openMissions") opens their list over the map while some are active; a 0 or
// no parameter, or no active mission, opens nothing.
TEST_F(MapMissionRewardTest, TheSwitchCanAskForTheMissionsList)
{
    struct Case {
        const char* value;
        bool activeMissions;
        bool opens;
    };
    const Case cases[] = {{"1", true, true}, {"0", true, false}, {nullptr, true, false}, {"1", false, false}};
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << (c.value ? c.value : "absent") << (c.activeMissions ? "" : ", none active"));
        if (!c.activeMissions) {
            MissionConfig::instance().parseSection(document("<c><rewards/><missions/></c>"));
            MissionManager::instance()->rebuildMissions();
        }
        ASSERT_EQ(MissionManager::instance()->hasActiveMissions(), c.activeMissions);
        enterMap();
        ZDictionary* parameters = ZDictionary::create();
        if (c.value)
            parameters->setObjectForKey(ZString::createWithUtf8(c.value), ZString::createWithUtf8("openMissions"));
        map->openFromSwitchParameters(parameters);
        EXPECT_EQ(map->getChildWithName(ZString::createWithUtf8(MapSelectController::kMissionsPopupName)) != nullptr,
                  c.opens);
        map->release();
        map = nullptr;
    }
}

} // namespace
