#pragma once

#include <cstdint>

/// The product's screen orientation: 0 portrait (the mode at start), 1
/// landscape. The video player turns to landscape and back. Main thread only.

/// Whether the current orientation equals `mode`.
bool isScreenOrientation(int32_t mode);

/// Takes 0 or 1 and ignores anything else; then applies it.
void setScreenOrientation(int32_t mode, int32_t layoutMode);

/// The application's design size, turned for landscape, to the screen layout,
/// which is computed again in layoutMode.
void applyScreenOrientation(int32_t layoutMode);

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
