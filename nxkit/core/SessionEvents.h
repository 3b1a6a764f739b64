#pragma once

#include <cstdint>

/// Session events of `NX3::SessionWatcher`, posted on the main thread.
namespace NX3::Events {

/// Posted at the end of starting a session.
struct SessionStarted {
    int64_t sessionNumber = 0;
};

/// Posted when a session ends, before its stored values are reset.
struct SessionFinished {
    int64_t sessionNumber = 0;
    /// Seconds from the session's start, time spent suspended included.
    int64_t duration = 0;
};

} // namespace NX3::Events
