#pragma once

#include "nxkit/core/Services.h"
#include "nxkit/platform/host/HttpSession.h"
#include "nxkit/platform/ios/INetworkManager.h"

#include <functional>
#include <memory>
#include <string>

namespace NX3 {

/// The network service over the host's HTTP session. Keeps no state per request.
class IosNetworkManager : public INetworkManager {
public:
    /// Answers whether the internet looks reachable.
    using ReachabilityProbe = std::function<bool()>;

    /// Checks servers against `Host::trustedAuthorityFile()` as it is when a request starts; requests go
    /// through the shared session, made by the first of them.
    explicit IosNetworkManager(std::shared_ptr<Services> services);
    /// Tests pass their own session (null: the shared one), reachability and trusted authorities (empty: the
    /// system store).
    IosNetworkManager(std::shared_ptr<Services> services, std::shared_ptr<Host::HttpSession> session,
        ReachabilityProbe reachability, std::string certificateAuthorityFile);

    NetworkStatus getNetworkStatus() override;
    void sendRequest(const HttpRequest& request, int threadType, HttpCallbackPolicy policy, Callback callback) override;
    bool openUrl(const Url& url) override;
    bool openUrlInApp(const Url& url) override;

private:
    bool makeBody(const HttpRequest& request, std::string& body);

    std::shared_ptr<Services> m_services;
    std::shared_ptr<Host::HttpSession> m_session;
    ReachabilityProbe m_reachability;
    std::string m_certificateAuthorityFile;
    bool m_followsTrustSetting = false;
};

} // namespace NX3
