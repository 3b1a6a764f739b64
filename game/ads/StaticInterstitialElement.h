#pragma once

#include "nxkit/bms/BannerData.h"
#include "nxkit/ui/BaseElement.h"

#include <functional>
#include <memory>

namespace mok2::bms {

/// A static banner-management interstitial on screen: the banner's picture scaled to the
/// screen, an optional action button with the banner's caption and a close button. It
/// grows in over 0.5 s (taking no touches meanwhile) and shrinks out the same way before
/// it calls `onClosed` and leaves its parent. A press never closes it.
class StaticInterstitialElement : public BaseElement {
public:
    enum : int32_t { TIMELINE_SHOW = 0, TIMELINE_HIDE = 1 };

    /// The uniform factor that fits the picture to the screen's width or height, chosen by
    /// the screen's height/width ratio: width below 4:3, height up to 14:9, width up to
    /// 16:9, height from there on.
    static float backgroundScale(float screenWidth, float screenHeight, float imageWidth, float imageHeight);

    static StaticInterstitialElement* create();
    /// Lays the element out and starts the show animation.
    StaticInterstitialElement* init(const std::shared_ptr<NX3::Bms::BannerData>& shownBanner);
    const char* className() const override { return "StaticInterstitialElement"; }
    /// Key 0 starts the hide animation unless it runs; every key counts as handled.
    bool onKeyDown(int32_t key) override;

    bool hasBackground() const { return background != nullptr; }

    std::function<void()> onClosed;
    std::function<void()> onPressed;

private:
    using BaseElement::init;
    void createBackground();
    void createActionButton();
    void createCloseButton();
    void pressed();
    void close();
    void hideFinished();

    std::shared_ptr<NX3::Bms::BannerData> banner;
    /// A child; null when the picture could not be loaded.
    BaseElement* background = nullptr;
};

} // namespace mok2::bms
