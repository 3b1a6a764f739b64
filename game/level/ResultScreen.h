#pragma once

#include "game/economy/PurchaseHelper.h"
#include "game/level/ResultScreenDelegate.h"
#include "nxkit/core/Subscription.h"
#include "nxkit/ui/BaseElement.h"
#include "nxkit/ui/ButtonDelegate.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/TimelineDelegate.h"

#include <cstdint>

class ParticlesResultScreenConfetti;
class ZString;

namespace mok2::visuals {
class AppearanceElement;
}

/// The element laid over a won level: the character in the selected hat, the player's choices sent to the
/// delegate as `EventId`s. The free-to-play screen derives from it and brings its own presentation.
class ResultScreen : public BaseElement,
                     public ButtonDelegate,
                     public TimelineDelegate,
                     public PurchaseHelper::PurchaseStateChangedDelegate,
                     public ScreenSizeMgr::Listener {
public:
    enum EventId : int32_t {
        PLAY_NORMAL = 0,
        PLAY_FRUIT_CHALLENGE = 1,
        PLAY_CHALLENGE = 2,
        RESTART_NORMAL = 3,
        RESTART_FRUIT_CHALLENGE = 4,
        RESTART_CHALLENGE = 5,
        NEXT = 6,
        BACK = 7,
        HINT = 8,
        GOALS = 9,
        BACKGROUND_SHOWN = 11,
        HINT_OFFER_SHOWN = 12,
        CHALLENGE_SHOWN = 13,
    };

    /// The character's timelines: reactions and the idles that follow them.
    enum CharacterTimeline : int32_t {
        REACT_THREE_STARS = 0,
        REACT_CHALLENGE = 1,
        IDLE_THREE_STARS = 2,
        REACT_TWO_STARS = 3,
        IDLE_TWO_STARS = 4,
        REACT_ONE_STAR = 5,
        IDLE_ONE_STAR = 6,
        REACT_NO_STAR = 7,
        IDLE_NO_STAR = 8,
    };

    const char* className() const override { return "ResultScreen"; }
    /// Leaves the purchase listeners; the layout registry forgets the element in the base dealloc.
    void dealloc() override;

    /// Every button carries its event code as its id.
    void onButtonPressed(int32_t buttonId) override;
    void timelineFinished(Timeline*) override {}
    /// A hat selected in the store dresses the character at once.
    void onStateChanged(ZString* itemId, int32_t state) override;
    void onScreenSizeChanged(BaseElement*) override { updateLayout(); }
    void onDetached(BaseElement*) override {}

    virtual void notifyDelegate(int32_t eventId);
    virtual void updateLayout() {}
    virtual void onShowWith(bool recordImproved, bool newBestStars, float time, int32_t timeScore,
                            int32_t starScore, bool noHint) = 0;

    /// Dresses the character: each hat holder loses its children and gets the hat's picture of that part.
    void putOnGubboHat(ZString* hatId);
    /// A two-keyframe timeline at `index` whose second keyframe, `delay` seconds in, plays the sound when loaded.
    void createDefferedSoundTimeline(float delay, int64_t sound, int32_t index);
    /// The sound through the sound manager, which skips sounds that are not loaded.
    static void playSoundIfLoaded(int64_t sound, int32_t loops = 0);

    ResultScreenDelegate* delegate = nullptr;
    BaseElement* background = nullptr;
    BaseElement* rays = nullptr;
    BaseElement* panelPart = nullptr;
    BaseElement* fxFront = nullptr;
    BaseElement* character = nullptr;
    BaseElement* resultAnimation = nullptr;
    BaseElement* hintFrame = nullptr;
    BaseElement* hintText = nullptr;
    ParticlesResultScreenConfetti* confetti = nullptr;
    int32_t stars = 0;
    float elapsed = 0.0f;
    mok2::visuals::AppearanceElement* hatAppearance = nullptr;

protected:
    ResultScreen() = default;
    /// Init, delegate, centred, screen-sized, and the invisible rectangle that takes every touch.
    void initBase(ResultScreenDelegate* newDelegate);
    /// Joins the purchase and layout listeners; the last step of an init.
    void listen();
    /// A game event for the banner layer, through the level controller's hook.
    static void banner(int32_t event);

    NX3::Subscription hatShownSubscription;
};
