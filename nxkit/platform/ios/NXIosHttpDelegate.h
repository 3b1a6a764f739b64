#pragma once

#include "nxkit/core/Services.h"
#include "nxkit/platform/host/HttpSession.h"
#include "nxkit/platform/ios/INetworkManager.h"

#include <atomic>
#include <memory>

namespace NX3 {

/// Carries out one request on the shared HTTP session and turns its events
/// into the caller's response and one queued callback. Events arrive one at a
/// time on the session's network thread.
class NXIosHttpDelegate : public Host::IHttpTransferListener, public std::enable_shared_from_this<NXIosHttpDelegate> {
public:
    /// The session owns the running transfer and thereby this delegate, so only a weak reference back.
    explicit NXIosHttpDelegate(std::weak_ptr<Host::HttpSession> session);

    /// Stops the transfer; callable from any thread, also after it ended.
    void cancel();
    void startRequest(const Host::HttpTransferRequest& request, INetworkManager::Callback callback,
        HttpCallbackPolicy policy, int threadType, std::shared_ptr<Services> services);

    void onResponse(int status, const Host::HttpHeaderList& headers, const std::string& url) override;
    bool onData(const char* bytes, size_t size) override;
    void onComplete(const std::string& error, const std::string& url) override;

    bool followRedirects = true;

private:
    void fireCallback();

    std::weak_ptr<Host::HttpSession> m_session;
    std::atomic<uint64_t> m_transferId{0};
    /// Set on the network thread once the transfer has ended, so closing the
    /// body there never reaches back into the session.
    std::atomic<bool> m_ended{false};
    int m_status = 0;
    Host::HttpHeaderList m_headers;
    INetworkManager::Callback m_callback;
    HttpCallbackPolicy m_policy = HttpCallbackPolicy::OnComplete;
    int m_threadType = 0;
    bool m_callbackFired = false;
    std::shared_ptr<Services> m_services;
    /// The network layer's own reference until the callback is queued.
    std::shared_ptr<HttpResponse> m_response;
    std::weak_ptr<HttpResponse> m_weakResponse;
};

} // namespace NX3
