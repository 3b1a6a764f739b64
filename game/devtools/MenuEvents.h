#pragma once

namespace mok::debugmenu::events {

/// One press of the hardware volume-up key; posted on the main thread by a developer build's host.
struct VolumeUp { };
/// One press of the hardware volume-down key.
struct VolumeDown { };

} // namespace mok::debugmenu::events
