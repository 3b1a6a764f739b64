#pragma once

#include <cstdint>

/// The product's screen orientation: 0 portrait (the mode at start), 1
/// landscape. The video player turns to landscape and back. Main thread only.

/// Whether the current orientation equals `mode`.
bool isScreenOrientation(int32_t mode);

/// Takes 0 or 1 and ignores anything else; then applies it.
void setScreenOrientation(int32_t mode, int32_t layoutMode);

/// The application's design size, turned for landscape, to the screen layout,
/// which is computed again in layoutMode; the window is asked to follow first.
void applyScreenOrientation(int32_t layoutMode);

/// Hands the current mode's orientation mask to the host window, which turns
/// itself when its shape is no longer allowed.
void refreshSupportedOrientations();

/// The orientations the window supports in the current mode, in the host's
/// orientation bits (nxkit/platform/host/HostOrientation.h): portrait (and
/// upside down on a tablet) in mode 0, both landscapes in mode 1.
uint32_t supportedOrientationMask(bool isTablet);
