#pragma once

#include "game/level/hud/PauseScreenDelegate.h"
#include "game/widgets/screen/PromoBanner.h"

#include <functional>
#include <string>

class BaseBanner;
class PauseScreen;

/// The promo curtain of the pause screen: made for placement 1 with the level's banner filter; its rolling
/// down and up go to the pause screen, its internal links to the level.
class PauseBannerHost : public PauseScreenBanner, public PromoBannerDelegate {
public:
    using LinkHandler = std::function<void(const std::string& link)>;

    PauseBannerHost(std::function<bool(BaseBanner*)> filter, LinkHandler onLink)
        : filter(std::move(filter)), onLink(std::move(onLink))
    {
    }
    /// The screen the curtain reports to; set before it is made.
    void setPauseScreen(PauseScreen* screen) { pauseScreen = screen; }
    PromoBanner* getBanner() const { return banner; }

    /// On the power-up introduction level a banner leading to the hints is refused.
    static bool acceptsBanner(const BaseBanner* banner, bool powerUpIntroLevel);

    BaseElement* createBanner() override;
    bool isBannerShowing() override;
    void refreshBanner(bool instant) override;
    void openBanner() override;

    void onPromoBannerLink(ZString* link) override;
    void onPromoBannerRolledDown(bool byPlayer) override;
    void onPromoBannerRolledUp() override;

private:
    std::function<bool(BaseBanner*)> filter;
    LinkHandler onLink;
    PauseScreen* pauseScreen = nullptr;
    /// Owned by the pause screen's panel once made.
    PromoBanner* banner = nullptr;
};
