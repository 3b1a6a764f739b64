#pragma once

#include "nxad/AdNetworkDebugSettings.h"

#include <memory>

namespace nxad {

/// The VAST video network's switches: interstitials only.
class GoogleImaDebugSettings : public AdNetworkDebugSettingsPlatformIndependent {
public:
    /// Made once and added to the storage before the application starts.
    static std::shared_ptr<GoogleImaDebugSettings> instance();

    AdFormats supportedFormats() override { return {AdFormat::Interstitial}; }
    std::string name() override { return "Google IMA"; }
    std::string platformClassName() override { return "com/nxad/ima/debug/GoogleImaDebugSettings"; }
};

} // namespace nxad
