#pragma once

#include <cstdint>

/// Told every HUD tap as a `GameHud::EventId`, after the HUD did its own part
/// (the level controller implements it).
class GameHudDelegate {
public:
    virtual ~GameHudDelegate() = default;
    virtual void onHudEvent(int32_t eventId) = 0;
};
