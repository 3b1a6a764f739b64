#pragma once

#include "game/widgets/Mok2Popup.h"

#include <cstdint>

/// A popup with a gift animation that opens once the popup has appeared and closes before it hides: it shows,
/// the gift opens; the close button closes the gift, then the popup hides.
class GiftPopup : public Mok2Popup {
public:
    const char* className() const override { return "GiftPopup"; }

    /// Ignored while the popup appears; 0 closes the gift, any other id goes to the delegate.
    void onButtonPressed(int32_t buttonId) override;
    void timelineFinished(Timeline* timeline) override;
    /// Closes the gift; the popup hides when the gift has closed.
    void hide() override;
    virtual void openGift();
    virtual void closeGift();

    BaseElement* getGiftAnimation() const { return giftAnimation; }
    bool isClosing() const { return closing; }

protected:
    GiftPopup() = default;

    /// A child of the popup's content.
    BaseElement* giftAnimation = nullptr;
    int32_t openTimeline = 0;
    int32_t closeTimeline = 1;
    bool closing = false;
};
