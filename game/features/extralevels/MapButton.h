#pragma once

#include "game/map/screen/AnimatedMapButton.h"

namespace mok2::extralevels {

/// An event's button on the level map.
class MapButton : public AnimatedMapButton {
public:
    const char* className() const override { return "ExtraLevelsMapButton"; }
};

} // namespace mok2::extralevels
