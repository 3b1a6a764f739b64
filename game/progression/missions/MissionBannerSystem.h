#pragma once

#include "game/banners/BaseBannerSystem.h"
#include "game/progression/missions/MissionSponsor.h"
#include "nxkit/core/Shared.h"

/// Picks the missions' sponsor out of every banner-service reply and keeps its pack in
/// the caches folder. Registered once by the root controller; found by id 5, placement 6.
class MissionBannerSystem : public BaseBannerSystem {
public:
    static constexpr int32_t kTypeId = 5;
    static constexpr int32_t kPlacement = 6;
    /// The pack id of the cached file: −1 after a deletion, 0 never set.
    static constexpr const char* kPackKey = "PREFS_ACTIVE_MISSION_SPONSOR_PACK";

    /// The registered system, or null.
    static MissionBannerSystem* find();

    const char* className() const override { return "MissionBannerSystem"; }
    void dealloc() override;
    void reset() override { }
    void cacheWithXMLNode(XMLNode* root) override;

    /// Removes the cached file and marks it gone.
    void deleteOldPack();
    /// Downloads the current sponsor's pack unless the file is there.
    void loadNewPack();
    MissionSponsor* getSponsor() const { return sponsor.get(); }

private:
    utility::shared<MissionSponsor> sponsor;
};
