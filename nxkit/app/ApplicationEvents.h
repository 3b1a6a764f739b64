#pragma once

#include <string>

/// Application events that the core's event header does not carry yet; posted on the main thread.
namespace NX3::Events {

struct ApplicationDidEnterBackground { };
struct ApplicationWillEnterForeground { };
struct ApplicationDidPerformShortcut {
    std::string type; ///< the home-screen shortcut's type
};
struct ApplicationPlatformNotificationA { };
struct ApplicationPlatformNotificationB { };
struct ApplicationSignificantTimeChange { };
/// Posted by the draw that finds every texture back after a lost context.
struct ApplicationRebindingFinished { };

} // namespace NX3::Events

namespace Events {

/// Posted by every frame after the timers, with the clamped frame time.
struct ApplicationUpdate {
    float dt = 0.0f; ///< seconds
};

/// Posted when the drawable size changes.
struct ApplicationPhysicalSizeChanged {
    float width = 0.0f; ///< pixels
    float height = 0.0f;
};

} // namespace Events
