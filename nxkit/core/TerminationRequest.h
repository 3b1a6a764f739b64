#pragma once

namespace NX3 {

/// Someone outside asked the process to end (SIGTERM, SIGINT): the frame loop quits at its next frame through its
/// normal path, which saves, and long work inside a frame (the loader's walk) stops early so that frame ends soon.
/// Safe from any thread and from a signal handler.
void requestTermination(int signal);
/// The signal that asked, or 0.
int terminationSignal();
/// Takes a request back; for tests.
void clearTerminationRequest();

} // namespace NX3
