#pragma once

#include "nxkit/platform/host/SocialNetworkClient.h"

namespace NX3::Host {

/// No social network on this platform: no token, every login and request fails.
class OfflineSocialNetworkClient : public SocialNetworkClient {
public:
    std::string currentAccessToken() override { return {}; }
    void clearCurrentAccessToken() override {}
    void logInWithReadPermissions(const std::vector<std::string>& permissions, LoginHandler handler) override;
    void startGraphRequest(const std::string& path, const std::map<std::string, std::string>& parameters,
        GraphHandler handler) override;
};

} // namespace NX3::Host
