#pragma once

#include "game/map/screen/AnimatedMapButton.h"
#include "game/shell/GameProgress.h"

#include <cstdint>
#include <functional>

class BaseElement;
class ButtonDelegate;
class View;

/// What a screen opened from a map button tells the map.
struct MapScreenExits {
    /// The player picked a level to play.
    std::function<void(LevelRef)> levelChosen;
    /// The screen closed by itself.
    std::function<void()> closed;
};

/// A feature's button on the map and the screen it opens.
class MapButtonProvider {
public:
    virtual ~MapButtonProvider() = default;
    /// The button, autoreleased; a press goes to the delegate with the id. Null: the feature shows none now.
    virtual BaseElement* createButton(int32_t id, ButtonDelegate* delegate) = 0;
    /// The screen the button opens, autoreleased, not initialised; null when there is none.
    virtual View* createScreen(const MapScreenExits& exits) = 0;
};

/// The running event's button: it enters when it is new, calls for attention and has a tutorial of its own.
class MapEventButtonProvider : public MapButtonProvider {
public:
    /// The button, autoreleased; a press goes to the delegate with the id (none when the delegate is null). Null: no
    /// event runs or it shows no button.
    AnimatedMapButton* createButton(int32_t id, ButtonDelegate* delegate) override = 0;
    /// The button is new: it enters after a delay, then calls for attention.
    virtual bool shouldAnimateMapButton() = 0;
    /// The button's tutorial is due.
    virtual bool shouldShowMapButtonTutorial() = 0;
    /// The map opens the event's screen again by itself, back from one of its levels.
    virtual void markScreenReopened() = 0;
};
