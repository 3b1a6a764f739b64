#pragma once

#include "game/shell/GameProgress.h"
#include "nxkit/ui/View.h"

#include <functional>

namespace mok2::extralevels {

/// An event's screen of levels, opened from the map: it reports the level the player picked and its own closing.
class EventView : public View {
public:
    const char* className() const override { return "ExtraLevelsEventView"; }

    std::function<void(LevelRef)> onLevelChosen;
    std::function<void()> onClosed;
};

} // namespace mok2::extralevels
