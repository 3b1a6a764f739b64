#pragma once

#include "game/widgets/Mok2Popup.h"

#include <cstdint>

class AnimatedButtonEx;
class BaseElement;
class FlashAnimation;
class TouchElement;

/// The come-back present: a wrapped gift bobs until it is touched, then bursts, a chest with the coins rises and a
/// collect button shows. The button's press goes to the owner, which grants the coins and calls `collect`; the
/// popup closes when the chest's collect animation ends. It grants nothing itself.
class PresentPopup : public Mok2Popup {
public:
    /// The popup for the coins, its button reporting `buttonId` to `buttonDelegate`. Autoreleased, not shown.
    static PresentPopup* create(int32_t coins, ButtonDelegate* buttonDelegate, int32_t buttonId);
    const char* className() const override { return "PresentPopup"; }
    void timelineFinished(Timeline* timeline) override;
    /// A touch on the gift opens it; the close button closes; others go to the delegate.
    void onButtonPressed(int32_t buttonId) override;
    /// The chest's collect animation, from its start; the popup hides when it ends.
    void collect();

    /// Gift clips: arrival, idle (looping) and burst; glow clips: idle (looping), arrival and burst.
    enum GiftClip : int32_t { GiftArrival = 0, GiftIdle = 1, GiftBurst = 2, GlowIdle = 3, GlowArrival = 4, GlowBurst = 5 };
    /// Chest clips: rising and collect; ray clips: appearing, collect and the loop.
    enum ChestClip : int32_t { ChestRise = 0, ChestCollect = 1, RaysAppear = 4, RaysCollect = 5, RaysLoop = 6 };
    /// The present's title and the collect caption in the menu strings.
    static constexpr int32_t kTitleText = 642;
    static constexpr int32_t kCollectText = 576;

    FlashAnimation* gift = nullptr;
    FlashAnimation* giftGlow = nullptr;
    FlashAnimation* chest = nullptr;
    FlashAnimation* chestRays = nullptr;
    BaseElement* buttonFace = nullptr;
    AnimatedButtonEx* collectButton = nullptr;
    TouchElement* touchCatcher = nullptr;
    bool opened = false;

private:
    using Mok2Popup::initWith;
    PresentPopup() = default;
    PresentPopup* initWith(int32_t coins, ButtonDelegate* buttonDelegate, int32_t buttonId);
    void createGiftAnim();
    void createChestAnim(int32_t coins);
    void createTitle();
    void createTouchElements(ButtonDelegate* buttonDelegate, int32_t buttonId);
    /// The first touch opens the gift; later ones are swallowed.
    bool onGiftTouched();
};
