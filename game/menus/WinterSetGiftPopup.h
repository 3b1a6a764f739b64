#pragma once

#include "game/level/hud/GiftPopup.h"

/// The seasonal set's announcement: a title, the set's preview carried in by the store's cargo animation beside
/// its description, a closing line, a corner close button and an OK button (both id 0). It grants nothing. Without
/// the store's art (this build's bundle) it shows its texts and buttons only, and OK hides it at once.
class WinterSetGiftPopup : public GiftPopup {
public:
    /// Constructed, count 1, not initialised.
    static WinterSetGiftPopup* alloc() { return new WinterSetGiftPopup(); }

    const char* className() const override { return "WinterSetGiftPopup"; }
    /// The whole popup, not shown.
    WinterSetGiftPopup* init() override;

    BaseElement* getDescription() const { return description; }

    /// The menu strings: title, description, closing line, OK.
    static constexpr int32_t kTitleText = 98;
    static constexpr int32_t kDescriptionText = 99;
    static constexpr int32_t kBottomText = 100;
    static constexpr int32_t kOkText = 44;
    /// The cargo animation's clips that bring the set in and take it away.
    static constexpr int32_t kCargoIn = 23;
    static constexpr int32_t kCargoOut = 22;

protected:
    WinterSetGiftPopup() = default;

private:
    /// The description's frame with the label and, when its art is loaded, the cargo carrying the preview.
    BaseElement* createDescription(float boxWidth);

    BaseElement* description = nullptr;
};
