#pragma once

#include "nxkit/core/IInputStream.h"
#include "nxkit/core/Url.h"
#include "nxkit/platform/host/HttpTransferRequest.h"

#include <map>
#include <memory>
#include <string>

namespace NX3 {

enum class HttpMethod : int32_t {
    Get = 0,
    Post = 1,
};

/// When the callback of a request is queued.
enum class HttpCallbackPolicy : int32_t {
    /// Once the status line and headers are in; the body keeps streaming.
    OnResponse = 0,
    /// After the transfer ended; the body is whole and closed.
    OnComplete = 1,
};

/// What a caller asks for; the network manager copies what it needs.
struct HttpRequest {
    Url url;
    HttpMethod method = HttpMethod::Get;
    std::multimap<std::string, std::string> headers;
    /// Form fields; only a Post sends them.
    std::multimap<std::string, std::string> parameters;
    /// Only a Post sends it; read to its end.
    std::shared_ptr<IInputStream> body;
    bool followRedirects = true;
    /// Seconds without any progress before the transfer fails.
    float timeout = 20.0f;
    /// A longer response body stops the transfer, which then fails (logged).
    size_t maxBodyBytes = Host::kDefaultHttpBodyLimit;
};

} // namespace NX3
