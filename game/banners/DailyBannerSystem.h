#pragma once

#include "game/banners/BaseBannerSystem.h"

#include <string>

/// The daily-gift banner (type 3, main menu) whose pack dresses the daily-gift view: the
/// heaviest banner of each configuration, its pack fetched into "bannerpack_<id>". Packs
/// of earlier configurations are deleted at the next start; the feeder hears at every
/// start which daily banner the player last saw.
class DailyBannerSystem : public BaseBannerSystem {
public:
    /// Created, started and registered with the feeder client on first use.
    static DailyBannerSystem* instance();

    const char* className() const override { return "DailyBannerSystem"; }
    void dealloc() override;
    /// Deletes the packs left for removal and reports the last seen banner.
    DailyBannerSystem* init() override;
    void cacheWithXMLNode(XMLNode* root) override;

    /// Notes the current banner as seen when its pack is on disk.
    void markCurrentActivated();
    bool isPackDownloaded() const;

    /// "bannerpack_<id>" in the caches folder.
    static std::string packPath(int32_t packId);

    /// Retained; null without a daily banner.
    BaseBanner* currentBanner = nullptr;

private:
    void sendBannerShown();
    void loadDailyBannerData(int32_t packId);
    void queuePackRemovals(ZArray<BaseBanner>* previous);
};
