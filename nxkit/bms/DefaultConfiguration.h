#pragma once

#include "nxkit/bms/IConfiguration.h"
#include "nxkit/core/HasServices.h"

#include <unordered_map>

namespace NX3::Bms {

/// The configuration read from the feeder's XML reply; posts
/// `Events::ConfigurationUpdated` after each accepted reply.
class DefaultConfiguration : public IConfiguration, public HasServices {
public:
    explicit DefaultConfiguration(std::shared_ptr<Services> services);

    std::vector<std::shared_ptr<BannerData>> banners() override;
    std::string gameParameter(const std::string& name) override;
    void update(const std::string& text) override;

private:
    std::unordered_map<std::string, std::shared_ptr<BannerData>> m_banners;
    std::unordered_map<std::string, std::string> m_gameParameters;
};

} // namespace NX3::Bms
