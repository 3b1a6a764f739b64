#pragma once

#include "game/shell/PlayerSettings.h"
#include "nxad/AdBannerSystem.h"
#include "nxad/InterstitialSystem.h"
#include "nxad/ProviderWithCondition.h"

#include <memory>

/// Asks `provider` only once the age gate has stored an age; before that every request
/// fails at once, so no ad of any kind is asked for.
template <typename T>
std::unique_ptr<nxad::ProviderWithCondition<T>> wrapWithCoppaCondition(std::unique_ptr<nxad::Provider<T>> provider)
{
    return std::make_unique<nxad::ProviderWithCondition<T>>(std::move(provider), [] { return hasUserAge(); });
}

namespace SharedAds {

/// The process-wide system of the bottom banner: the ad server's phone or tablet banner
/// unit, drawn in the regular panel, behind the child-safety condition. Made on first use.
std::shared_ptr<nxad::AdBannerSystem> regularBannerSystem();

/// The rewarded-video system. A stand-in until the video ads land: its loads are never answered, so it is never
/// ready. Made on first use.
std::shared_ptr<nxad::InterstitialSystem> videoInterstitialSystem();

} // namespace SharedAds
