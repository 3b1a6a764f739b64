#pragma once

#include "nxkit/core/Url.h"
#include "nxkit/platform/ios/HttpRequest.h"
#include "nxkit/platform/ios/HttpResponse.h"

#include <functional>
#include <memory>

namespace NX3 {

enum class NetworkStatus : int32_t {
    Wifi = 1,
    Cellular = 2,
    NotReachable = 3,
    Unknown = 4,
};

/// The network service: reachability, HTTP requests and opening addresses.
class INetworkManager {
public:
    using Callback = std::function<void(std::shared_ptr<HttpResponse>)>;

    virtual ~INetworkManager() = default;
    virtual NetworkStatus getNetworkStatus() = 0;
    /// Queues the callback exactly once, on threadType (a ThreadType bit), for
    /// every transfer that starts; a refused request gets none.
    virtual void sendRequest(const HttpRequest& request, int threadType, HttpCallbackPolicy policy, Callback callback) = 0;
    /// Hands the address to another application; main thread.
    virtual bool openUrl(const Url& url) = 0;
    /// Shows the address in a browser inside the application; main thread.
    virtual bool openUrlInApp(const Url& url) = 0;
};

} // namespace NX3
