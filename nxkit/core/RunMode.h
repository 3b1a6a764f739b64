#pragma once

namespace NX3 {

/// How a run keeps time. A windowed run is paced by the wall clock; a headless run by its frames alone, so that it
/// repeats frame for frame on any machine. The host decides once at start and registers it in the services; what
/// must differ is given it when it is made.
struct RunMode {
    /// Frames, not the wall clock, pace the run: a frame runs every main-thread task waiting at its start rather
    /// than those that fit a time budget, and a background load of resources runs inside the call that asks for it.
    bool framesOnly = false;
};

} // namespace NX3
