#pragma once

#include "nxad/AdNetworkDebugSettings.h"

#include <memory>

namespace nxad {

/// The mediation network's switches: interstitials only.
class SupersonicDebugSettings : public AdNetworkDebugSettingsPlatformIndependent {
public:
    /// Made once and added to the storage before the application starts.
    static std::shared_ptr<SupersonicDebugSettings> instance();

    AdFormats supportedFormats() override { return {AdFormat::Interstitial}; }
    std::string name() override { return "Supersonic"; }
    std::string platformClassName() override { return "com/nxad/supersonic/debug/SupersonicDebugSettings"; }
};

} // namespace nxad
