#pragma once

#include "nxkit/platform/host/HttpTransferRequest.h"

#include <string>

namespace NX3::Host {

/// The whole outcome of a synchronous exchange.
struct HttpPerformResult {
    /// 0 when no response arrived.
    int status = 0;
    HttpHeaderList headers;
    std::string body;
    /// Empty on success.
    std::string error;
};

/// Carries out the exchange on the calling thread and waits for its end.
HttpPerformResult performHttpTransfer(const HttpTransferRequest& request);

} // namespace NX3::Host
