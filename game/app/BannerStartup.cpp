/*
 * Sets up the banner feeder, asks it for configurations and keeps the sponsorship images current.
 * start attaches the listener and registers the systems before any configuration is loaded, and
 * resume only asks again. Pack events merely set needsUpdate; the per-frame update does the work
 * they call for.
 */
#include "game/app/BannerStartup.h"

#include "game/ads/SharedAds.h"
#include "game/banners/BannerSystemManager.h"
#include "game/banners/DailyBannerSystem.h"
#include "game/banners/IronfrayBannerSystem.h"
#include "game/banners/MoreGamesBannerSystem.h"
#include "game/banners/SponsorshipManager.h"
#include "game/banners/SponsorshipSystem.h"
#include "game/economy/RoyalBundle.h"
#include "game/shell/BuildSwitches.h"
#include "game/shell/BuildTable.h"
#include "nxkit/core/ZString.h"

namespace {

constexpr int32_t kMoreGamesType = 2;
constexpr int32_t kMainMenuPlace = 0;
constexpr int32_t kMapMoreGamesPlace = 4;

/// Hears the feeder's cycles and the sponsorship's pack events.
class FeederListener : public BannerSystemManager::Delegate, public SponsorshipSystem::Delegate {
public:
    void onBannerSystemsUpdated() override { SponsorshipManager::instance()->initialize(); }
    void onSponsorshipPackReady() override { SponsorshipManager::instance()->needsUpdate = true; }
    void onSponsorshipPackRemoved() override { SponsorshipManager::instance()->needsUpdate = true; }
};

FeederListener& listener()
{
    // One static listener serves as delegate of both the feeder and the sponsorship system, so
    // their raw pointers to it stay valid.
    static FeederListener instance;
    return instance;
}

ZString* feederAppName()
{
    return ZString::createWithCString(getFeederAppName() ? getFeederAppName() : "");
}

} // namespace

namespace BannerStartup {

void start()
{
    BannerSystemManager* feeder = BannerSystemManager::instance();
    feeder->delegate = &listener();
    DailyBannerSystem::instance();
    // the pack selection's more-games page lists the main menu's more-games banners, the map's letter its own
    for (int32_t place : {kMainMenuPlace, kMapMoreGamesPlace}) {
        auto* moreGames = new MoreGamesBannerSystem();
        moreGames->initWithId(kMoreGamesType, place);
        feeder->registerBannerSystem(moreGames);
        // Gives back the reference from new. This comes after registering, since from here on the
        // feeder's own reference has to keep the system alive.
        moreGames->release();
    }
    feeder->registerBannerSystem(IronfrayBannerSystem::instance());
    // A player who owns an available royal bundle gets no sponsorship system; both conditions must
    // hold to skip it.
    if (!(isRoyalBundleAvailable() && isRoyalBundleBought())) {
        auto* sponsorship = (new SponsorshipSystem())->initWithLocation(5);
        sponsorship->delegate = &listener();
        feeder->registerBannerSystem(sponsorship);
        sponsorship->release();
    }
    // The held configuration is applied before a new one is requested, so the older data cannot
    // overwrite the answer.
    feeder->loadCachedConfiguration(ZString::createWithCString(buildTable[BT_STORE_NAME] ? buildTable[BT_STORE_NAME] : ""));
    feeder->requestConfiguration(feederAppName());
    if (SharedAds::adLogic()) {
        for (nxad::InterstitialSystem* system : SharedAds::interstitialSystems())
            system->preload();
    }
}

void resume()
{
    BannerSystemManager::instance()->requestConfiguration(feederAppName());
}

void update()
{
    SponsorshipManager* sponsorship = SponsorshipManager::instance();
    if (sponsorship->needsUpdate)
        sponsorship->updateImageExistence();
}

} // namespace BannerStartup
