#include "game/map/CartoonNode.h"
#include "game/map/ChestNode.h"
#include "game/map/GatesNode.h"
#include "game/online/AdConfig.h"
#include "game/online/ChestConfig.h"
#include "game/online/ComeBackNotificationConfig.h"
#include "game/online/DailySpinConfig.h"
#include "game/online/DailySpinFtpConfig.h"
#include "game/online/ExtraHintsConfig.h"
#include "game/online/GatesConfig.h"
#include "game/online/HardLevelsConfig.h"
#include "game/online/PredefinedActionsConfig.h"
#include "game/online/RemoteStoreConfig.h"
#include "game/online/OnlineStartup.h"
#include "game/online/ServerConfigManager.h"

#include "OnlineTestSupport.h"

#include <gtest/gtest.h>

namespace {

using OnlineStartupTest = OnlineTest;

std::string configReply(const std::string& parameters)
{
    return "<response><parameters>" + parameters + "</parameters></response>";
}

// The map's nodes live below the server configuration: the start-up hands them the sections' answers.
TEST_F(OnlineStartupTest, TheMapNodesReadTheirSectionsThroughTheStartUpsHooks)
{
    GatesNode::configuredMedals = nullptr;
    CartoonNode::configuredCoins = [] { return CartoonNode::kDefaultCoins; };
    ChestNode::rollReward = nullptr;
    ChestNode::grantReward = nullptr;
    OnlineStartup::registerSections(ServerConfigManager::instance());
    ASSERT_TRUE(GatesNode::configuredMedals);
    ASSERT_TRUE(ChestNode::rollReward);
    ASSERT_TRUE(ChestNode::grantReward);

    GatesConfig::instance()->parse(document(configReply(R"(<gates_config><gates><gate id="7" medals="12"/></gates></gates_config>)")));
    EXPECT_EQ(GatesNode::configuredMedals("7", 3), 12);
    EXPECT_EQ(GatesNode::configuredMedals("8", 3), 3) << "a gate the server does not name keeps the map's";
    GatesConfig::instance()->parse(nullptr);

    AdConfig::instance()->parse(document(configReply(R"(<ad_config><recovery><cartoon_from_map money="25"/></recovery></ad_config>)")));
    EXPECT_EQ(CartoonNode::configuredCoins(), 25);
    AdConfig::instance()->parse(document(configReply(R"(<ad_config><recovery><cartoon_from_map money="0"/></recovery></ad_config>)")));
    EXPECT_EQ(CartoonNode::configuredCoins(), 0) << "a cartoon may give nothing";
}

// Both the daily gift and the wheel store the gift ticket: in this edition the wheel must not take the first gift away.
TEST_F(OnlineStartupTest, TheAdsEditionLeavesTheWheelsSectionOut)
{
    ServerConfigManager* client = (new ServerConfigManager())->init();
    OnlineStartup::registerSections(client);
    EXPECT_FALSE(client->hasDelegate(DailySpinConfig::instance()));
    client->release();
}

// Sections applied in one order can read what an earlier one stored (the gift ticket): the list keeps the product's
// order, with the sections of the layers above in their places and any of them missing left out.
TEST_F(OnlineStartupTest, TheSectionsComeInTheProductsOrderWithTheUpperLayersInTheirPlaces)
{
    struct Named : ServerConfigManagerDelegate {
        void parse(XMLNode*) override {}
    };
    Named achievements, missions, developerMenu;
    using Sections = std::vector<ServerConfigManagerDelegate*>;
    const Sections own = {RemoteStoreConfig::instance(), DailySpinFtpConfig::instance(), ChestConfig::instance(),
                          AdConfig::instance(), PredefinedActionsConfig::instance()};
    const Sections after = {ExtraHintsConfig::instance(), GatesConfig::instance(),
                            ComeBackNotificationConfig::instance(), HardLevelsConfig::instance()};
    EXPECT_EQ(OnlineStartup::sectionsInOrder({&achievements, &missions, &developerMenu}),
              (Sections{own[0], &achievements, &missions, own[1], own[2], own[3], own[4], &developerMenu, after[0],
                        after[1], after[2], after[3]}));
    EXPECT_EQ(OnlineStartup::sectionsInOrder({nullptr, &missions, nullptr}),
              (Sections{own[0], &missions, own[1], own[2], own[3], own[4], after[0], after[1], after[2], after[3]}))
        << "a missing owner leaves no hole";

    ServerConfigManager* client = (new ServerConfigManager())->init();
    OnlineStartup::registerSections(client, {&achievements, &missions, &developerMenu});
    for (ServerConfigManagerDelegate* section : OnlineStartup::sectionsInOrder({&achievements, &missions, &developerMenu}))
        EXPECT_TRUE(client->hasDelegate(section));
    client->release();
}

} // namespace
