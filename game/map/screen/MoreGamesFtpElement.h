#pragma once

#include "nxkit/ui/Popup.h"

#include <cstdint>
#include <functional>

class BaseBanner;
class BaseBannerSystem;
class SoloAppElement;
class ZString;

/// The map's more-games popup: one banner of the more-games banner system at a time, with its caption button,
/// arrows to page through the banners and a close cross. Every banner shown counts as an ad watched and every
/// caption press as an ad pressed.
class MoreGamesFtpElement : public Popup {
public:
    enum : int32_t { Previous = 12, Next = 13, Caption = 14 };

    const char* className() const override { return "MoreGamesFtpElement"; }
    /// Allocated and autoreleased; null when no banner can be shown.
    static MoreGamesFtpElement* create(SoloAppElement* opener);
    /// Null (after releasing nothing: the caller autoreleased it) when no banner has a ready picture.
    MoreGamesFtpElement* initWithOpener(SoloAppElement* letter);
    void onButtonPressed(int32_t buttonId) override;

    /// The more-games system of the map ("more_games" at "map_more_games"); borrowed, or null.
    static BaseBannerSystem* getMoreGamesBanners();
    /// That system exists and one of its banners has its picture ready.
    static bool hasReadyBanner();

    /// Follows "lk:cartoons" into the video screen, online only; set by the map.
    std::function<void()> openCartoons;

    int32_t getCurrentIndex() const { return currentIndex; }
    BaseElement* getContent() const { return content; }

private:
    MoreGamesFtpElement() = default;

    void showBanner(BaseBanner* banner);
    /// Steps currentIndex by step, wrapping, at most once round the list, and shows the first ready banner.
    void page(int32_t step);
    void openMoreGamesLink(ZString* link);
    void postAdWatched();
    void postAdPressed();

    int32_t currentIndex = 0;
    BaseElement* content = nullptr;
    SoloAppElement* opener = nullptr;
};
