#pragma once

#include "game/map/screen/MapButtonProvider.h"

namespace mok2::dailyspin {

/// The spin button in the map's corner and the wheel it opens.
class SpinMapButton : public MapButtonProvider {
public:
    BaseElement* createButton(int32_t id, ButtonDelegate* delegate) override;
    /// The wheel leaves by its own back button: it tells the map nothing.
    View* createScreen(const MapScreenExits& exits) override;
};

} // namespace mok2::dailyspin
