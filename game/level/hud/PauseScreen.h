#pragma once

#include "nxkit/core/ResourceId.h"
#include "nxkit/ui/BaseElement.h"
#include "nxkit/ui/ButtonDelegate.h"
#include "nxkit/ui/TimelineDelegate.h"

#include <cstdint>

class AnimatedButtonEx;
class AnimatedToggleButton;
class LevelChallenge;
class PauseScreenBanner;
class PauseScreenDelegate;

/// The panel laid over a paused level: a dim, a panel of round buttons (resume, map, restart, store, next level,
/// sound), the level's challenge as a mission card and the promo banner, for which the buttons move down and up.
/// Presses go to the delegate as `EventId`s; the screen changes no game state.
class PauseScreen : public BaseElement, public ButtonDelegate, public TimelineDelegate {
public:
    enum EventId : int32_t {
        RESUME = 0,
        MAP = 1,
        RESTART = 2,
        DEBUG_FRUIT_CHALLENGE = 3,
        DEBUG_DEFAULT_CHALLENGE = 4,
        STORE = 5,
        NEXT_LEVEL = 6,
        SOUND = 7,
        MISSION = 8,
    };

    /// Constructed, count 1, not initialised.
    static PauseScreen* alloc() { return new PauseScreen(); }

    const char* className() const override { return "PauseScreen"; }

    /// banner may be null (no promo banner).
    virtual PauseScreen* initWith(PauseScreenDelegate* delegate, PauseScreenBanner* banner);
    using BaseElement::hide;
    using BaseElement::show;
    /// Each time the game pauses.
    void show(const LevelChallenge& challenge, bool refreshBannerInstantly);
    /// Nothing when not shown.
    void hide(bool instant);
    bool isShown() const { return shown; }
    /// Makes the promo banner on the first show; it opens at once when it was left open.
    void setUpPromoBanner();
    void onBannerOpened();
    void onBannerClosed();
    /// The challenge's goals on the tilted card; a tap sends `MISSION`.
    BaseElement* createMissionElementFtp(const LevelChallenge& challenge);

    void onButtonPressed(int32_t buttonId) override;
    void timelineFinished(Timeline* timeline) override;

    BaseElement* getDim() const { return dim; }
    BaseElement* getPanel() const { return panel; }
    BaseElement* getInnerPanel() const { return innerPanel; }
    BaseElement* getMissionElement() const { return missionElement; }
    BaseElement* getPromoBanner() const { return promoBanner; }
    /// The button or toggle of an event id; null for none.
    BaseElement* getButton(int32_t id) const;
    /// The room the banner takes.
    static float bannerRoom();

private:
    PauseScreen() = default;
    void buildButtons();
    /// A round icon button centred at the quad's place in the inner panel.
    AnimatedButtonEx* addIconButton(ResourceId icon, int32_t id, ResourceId place, float scale);
    void addInnerPanelTimelines();
    /// Wide row with the next-level button, narrow row without it.
    void layOutRow(bool nextLevel);
    bool isNextLevelAvailable() const;
    bool isMissionShown(const LevelChallenge& challenge) const;

    PauseScreenDelegate* delegate = nullptr;
    PauseScreenBanner* banner = nullptr;
    BaseElement* promoBanner = nullptr;
    BaseElement* dim = nullptr;
    BaseElement* panel = nullptr;
    BaseElement* innerPanel = nullptr;
    BaseElement* missionElement = nullptr;
    bool shown = false;
    AnimatedButtonEx* resumeButton = nullptr;
    AnimatedButtonEx* restartButton = nullptr;
    AnimatedButtonEx* storeButton = nullptr;
    AnimatedButtonEx* nextLevelButton = nullptr;
    AnimatedButtonEx* mapButton = nullptr;
    AnimatedToggleButton* soundToggle = nullptr;
    BaseElement* debugButtons[2] = {};
};
