#pragma once

#include "game/banners/BaseBannerSystem.h"

#include <string>

class Sponsorship;

/// Finds the sponsorship campaign in each feeder configuration, fetches its pack into
/// "sponsorship_data_<pack id>" and deletes the previous campaign's pack. Keeps no
/// banner list of its own.
class SponsorshipSystem : public BaseBannerSystem {
public:
    class Delegate {
    public:
        virtual ~Delegate() = default;
        /// The current campaign's pack is on disk, or its download failed.
        virtual void onSponsorshipPackReady() = 0;
        virtual void onSponsorshipPackRemoved() = 0;
    };

    /// The system registered under type 4 and location 5, or null.
    static SponsorshipSystem* instance();
    static std::string packPath(int32_t packId);

    const char* className() const override { return "SponsorshipSystem"; }
    void dealloc() override;
    SponsorshipSystem* initWithLocation(int32_t location);
    /// Ignored while frozen.
    void cacheWithXMLNode(XMLNode* root) override;
    /// The feeder client is ready and there is a campaign.
    bool isActive() const;

    /// Retained, or null.
    Sponsorship* current = nullptr;
    /// Set by the sponsorship manager: the campaign no longer changes.
    bool frozen = false;
    /// Not owned.
    Delegate* delegate = nullptr;

private:
    void setCurrent(Sponsorship* record);
    void removePendingPack();
    void loadNewPack();
};
