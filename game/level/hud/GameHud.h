#pragma once

#include "game/scene/GameStateDelegate.h"
#include "nxkit/ui/BaseElement.h"
#include "nxkit/ui/ButtonDelegate.h"
#include "nxkit/ui/TimelineDelegate.h"

#include <cstdint>
#include <initializer_list>

class AnimatedButtonEx;
class GameHudDelegate;
class GameScene;
class Image;
class PowerList;
class Text;

/// What is laid over the level while it is played: star slots, level caption, the challenge box (timer or
/// fruit counter), pause and restart buttons, the power-up row and a tutorial pointer over a dimmed screen.
/// Every tap becomes an `EventId` for the delegate, after the HUD's own part (the row's toggling and picking,
/// the owned-item check and `Events::BoostersLack`).
class GameHud : public BaseElement, public ButtonDelegate, public TimelineDelegate, public GameStateDelegate {
public:
    enum EventId : int32_t {
        EXPAND_TOGGLED = 0,
        PAUSE = 1,
        RESTART = 2,
        DEBUG_HINT_0 = 4,
        DEBUG_HINT_1 = 5,
        DEBUG_HINT_2 = 6,
        USE_HINT = 7,
        USE_CANDY_RAIN = 8,
        USE_BALLOONS = 9,
        USE_TELEPORTS = 10,
        USE_BOMBS = 11,
        STORE = 12,
        LACK_CANDY_RAIN = 13,
        LACK_BALLOONS = 14,
        LACK_HINTS = 15,
        LACK_TELEPORTS = 16,
        LACK_BOMBS = 17,
        CANCEL_POWER_UP = 18,
        DEBUG_NEXT = 19,
        DEBUG_MENU = 20,
    };

    /// Pointer targets of `setPointerTarget`.
    enum : int32_t { POINTER_NONE = 0, POINTER_STORE = 1, POINTER_BALLOONS = 3, POINTER_HINT = 4 };

    /// Constructed, count 1, not initialised.
    static GameHud* alloc() { return new GameHud(); }

    const char* className() const override { return "GameHud"; }
    void dealloc() override;

    /// Builds everything and listens to `GameState`; scene may be null (no timer then).
    virtual GameHud* initWith(GameHudDelegate* delegate, GameScene* scene);

    void onLevelStart();
    void setGameMode(int32_t mode);
    void onStarCollected(int32_t stars);
    void onCloverCollected();
    void onFruitsChanged(int32_t count) override;
    void startTimer();
    void stopTimer();
    void refreshTimerOnce();
    void setPowerUpState(bool bounce, bool active);
    void setStoreTutorialLock(bool lock);
    void setPointerTarget(int32_t kind, bool dismissOnTap);
    void showOverlay();
    void expandPowerList();
    bool isPowerListOpen() const;
    void selectPowerUp(int32_t buttonId);
    void deselectPowerUp();
    void setHintsAvailable(bool available);
    void playHintAnimation();
    /// White and touchable the debug hint buttons whose solution the scene has (bit i for solution i), red
    /// and untouchable the others.
    void setDebugHintColors(uint32_t solutions);

    /// The row's buttons' visibility, the pause and restart buttons, star slots and debug buttons.
    void setEnabled(bool enabled) override;
    void onButtonPressed(int32_t buttonId) override;
    void timelineFinished(Timeline* timeline) override;
    void update(float delta) override;
    void draw() override;

    void onGameModeChanged(int32_t mode) override { setGameMode(mode); }
    void onStarsChanged(int32_t stars) override { onStarCollected(stars); }
    void onCloversChanged(int32_t) override { onCloverCollected(); }

    PowerList* getPowerList() const { return powerList; }
    AnimatedButtonEx* getPauseButton() const { return pauseButton; }
    AnimatedButtonEx* getRestartButton() const { return restartButton; }
    BaseElement* getStarSlot(int32_t index) const { return starSlots[index]; }
    BaseElement* getLevelCaption() const { return levelCaption; }
    BaseElement* getChallengeBox() const { return challengeBox; }
    Text* getTimerText() const { return timerText; }
    Text* getFruitText() const { return fruitText; }
    BaseElement* getOverlay() const { return overlay; }
    bool isOverlayShown() const { return overlayShown; }
    BaseElement* getPointerTarget() const { return pointerTarget; }
    bool isPowerUpActive() const { return powerUpActive; }
    bool isStoreTutorialLocked() const { return storeTutorialLock; }
    int32_t getGameMode() const { return gameMode; }
    /// "h0" to "h2", "Debug", "Next"; null with the debug switch off.
    BaseElement* getDebugButton(int32_t index) const { return debugButtons[index]; }

protected:
    GameHud() = default;

private:
    void buildStarSlots();
    void buildLevelCaption();
    void buildChallengeBox();
    void buildButtons();
    void buildPointer();
    void buildOverlay();
    void buildDebugElements();
    void drawLayers();
    /// Only while the timer runs, unless forced.
    void refreshTimer(bool force);
    void refreshButtons();
    void updatePointer();
    void sendEvent(int32_t eventId, bool allowed);
    void pressPowerUp(int32_t buttonId);
    void pressHint();
    /// Posts `Events::BoostersLack` of the button's item.
    void postBoostersLack(int32_t buttonId);
    void dimButtons(std::initializer_list<BaseElement*> buttons, bool dim);
    bool onOverlayTouched();
    bool isFree() const { return !powerUpActive && !storeTutorialLock; }

    GameHudDelegate* delegate = nullptr;
    GameScene* scene = nullptr;
    PowerList* powerList = nullptr;
    bool powerUpActive = false;
    bool storeTutorialLock = false;
    BaseElement* starSlots[3] = {};
    BaseElement* cloverSlot = nullptr;
    bool timerPulsePlayed = false;
    bool timerRunning = false;
    Image* fruitIcon = nullptr;
    Image* clockIcon = nullptr;
    Text* timerText = nullptr;
    Text* fruitText = nullptr;
    BaseElement* timerHolder = nullptr;
    BaseElement* fruitHolder = nullptr;
    BaseElement* levelCaption = nullptr;
    BaseElement* challengeBox = nullptr;
    Image* challengeBackground = nullptr;
    int32_t gameMode = 0;
    AnimatedButtonEx* pauseButton = nullptr;
    AnimatedButtonEx* restartButton = nullptr;
    BaseElement* pointer = nullptr;
    BaseElement* pointerTarget = nullptr;
    bool pointerDismissOnTap = false;
    bool overlayShown = false;
    BaseElement* overlay = nullptr;
    BaseElement* debugLabel = nullptr;
    BaseElement* debugButtons[5] = {};
};
