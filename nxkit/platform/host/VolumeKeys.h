#pragma once

namespace NX3::Host {

/// One press of a hardware volume key (SDL's volume keys, or a script's "volume-up" and
/// "volume-down" lines), posted on the event bus. Only a developer build listens.
struct VolumeKeyPressed {
    bool up = false;
};

/// Posts one press on the process's event bus. Main thread.
void postVolumeKey(bool up);

} // namespace NX3::Host
