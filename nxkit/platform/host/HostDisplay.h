#pragma once

namespace NX3::Host {

/// True when a desktop session is there to show windows and open links: DISPLAY or
/// WAYLAND_DISPLAY is set and SDL is not asked for its offscreen or dummy driver.
bool hasDesktopDisplay();

} // namespace NX3::Host
