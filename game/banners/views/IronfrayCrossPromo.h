#pragma once

#include "game/banners/IronfrayBannerSystem.h"
#include "nxad/AdsEvents.h"
#include "nxkit/ui/BaseElement.h"

#include <cstdint>
#include <functional>
#include <string>

class AnimatedButtonEx;
class FlashAnimation;

/// The full-screen promotion of the sibling game: a scripted animation with three
/// captions, a swipe prompt, a finale on the first button and a final screen with a
/// second button and a close button. Its go actions open the promoted game's link (or
/// tell the player there is no connection); once seen, it opens on the final screen.
class IronfrayCrossPromo : public BaseElement {
public:
    /// The sounds of the promotion by file name; names the resource table lacks play nothing.
    static int64_t soundByFileName(const std::string& fileName);
    /// "PREFS_CROSS_PROMO_ALREADY_SHOWN".
    static bool wasAlreadyShown();

    static IronfrayCrossPromo* create();
    IronfrayCrossPromo* init() override;
    void dealloc() override;
    const char* className() const override { return "IronfrayCrossPromo"; }
    /// Starts the promotion; `finished` runs when it closes.
    void show(std::function<void()> finished);
    /// Key 0 is swallowed while shown; nothing else is handled.
    bool onKeyDown(int32_t key) override;

    bool isShown() const { return shown; }
    /// The elements a test or a demo drives.
    BaseElement* getTouchArea() const { return touchArea; }
    AnimatedButtonEx* getFirstButton() const { return firstButton; }
    AnimatedButtonEx* getSecondButton() const { return secondButton; }
    AnimatedButtonEx* getCloseButton() const { return closeButton; }
    FlashAnimation* getAnimation() const { return animation; }

    /// `Events::AdsContext` location and reason; set before `show`.
    int32_t adLocation = 5;
    int32_t adReason = 0;

private:
    using BaseElement::show;
    void initBackground();
    void initAnimation();
    void initText();
    void initTouchArea();
    void initButtons();
    void onAnimationFinished(int32_t clip);
    void onSwipe();
    void onFirstButton();
    void showFinalScreen();
    void setTouchHandler(std::function<void()> action);
    void removeTouchHandler();
    void goToGame();
    void closePressed();
    void close();
    void postShown(bool wentToGame);
    /// Type 6 (custom) with the view's location and reason and the promotion banner's id.
    Events::AdsContext adsContext() const;

    std::function<void()> finished;
    BaseElement* background = nullptr;
    FlashAnimation* animation = nullptr;
    FlashAnimation* textLayer = nullptr;
    FlashAnimation* buttonsLayer = nullptr;
    BaseElement* touchArea = nullptr;
    AnimatedButtonEx* closeButton = nullptr;
    AnimatedButtonEx* secondButton = nullptr;
    AnimatedButtonEx* firstButton = nullptr;
    BaseElement* finger = nullptr;
    BaseElement* captions[3] = {};
    int32_t touchHandlerId = 0;
    bool shown = false;
    float savedMusicVolume = 1.0f;
};
