#pragma once

#include <cstdint>

class BaseElement;

/// Told every pause-screen press as a `PauseScreen::EventId` (the level controller implements it).
class PauseScreenDelegate {
public:
    virtual ~PauseScreenDelegate() = default;
    virtual void onPauseScreenEvent(int32_t eventId) = 0;
};

/// The promo banner as the pause screen hosts it. The banner lies above this
/// folder, so the level controller makes it (with its filter and delegate) and
/// answers for it here; it tells the screen `onBannerOpened` and `onBannerClosed`.
class PauseScreenBanner {
public:
    virtual ~PauseScreenBanner() = default;
    /// The banner for place 1, acknowledged to the banner systems; null when none can be made.
    virtual BaseElement* createBanner() = 0;
    virtual bool isBannerShowing() = 0;
    /// New content, at once when instant is set.
    virtual void refreshBanner(bool instant) = 0;
    virtual void openBanner() = 0;
};
