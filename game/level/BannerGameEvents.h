#pragma once

#include <cstdint>

/// The game events the level screens tell the banner layer.
enum BannerGameEvent : int32_t {
    BANNER_GAMEPLAY_STARTED = 0,
    BANNER_GAMEPLAY_PAUSED = 1,
    BANNER_GAMEPLAY_RESUMED = 2,
    BANNER_GAMEPLAY_RESULT = 3,
    BANNER_GAMEPLAY_RESULT_CLOSED = 4,
    BANNER_GAMEPLAY_CLOSED = 5,
    BANNER_CANDY_EATEN = 7,
    BANNER_SUSPEND = 12,
    BANNER_RESUME = 13,
};
