#pragma once

#include "game/map/screen/MapButtonProvider.h"
#include "nxkit/core/Services.h"

#include <memory>

/// The features' buttons by their place on the map, a service of the locator; an empty place shows no button.
struct MapButtons {
    /// Bottom right, beside the store.
    std::shared_ptr<MapButtonProvider> corner;
    /// Bottom left, over the safe area: the running event's.
    std::shared_ptr<MapEventButtonProvider> event;
};

/// The registered places, registered empty by the first feature that asks.
inline MapButtons& mapButtons(NX3::Services& services)
{
    std::shared_ptr<MapButtons> buttons = services.get<MapButtons>();
    if (!buttons) {
        buttons = std::make_shared<MapButtons>();
        services.set<MapButtons>(buttons);
    }
    return *buttons;
}
