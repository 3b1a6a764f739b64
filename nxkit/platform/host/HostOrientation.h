#pragma once

#include <cstdint>

namespace NX3::Host {

/// Interface-orientation bits, as a phone's window takes them.
enum : uint32_t {
    kOrientationPortrait = 2,
    kOrientationPortraitUpsideDown = 4,
    kOrientationLandscapeRight = 8,
    kOrientationLandscapeLeft = 16,
};

/// The orientations last handed to the window; portrait until then.
uint32_t supportedOrientations();

/// Hands the application's supported orientations to the window, as a phone asks
/// for them again. A window whose shape (taller than wide, or wider than tall) the
/// mask no longer allows swaps its width and height, a hidden one too: the next
/// frame reports the new size. A mask without any orientation is ignored, logged.
void setSupportedOrientations(uint32_t mask);

} // namespace NX3::Host
