#pragma once

#include <cstdint>

/// The menu strings of the level's two tutorial captions: the store tutorial's (kinds 1 and 5) and the
/// power-up tutorial's (kind 3).
constexpr int32_t kStoreTutorialCaption = 638;
constexpr int32_t kPowerUpTutorialCaption = 639;
