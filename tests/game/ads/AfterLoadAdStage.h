#pragma once

// A banner-management stand-in holding an after-load creative, online, in the fifth session of an adult player:
// the after-load gate opens. The shows the ad logic reports are kept as they are heard.

#include "game/ads/InterstitialAdLogic.h"
#include "game/ads/SharedAds.h"
#include "nxad/AdsEvents.h"
#include "game/shell/PlayerSettings.h"
#include "game/shell/PreferenceKeys.h"
#include "nxkit/app/SessionHelper.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/Services.h"
#include "nxkit/platform/host/NetworkReachability.h"
#include "tests/game/ads/AdFakes.h"

#include <memory>
#include <vector>

struct AfterLoadAdStage {
    /// The stand-ins in the services, and the ad logic set up anew to hear the systems made over them.
    void open()
    {
        const std::shared_ptr<NX3::Services> services = NX3::Services::instance();
        services->set<NX3::Bms::IInterstitialManager>(manager);
        services->set<NX3::Bms::IConfiguration>(configuration);
        NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::Reachable);
        setUserAge(30);
        Preferences::instance->setBooleanForKey(false, PREFS_IS_FIRST_LAUNCH, false);
        manager->banners[NX3::Bms::InterstitialLocation::AfterLoad] =
            adfakes::banner("al", NX3::Bms::BannerData::Kind::CrossPromo, "lk:map");
        watched = NX3::getEventBus()->subscribeVoid<Events::AdsAdWatched>(
            [this](const Events::AdsAdWatched& event) { shows.push_back(event); });
        SharedAds::setupAdLogic(services);
        // the after-load logic reads this storage, as at a launch: an earlier test's show is not this one's
        InterstitialAdLogic::instance().restart();
        while (NX::iOSSessionHelper::getSessionNumber() < 5)
            sessions.startSession();
        SharedAds::afterLoadBannerInterstitialSystem()->preload();
    }

    void close()
    {
        watched.unsubscribe();
        NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::None);
        const std::shared_ptr<NX3::Services> services = NX3::Services::instance();
        services->set<NX3::Bms::IInterstitialManager>(nullptr);
        services->set<NX3::Bms::IConfiguration>(nullptr);
    }

    std::shared_ptr<adfakes::FakeManager> manager = std::make_shared<adfakes::FakeManager>();
    std::shared_ptr<adfakes::FakeConfiguration> configuration = std::make_shared<adfakes::FakeConfiguration>();
    NX::iOSSessionHelper sessions {[] { return 100000.0; }};
    NX3::Subscription watched;
    std::vector<Events::AdsAdWatched> shows;
};
