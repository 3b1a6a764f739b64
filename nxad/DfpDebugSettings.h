#pragma once

#include "nxad/AdNetworkDebugSettings.h"

#include <memory>

namespace nxad {

/// The ad server's switches: interstitials and banners.
class DfpDebugSettings : public AdNetworkDebugSettingsCpp {
public:
    /// Made once and added to the storage before the application starts.
    static std::shared_ptr<DfpDebugSettings> instance();

    AdFormats supportedFormats() override { return {AdFormat::Interstitial, AdFormat::Banner}; }
    std::string name() override { return "DFP"; }
};

} // namespace nxad
