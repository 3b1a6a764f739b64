#pragma once

#include "nxad/AdSettings.h"
#include "nxkit/core/PlatformObject.h"

#include <memory>

namespace NX3 {
class Services;
}

namespace nxad {

/// What the network adapters ask of the rest of the program, answered from the
/// service locator, which the context holds weakly.
class NxAdContext {
public:
    /// Created on first use, kept for the process.
    static NxAdContext& instance();

    void setServices(const std::shared_ptr<NX3::Services>& services);
    /// The host root view full-screen ads are presented over; null when missing.
    NX3::PlatformObject viewController();
    /// The settings' targeting, always built on the main thread: a caller on another
    /// thread waits for a main-thread task.
    Targeting customTargeting();
    /// False when the settings are missing.
    bool isChildDirected();

private:
    std::shared_ptr<NX3::Services> lockServices();

    std::weak_ptr<NX3::Services> services;
};

} // namespace nxad
