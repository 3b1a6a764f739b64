#pragma once

namespace NX3::Events {

/// Posted by the application after the GL context was recreated; GPU objects are rebuilt on it.
struct ApplicationRebindingStarted { };

} // namespace NX3::Events
