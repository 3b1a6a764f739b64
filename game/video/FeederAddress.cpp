/*
 * Passes on the banner manager's feeder address, sparing callers the banner header.
 */
#include "game/video/FeederAddress.h"

#include "game/banners/BannerSystemManager.h"

std::string videoFeederBase()
{
    return BannerSystemManager::feederAddress();
}
