#pragma once

#include "game/banners/BaseBannerSystem.h"

#include <functional>

class CurtainBannerSystemDelegate {
public:
    virtual ~CurtainBannerSystemDelegate() = default;
    /// After each configuration: whether more than one banner is usable.
    virtual void onCurtainBannersUpdated(bool several) = 0;
};

/// The curtain banners of one menu: rotates through them and forces one chosen
/// banner once in selected sessions. A banner is usable (eligible) when the
/// filter takes it and its image file decodes, checked each time.
class CurtainBannerSystem : public BaseBannerSystem {
public:
    const char* className() const override { return "CurtainBannerSystem"; }

    /// Type "curtain" at the location.
    CurtainBannerSystem* initWithLocation(int32_t location);
    /// Clears the forced banner's mark for the new session.
    void reset() override { forcedShown = false; }
    /// Picks the banners, tells the delegate, then reads the session period and the forced banner.
    void cacheWithXMLNode(XMLNode* root) override;
    bool hasBanners() const override;
    bool hasSeveralBanners() const;

    /// The banner at the rotation position (brought back into range); null without banners.
    BaseBanner* currentBanner();
    void next();
    void previous();
    /// On to the next usable banner of positive weight; weight 0 is never chosen.
    void switchToNextWeighted();
    /// The forced banner when one is set, usable and not yet shown this session; it becomes current.
    BaseBanner* forcedBanner();
    /// Whether the forced banner is due in this session.
    bool shouldForceShow() const;
    void markForceShown();
    void setFilter(std::function<bool(BaseBanner*)> newFilter);
    void setDelegate(CurtainBannerSystemDelegate* newDelegate) { delegate = newDelegate; }

    int32_t forceShowId = -1;
    int32_t forcedBannerId = -1;
    int32_t index = 0;
    int32_t curtainSessions = 1;
    bool forcedShown = false;
    /// Not owned.
    CurtainBannerSystemDelegate* delegate = nullptr;
    /// Empty means every banner passes.
    std::function<bool(BaseBanner*)> filter;

private:
    bool isEligible(BaseBanner* banner) const;
    int32_t eligibleCount() const;
    void step(int32_t direction);
    void readForceShow(XMLNode* forceShow);
};
