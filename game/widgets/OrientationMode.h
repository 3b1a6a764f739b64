#pragma once

#include <cstdint>

/// The product's orientation mode: 0 portrait (the mode at start), 1 landscape.
/// Main thread only.

/// Whether the current orientation mode equals `mode`.
bool isCurrentOrientationMode(uint8_t mode);

/// Takes 0 or 1 and ignores anything else. The design size turns with the
/// mode (landscape is the wider side across) and the screen layout is
/// computed again.
void setOrientationMode(int32_t mode);

/// Platform orientation-mask bits.
enum OrientationMask : uint32_t {
    ORIENTATION_PORTRAIT = 2,
    ORIENTATION_PORTRAIT_UPSIDE_DOWN = 4,
    ORIENTATION_LANDSCAPE_RIGHT = 8,
    ORIENTATION_LANDSCAPE_LEFT = 16,
};

/// The orientations the window supports in the current mode: portrait (and
/// upside down on a tablet) in mode 0, both landscapes in mode 1.
uint32_t supportedOrientationMask(bool isTablet);
