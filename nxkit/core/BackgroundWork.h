#pragma once

namespace NX3 {

/// Held while work off the main thread runs whose result the main thread takes (a transfer, a detached disk read):
/// a headless run waits between frames until none is held, so a result lands on the same frame however busy the
/// machine is.
class BackgroundWork {
public:
    BackgroundWork();
    ~BackgroundWork();
    BackgroundWork(const BackgroundWork&) = delete;
    BackgroundWork& operator=(const BackgroundWork&) = delete;

    /// How long a frame waits for work still held: far above any answer of a local server.
    static constexpr double kFrameWaitSeconds = 30.0;

    /// Blocks until no work is held or `seconds` of wall time have passed; false when time ran out.
    static bool waitUntilIdle(double seconds);
};

} // namespace NX3
