#pragma once

#include "game/shell/PlayerSettings.h"
#include "nxad/AdBannerSystem.h"
#include "nxad/AdEvent.h"
#include "nxad/AdSettings.h"
#include "nxad/IAdLogic.h"
#include "nxad/InterstitialSystem.h"
#include "nxad/ProviderWithCondition.h"

#include <functional>
#include <memory>
#include <vector>

namespace NX3 {
class EventBus;
class Services;
} // namespace NX3

/// Asks `provider` only once the age gate has stored an age; before that every request
/// fails at once, so no ad of any kind is asked for.
template <typename T>
std::unique_ptr<nxad::ProviderWithCondition<T>> wrapWithCoppaCondition(std::unique_ptr<nxad::Provider<T>> provider)
{
    return std::make_unique<nxad::ProviderWithCondition<T>>(std::move(provider), [] { return hasUserAge(); });
}

/// The product's glue between the ad layer and the game: the ad logic with the product's
/// settings, the process-wide ad systems (each behind the child-safety condition) and the
/// show handlers the level controller registers before each game event. Main thread only.
namespace SharedAds {

using AdLogic = nxad::IAdLogic<nxad::AdEvent, nxad::AdAction>;

/// Builds the ad logic and wires the ad layer to the game's events, and starts the after-load gate afresh on
/// this launch's storage and bus. Once, at start-up, after the banner-management interstitial manager and the ad
/// settings are registered.
void setupAdLogic(const std::shared_ptr<NX3::Services>& services);
/// Registers the video, static and cross-promotion handlers, each running `completion`
/// once when the show it launched has ended. Replaces earlier handlers, whose shows then
/// never run their completion.
void setAdLogicHandlers(const std::function<void()>& completion);
/// Empty show handlers; preloading before each event goes on.
void clearAdLogicHandlers();
/// Null before `setupAdLogic`.
AdLogic* adLogic();
/// Drops the ad logic and the interstitial systems; the next use makes them again from the build table and the
/// services of that time. The banner system stays, held by the banner controller. For a process that starts its
/// application again (a test after another).
void reset();

/// Installs the "COPPA" targeting in the ad settings, when they are registered.
void setTargetParameters(const std::shared_ptr<NX3::Services>& services);
/// {"COPPA": "1" or "0"} from the age gate; empty before the preferences exist.
nxad::Targeting coppaTargeting();

/// The process-wide bottom-banner system: the ad server's phone or tablet banner
/// unit, drawn in the regular panel. Made on first use, like the systems below, and kept for the process.
std::shared_ptr<nxad::AdBannerSystem> regularBannerSystem();
/// The ad server's video unit.
std::shared_ptr<nxad::InterstitialSystem> videoInterstitialSystem();
/// The ad server's static interstitial unit.
std::shared_ptr<nxad::InterstitialSystem> staticInterstitialSystem();
/// Banner-management creatives for "between_levels".
std::shared_ptr<nxad::InterstitialSystem> betweenLevelsBannerInterstitialSystem();
/// Banner-management creatives for "after_load".
std::shared_ptr<nxad::InterstitialSystem> afterLoadBannerInterstitialSystem();
/// The four interstitial systems: video, static, between-levels, after-load (not owned).
std::vector<nxad::InterstitialSystem*> interstitialSystems();
/// Their own event buses, in the same order.
std::vector<NX3::EventBus*> interstitialEventBuses();

} // namespace SharedAds
