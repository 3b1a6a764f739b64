#pragma once

#include "game/shell/view/Mok2View.h"

class LevelControllerStandIn;

/// Stand-in of the level screen until the level controller is built: hosts the
/// level world through the stand-in controller and plays the level the map
/// loader hands it. A won or lost level says so; a tap then goes to the menu,
/// as does the back key at any time. Preloading queues its resource groups.
/// The first start shows the intro before the level.
class GameController : public Mok2View {
public:
    /// Autoreleased, not initialised.
    static GameController* create();
    /// Queues the screen's resource groups on the application's resource manager.
    static void preloadResources();

    const char* className() const override { return "GameController"; }
    View* initWithParent(View* parent) override;
    /// While "PREFS_PLAY_INTRO" is set, clears it and shows the intro (child view 0) first.
    void onActivated() override;
    void dealloc() override;
    void update(float delta) override;
    bool onTouchDown(const NX::Touch& touch) override;
    bool onTouchMove(const NX::Touch& touch) override;
    bool onTouchUp(const NX::Touch& touch) override;
    bool onKeyDown(int32_t key) override;

    /// The map loader's delegate: each level it loads replaces the one played.
    LevelControllerStandIn* getLevel() const { return level; }
    /// Shown while the level is over, null otherwise; a child.
    BaseElement* getResultPanel() const { return resultPanel; }

    /// The level opens paused (the application paused while switching into it).
    bool startPaused = false;

private:
    void showResult(bool won);
    /// Elements put over the level (popups, developer pages) take a touch before the level does.
    bool dispatchAboveLevel(bool (BaseElement::*operation)(const NX::Touch&), const NX::Touch& touch);
    void leaveToMenu();

    /// Owned.
    LevelControllerStandIn* level = nullptr;
    BaseElement* resultPanel = nullptr;
    bool pressed = false;
};
