/*
 * Decides whether a banner-management interstitial may follow a load, launches it and records the
 * launch. The session limit and the time limit are computed from two stored values, the session
 * number and the time of the last launch, which are written together once a show has started.
 * Separately, an event bus subscription notes the first non-rewarded ad watched; restart() renews
 * it along with the storage.
 */
#include "game/ads/InterstitialAdLogic.h"

#include "game/ads/SharedAds.h"
#include "game/shell/PlayerSettings.h"
#include "nxad/AdsEvents.h"
#include "nxad/InterstitialLauncher.h"
#include "nxkit/app/SessionHelper.h"
#include "nxkit/bms/GameParameter.h"
#include "nxkit/bms/IConfiguration.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/IKeyValueStorage.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/Services.h"
#include "nxkit/platform/ios/ZNativeClock.h"
#include "nxkit/platform/ios/ZNativeNetwork.h"

#include <algorithm>
#include <cstdint>
#include <string>

namespace {

const std::string kLastSessionShown = "PREFS_AFTER_LOAD_INTERSTITIAL_LAST_SESSION_SHOWN";
const std::string kLastTimeShown = "PREFS_AFTER_LOAD_INTERSTITIAL_LAST_TIME_SHOWN";
// Ads of type 3 do not set `interstitialWatched`, since the subscription in restart() accepts
// types 1 and 2.
constexpr int32_t kBannerInterstitialType = 3;
constexpr int32_t kAfterLoadReason = 8;

std::shared_ptr<NX3::Bms::IConfiguration> configuration()
{
    return NX3::Services::instance()->get<NX3::Bms::IConfiguration>();
}

void debug(const std::string& message)
{
    NX3::log(NX3::LogLevel::Debug, "", message);
}

} // namespace

InterstitialAdLogic& InterstitialAdLogic::instance()
{
    static InterstitialAdLogic logic(ZNative::getCurrentTimeSeconds);
    return logic;
}

InterstitialAdLogic::InterstitialAdLogic(std::function<int64_t()> now)
    : now(std::move(now))
{
    restart();
}

void InterstitialAdLogic::restart()
{
    storage = NX3::Services::instance()->get<NX3::IKeyValueStorage>();
    interstitialWatched = false;
    // The old subscription goes before a new one is made, so repeated restarts leave one handler
    // at most.
    watchedSubscription.unsubscribe();
    if (const std::shared_ptr<NX3::EventBus> bus = NX3::getEventBus()) {
        watchedSubscription = bus->subscribeVoid<Events::AdsAdWatched>([this](const Events::AdsAdWatched& watched) {
            if ((watched.type == 1 || watched.type == 2) && !watched.rewarded) {
                interstitialWatched = true;
                // One watched ad settles the flag, which then stays true until the next restart().
                watchedSubscription.unsubscribe();
            }
        });
    }
}

int64_t InterstitialAdLogic::sessionsLeft() const
{
    // The first session is refused before storage is read, so no record is needed for it.
    if (NX::iOSSessionHelper::isFirstSession())
        return 1;
    const int64_t last = storage ? storage->getInt64(kLastSessionShown, 0) : 0;
    if (last == 0)
        return 0;
    const int32_t session = NX::iOSSessionHelper::getSessionNumber();
    // only a session up to this one was ever stored; anything else would also overflow below
    if (last < 0 || last > session) {
        NX3::log(NX3::LogLevel::Warning, NX3::LogTags::Ads, "Stored %1 = %2 is not a past session; read as none",
            kLastSessionShown, last);
        return 0;
    }
    const auto config = configuration();
    const int64_t every =
        config ? NX3::Bms::bmsGameParameterInt(*config, NX3::Bms::GameParameter::InterstitialsSessions, 1) : 1;
    // With the last show in session 5 and a parameter of 3, session 6 gives 5 + 3 - 6 = 2 and
    // session 8 gives 0. The default of 1 bars a second show in the same session.
    return std::max<int64_t>(0, last + every - session);
}

int64_t InterstitialAdLogic::timeGap() const
{
    // held where the sum cannot overflow; a time the clock has not reached yet still counts
    const int64_t last = std::clamp<int64_t>(storage ? storage->getInt64(kLastTimeShown, 0) : 0, 0,
        INT64_MAX - kMinimumSeconds);
    // Not positive once the wait is over: last 1000 and now 1050 give 70, now 1200 gives -80. A
    // missing record counts as time 0, long past on a wall clock.
    return last + kMinimumSeconds - now();
}

int64_t InterstitialAdLogic::secondsLeft() const
{
    return std::max<int64_t>(0, timeGap());
}

bool InterstitialAdLogic::tryShowAfterLoadInterstitial(int32_t location)
{
    if (isAdDisabled())
        return false;
    if (!ZNative::isInternetReachable()) {
        const auto config = configuration();
        // Being offline is no obstacle by itself: without a configuration the request goes on, and
        // the parameter defaults to true.
        if (config && !NX3::Bms::bmsGameParameterBool(*config, NX3::Bms::GameParameter::ShowOfflineCrossPromo, true)) {
            debug("We are offline and BMS doesn't allow us to show cross-promo while offline.");
            return false;
        }
    }
    if (sessionsLeft() >= 1) {
        debug("Not enough sessions have passed to show after-load interstitial.");
        return false;
    }
    if (timeGap() >= 1) {
        debug("Not enough time has passed to show after-load interstitial.");
        return false;
    }
    const std::shared_ptr<nxad::InterstitialSystem> system = SharedAds::afterLoadBannerInterstitialSystem();
    if (!system->isReady())
        return false;
    Events::AdsContext context;
    context.type = kBannerInterstitialType;
    context.location = location;
    context.reason = kAfterLoadReason;
    nxad::InterstitialLauncher launcher(system.get());
    launcher.setPayload(NX3::Any(context));
    // no callbacks to keep: the handle goes at once
    NX3::Subscription launched = launcher.show();
    launched.unsubscribe();
    // Reached after a launch alone, so a refused request uses up neither limit.
    if (storage) {
        storage->setInt64(kLastSessionShown, NX::iOSSessionHelper::getSessionNumber());
        storage->setInt64(kLastTimeShown, now());
    }
    return true;
}
