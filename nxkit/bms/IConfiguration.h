#pragma once

#include "nxkit/bms/BannerData.h"

#include <memory>
#include <string>
#include <vector>

namespace NX3::Bms {

/// The banner feeder's current offer: banners and named game parameters.
class IConfiguration {
public:
    virtual ~IConfiguration() = default;
    /// Every banner of the last accepted reply, in no particular order.
    virtual std::vector<std::shared_ptr<BannerData>> banners() = 0;
    /// Empty when the parameter is missing.
    virtual std::string gameParameter(const std::string& name) = 0;
    /// Replaces the configuration from a feeder reply; a reply that does not
    /// parse, lacks "remotedata" or says "no data" changes nothing.
    virtual void update(const std::string& text) = 0;
};

} // namespace NX3::Bms
