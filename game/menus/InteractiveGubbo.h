#pragma once

#include "game/widgets/GestureRecognizerElement.h"
#include "nxkit/core/Subscription.h"
#include "nxkit/ui/BaseElement.h"
#include "nxkit/ui/TimelineDelegate.h"

#include <cstdint>

class PromoBanner;
class ZString;

namespace mok2::visuals {
class AppearanceElement;
}

/// Told by the title character.
class InteractiveGubboDelegate {
public:
    virtual ~InteractiveGubboDelegate() = default;
    /// The cheer of play is over.
    virtual void onPlayConfirmed() = 0;
    /// At the end of every gesture the recogniser reports.
    virtual void onCharacterGesture() = 0;
};

/// One gesture the player is taught: its preference, name and the hint's timeline.
struct GestureTutorialEntry {
    int32_t index = 0;
    const char* preferenceKey = nullptr;
    const char* name = nullptr;
    int32_t hintTimeline = 0;
};

/// The menu's title character: taps on four zones, swipes, a long press and a slow drag each play their own
/// animation and sound; until every gesture was tried once, a hint shows the next untried one whenever the
/// character was left alone for 2.5 s. It wears the selected hat, cheers for play and idles with variations.
class InteractiveGubbo : public BaseElement, public GestureDelegate, public TimelineDelegate {
public:
    enum Animation : int32_t {
        Jump = 0,
        UpsideDown = 1,
        Arms = 2,
        Lick = 3,
        PurrStart = 5,
        PurrLoop = 6,
        PurrEnd = 7,
        Head = 8,
        Wink = 9,
        TwistLeft = 10,
        TwistRight = 11,
        Cheer = 12,
        Idle = 13,
        LookAround = 14,
        Butterfly = 15,
        Greeting = 16,
    };
    static constexpr float kIdleSeconds = 2.5f;
    static constexpr float kCheerSeconds = 0.12f;
    static constexpr int32_t kEntryCount = 9;

    static const GestureTutorialEntry* gestureTutorialTable();

    /// Autoreleased, built; greets when greet is set.
    static InteractiveGubbo* create(InteractiveGubboDelegate* delegate, bool greet);

    void dealloc() override;
    const char* className() const override { return "InteractiveGubbo"; }
    void update(float delta) override;
    void onGestureHeld(int32_t kind) override;
    void onGesture(int32_t kind, int32_t direction, int32_t zoneId) override;
    void timelineFinished(Timeline* timeline) override;

    void cheerUp();
    /// Dresses the three hat slots in the hat's parts.
    void putOnHat(ZString* hatId);
    /// Stops every running animation of the character, then plays the one.
    void playAnimation(int32_t timeline);
    void resetToIdle();
    void setHintVisible(bool visible);
    /// Not owned.
    void setPromoBanner(PromoBanner* banner) { promoBanner = banner; }

    BaseElement* getCharacter() const { return character; }
    BaseElement* getHint() const { return hint; }
    BaseElement* getHintContainer() const { return hintContainer; }
    GestureRecognizerElement* getRecognizer() const { return recognizer; }
    /// The hint timeline playing, −1 when none.
    int32_t playingHint() const;
    /// The character's animation playing, −1 when none.
    int32_t playingAnimation() const;
    int64_t getCurrentSound() const { return currentSound; }
    float getIdleTimer() const { return idleTimer; }
    bool isPurrReleasePending() const { return purrReleasePending; }

private:
    InteractiveGubbo* initWith(InteractiveGubboDelegate* newDelegate, bool greet);
    void addRecognizer();
    void addHint();
    void playSound(int64_t sound);
    void animate(int32_t timeline, int64_t sound, int32_t entry);
    void hideHint();
    void playIdleVariation();

    InteractiveGubboDelegate* delegate = nullptr;
    BaseElement* character = nullptr;
    GestureRecognizerElement* recognizer = nullptr;
    BaseElement* hintContainer = nullptr;
    BaseElement* hint = nullptr;
    mok2::visuals::AppearanceElement* appearance = nullptr;
    NX3::Subscription appearanceSubscription;
    PromoBanner* promoBanner = nullptr;
    int64_t currentSound = -1;
    float idleTimer = kIdleSeconds;
    bool purrReleasePending = false;
};
