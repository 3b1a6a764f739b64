#pragma once

#include "game/level/ScoreBox.h"
#include "game/level/ResultScreenDelegate.h"
#include "game/shell/PurchaseHelper.h"
#include "nxkit/core/Subscription.h"
#include "nxkit/ui/BaseElement.h"
#include "nxkit/ui/ButtonDelegate.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/TimelineDelegate.h"

#include <cstdint>
#include <initializer_list>

class BouncingButton;
class ParticlesResultScreenConfetti;
class ParticlesResultScreenStars;
class ScoreBox;
class ZString;

namespace mok2::visuals {
class AppearanceElement;
}

/// The element laid over a won level: the character in the selected hat, the player's choices sent to the
/// delegate as `EventId`s, and the classic presentation (stars, score box, challenge medal, three buttons, hint
/// offer). The free-to-play screen derives from it and brings its own presentation.
class ResultScreen : public BaseElement,
                     public ButtonDelegate,
                     public TimelineDelegate,
                     public PurchaseHelper::PurchaseStateChangedDelegate,
                     public ScreenSizeMgr::Listener,
                     public ScoreBoxDelegate {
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

    /// Constructed and autoreleased; the caller runs `initWith`.
    static ResultScreen* alloc();
    const char* className() const override { return "ResultScreen"; }
    /// Leaves the purchase listeners; the layout registry forgets the element in the base dealloc.
    void dealloc() override;
    /// The classic presentation, from the element file `FL_GAME_RESULT_SCREEN`.
    virtual ResultScreen* initWith(ResultScreenDelegate* newDelegate);
    /// Frame steps limited to 0.032 s; the star sounds, the confetti and the best-score mark.
    void update(float delta) override;

    /// Every button carries its event code as its id.
    void onButtonPressed(int32_t buttonId) override;
    void timelineFinished(Timeline* timeline) override;
    /// A hat selected in the store dresses the character at once.
    void onStateChanged(ZString* itemId, int32_t state) override;
    void onScreenSizeChanged(BaseElement*) override { updateLayout(); }
    void onDetached(BaseElement*) override {}

    virtual void notifyDelegate(int32_t eventId);
    /// Hands an event to the delegate as a button of the screen would.
    void sendEvent(int32_t id) { notifyDelegate(id); }
    /// Moves the pieces with the screen's vertical margin on tall screens.
    virtual void updateLayout();
    virtual void onShowWith(bool recordImproved, bool newBestStars, float time, int32_t timeScore,
                            int32_t starScore, bool noHint);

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

    // the classic presentation's own pieces
    ParticlesResultScreenStars* starParticles = nullptr;
    BaseElement* scorePart = nullptr;
    ScoreBox* scoreBox = nullptr;
    BaseElement* buttonsPart = nullptr;
    BaseElement* starRowPart = nullptr;
    BaseElement* starSlots[3] = {};
    BaseElement* fxBack = nullptr;
    BaseElement* cloverPart = nullptr;
    BaseElement* bestScorePart = nullptr;
    BaseElement* medalGroup = nullptr;
    BaseElement* medalWonImage = nullptr;
    BouncingButton* nextButton = nullptr;
    int32_t starSoundsPlayed = 0;
    int32_t starSoundsPending = 0;
    bool threeStars = false;
    bool confettiPending = false;
    float confettiTime = 0.0f;

protected:
    ResultScreen() = default;
    /// Init, delegate, centred, screen-sized, and the invisible rectangle that takes every touch.
    void initBase(ResultScreenDelegate* newDelegate);
    /// Joins the purchase and layout listeners; the last step of an init.
    void listen();
    /// A game event for the banner layer, through the level controller's hook.
    static void banner(int32_t event);
    /// The layers of the classic file's clips, this screen their timelines' delegate.
    BaseElement* classicLayers(std::initializer_list<int32_t> clips);
    /// The character from its file, looping its idles, dressed in the selected hat.
    void createCharacter(BaseElement* spot);

private:
    void buildClassicButtons();
    void buildClassicHintOffer();
    void buildMedal();
    void showMedal();
    /// The three-star sparkle, from the middle of the star slot's picture.
    void burstOverStar(BaseElement* slot);
    bool isHintOfferHidden(int32_t levels, int32_t pack, int32_t level, bool noHint) const;

    NX3::Subscription hatShownSubscription;
};
