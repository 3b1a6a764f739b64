/*
 * Answers the ad logic's questions about whether and how often to show ads, from the player's ad
 * removal, the completed levels and the feeder's numbers. Nothing is cached here, so each answer
 * reflects the values at the time of the call.
 */
#include "game/ads/Mok2AdLogicSettings.h"

#include "game/banners/BannerSystemManager.h"
#include "game/shell/GameProgress.h"
#include "game/shell/PlayerSettings.h"

namespace {

// With a fallback of 3, -1 becomes 3 while 0 stays 0, so zero remains a usable feeder value.
int32_t orDefault(int32_t feederValue, int32_t fallback)
{
    return feederValue == -1 ? fallback : feederValue;
}

BannerSystemManager& feeder()
{
    return *BannerSystemManager::instance();
}

} // namespace

bool Mok2CommonAdLogicSettings::externalAdsEnabled()
{
    return !isAdDisabled();
}

bool Mok2CommonAdLogicSettings::crossPromoAdsEnabled()
{
    return !isAdDisabled();
}

bool Mok2CommonAdLogicSettings::enoughLevelsForExternalAds()
{
    return getCompletedLevelsCount() >= orDefault(feeder().getInterstitialsFirstTime(), 3);
}

bool Mok2CommonAdLogicSettings::enoughLevelsForCrossPromo()
{
    return getCompletedLevelsCount() >= orDefault(feeder().getShowCrossPromoAfter(), 3);
}

int32_t Mok2RhythmicAdLogicSettings::videoFrequency()
{
    return orDefault(feeder().getVideoFrequency(), 3);
}

int32_t Mok2RhythmicAdLogicSettings::staticFrequency()
{
    return orDefault(feeder().getInterstitialFrequency(), 3);
}

int32_t Mok2RhythmicAdLogicSettings::crossPromoFrequency()
{
    return orDefault(feeder().getShowCrossPromoInterval(), 10);
}
