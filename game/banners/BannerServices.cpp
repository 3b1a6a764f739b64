/*
 * Puts the banner and playable implementations into the service container under their interfaces,
 * so users such as BannerSystemManager fetch them by interface type. Each implementation is handed
 * the same container.
 */
#include "game/banners/BannerServices.h"

#include "nxkit/bms/DefaultCache.h"
#include "nxkit/bms/DefaultConfiguration.h"
#include "nxkit/bms/HalvoInterstitialManager.h"
#include "nxkit/core/Services.h"
#include "nxkit/playcanvas/IosPlaycanvasManager.h"

namespace {

constexpr int32_t kCachePeriodSeconds = 120;

}

// The interface named in each set call is the lookup key; registering under the concrete class
// would hide the service from code asking for the interface. Both addresses are turned into Url
// objects here, once, at registration.
void registerBannerManagement(const std::shared_ptr<NX3::Services>& services, const std::string& packsUrl,
    const std::string& imagesUrl)
{
    services->set<NX3::Bms::IConfiguration>(std::make_shared<NX3::Bms::DefaultConfiguration>(services));
    services->set<NX3::Bms::ICache>(std::make_shared<NX3::Bms::DefaultCache>(
        services, NX3::Url(packsUrl), NX3::Url(imagesUrl), kCachePeriodSeconds));
    services->set<NX3::Bms::IInterstitialManager>(std::make_shared<NX3::Bms::HalvoInterstitialManager>(services));
}

void registerPlayables(const std::shared_ptr<NX3::Services>& services)
{
    services->set<NX3::PlayCanvas::IPlaycanvasManager>(std::make_shared<NX3::PlayCanvas::IosPlaycanvasManager>(services));
}
