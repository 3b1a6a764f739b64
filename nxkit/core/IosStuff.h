#pragma once

#include "nxkit/core/PlatformObject.h"

namespace NX3 {

/// Holds the objects only the platform layer owns (root view controller, launch options,
/// content scale) for code outside it. Main thread only.
class IosStuff {
public:
    /// Keeps `controller`, letting the previous one go.
    void setRootViewController(PlatformObject controller);
    /// The root view controller; empty until the platform layer has set it.
    PlatformObject getObject() const;
    /// Keeps the launch options (or a notification's payload), letting the previous ones go.
    void setLaunchOptions(PlatformObject options);
    /// Pixels per point of the GL view; 1 until set.
    void setContentScale(float scale);
    float getContentScale() const;

private:
    // declared in this order so the launch options are released before the controller
    PlatformObject rootViewController;
    PlatformObject launchOptions;
    float contentScale = 1.0f;
};

} // namespace NX3
