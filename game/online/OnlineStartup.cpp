/*
 * Connects the online services to each other and to the map and store code during start-up.
 * Configuration sections are registered in a fixed order before the server is asked, and static
 * hooks let the map nodes and the coins reminder reach services they do not name themselves. The
 * social manager and the progress provider are linked in both directions, and unlinking undoes
 * exactly those two links.
 */
#include "game/online/OnlineStartup.h"

#include "game/map/CartoonNode.h"
#include "game/map/ChestNode.h"
#include "game/map/GatesNode.h"
#include "game/online/AdConfig.h"
#include "game/online/ChestConfig.h"
#include "game/online/ComeBackNotificationConfig.h"
#include "game/online/DailySpinConfig.h"
#include "game/online/DailySpinFtpConfig.h"
#include "game/online/ExtraHintsConfig.h"
#include "game/online/FacebookNetworkManager.h"
#include "game/online/GatesConfig.h"
#include "game/online/HardLevelsConfig.h"
#include "game/online/Mok2ProgressNotifications.h"
#include "game/online/Mok2CloudAccessor.h"
#include "game/online/PredefinedActionsConfig.h"
#include "game/online/ProgressQuery.h"
#include "game/online/RemoteStoreConfig.h"
#include "game/online/Rewards.h"
#include "game/online/ServerConfigManager.h"
#include "game/online/SocialProgressProvider.h"
#include "game/online/UuidRequester.h"
#include "game/shell/BuildSwitches.h"
#include "game/store/StoreF2pCoinsSale.h"

namespace OnlineStartup {

namespace {

// "map_chest"
constexpr int32_t kMapChestGainReason = 4;

} // namespace

// The ads-free branch returns early and uses none of the owned sections, so only the longer list
// can contain nulls.
std::vector<ServerConfigManagerDelegate*> sectionsInOrder(const OwnedSections& owned)
{
    // the wheel stands in for the daily gift only in the ads-free edition; both store the gift ticket, and the
    // wheel storing it first would take the ads edition's first daily gift away
    if (isAdsFreeBuild())
        return {RemoteStoreConfig::instance(), DailySpinConfig::instance(), HardLevelsConfig::instance()};
    std::vector<ServerConfigManagerDelegate*> sections = {
        RemoteStoreConfig::instance(),
        owned.achievements,
        owned.missions,
        DailySpinFtpConfig::instance(),
        ChestConfig::instance(),
        AdConfig::instance(),
        PredefinedActionsConfig::instance(),
        // energy would come here: no element of its document is known, so it keeps its local rules
        owned.developerMenu,
        ExtraHintsConfig::instance(),
        GatesConfig::instance(),
        ComeBackNotificationConfig::instance(),
        HardLevelsConfig::instance(),
    };
    // Owners that were not supplied left null entries, which must go before registerSections hands
    // each pointer to the manager.
    std::erase(sections, nullptr);
    return sections;
}

void registerSections(ServerConfigManager* manager, const OwnedSections& owned)
{
    // The manager receives the sections one by one in list order, so moving a list entry changes
    // the registration order.
    for (ServerConfigManagerDelegate* section : sectionsInOrder(owned))
        manager->addDelegate(section);
    // The hooks look their section up at each call instead of copying a value now, so a
    // configuration parsed later is still picked up. They are also set in the ads-free edition,
    // where the gates, ads and chest sections are not registered.
    GatesNode::configuredMedals = [](const std::string& number, int32_t fallback) {
        return GatesConfig::instance()->getMedals(number, fallback);
    };
    CartoonNode::configuredCoins = [] { return AdConfig::instance()->getCartoonFromMapCoins(); };
    ChestNode::rollReward = [](int32_t chestSize) {
        const Rewards::Result roll = pickRandomChestItem(ChestConfig::instance()->getTable(chestSize));
        // The fields are filled by position, here and again in the grant hook below, so type,
        // count and name must keep the same order in both.
        return ChestReward{roll.type, roll.count, roll.name};
    };
    ChestNode::grantReward = [](const ChestReward& reward) {
        return grantChestItem({reward.type, reward.count, reward.name}, kMapChestGainReason);
    };
}

void registerSectionsAndFetch(const OwnedSections& owned)
{
    ServerConfigManager* manager = ServerConfigManager::instance();
    registerSections(manager, owned);
    // With the server configuration switched off, the sections and hooks are still in place and
    // only the request is left out.
    if (isServerConfigEnabled())
        manager->fetchDataFromServer();
}

// The version source and the sale hooks are set before the accessor is first asked to restore, so
// whatever the restore sets off already finds them.
void startCloud(std::function<std::string()> applicationVersion)
{
    ProgressQuery::applicationVersion = std::move(applicationVersion);
    installCoinsSale();
    Mok2CloudAccessor::instance()->restoreLostProgress();
}

void loginToSocialNetwork()
{
    FacebookNetworkManager* manager = FacebookNetworkManager::instance();
    SocialProgressProvider* provider = SocialProgressProvider::instance();
    // Both links are made before the login starts, so neither side can miss what the login
    // reports.
    provider->addDelegate(manager);
    manager->addDelegate(provider);
    manager->login(false);
}

void unlinkSocialNetwork()
{
    FacebookNetworkManager* manager = FacebookNetworkManager::instance();
    SocialProgressProvider* provider = SocialProgressProvider::instance();
    provider->removeDelegate(manager);
    manager->removeDelegate(provider);
}

void registerAndReportProgress()
{
    // The report waits for the answer to the registration; when that fails, nothing is reported by
    // this call.
    UuidRequester::instance()->request([](bool registered) {
        if (registered)
            SocialProgressProvider::instance()->reportProgressData();
    });
}

void installCoinsSale()
{
    Mok2CoinsTargetsaleNotification::coinsSaleActive = StoreF2pCoinsSale::isActive;
    Mok2CoinsTargetsaleNotification::scheduleCoinsSale = StoreF2pCoinsSale::schedule;
}

} // namespace OnlineStartup
