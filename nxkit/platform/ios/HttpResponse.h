#pragma once

#include "nxkit/platform/ios/HttpDelegateDataBuffer.h"
#include "nxkit/platform/ios/HttpStatus.h"

#include <atomic>
#include <map>
#include <memory>
#include <string>

namespace NX3 {

/// What the callback gets. status and headers are set once, before the
/// callback is queued, and never change afterwards.
struct HttpResponse {
    HttpStatus status = HttpStatus::Undefined;
    std::multimap<std::string, std::string> headers;
    std::shared_ptr<HttpDelegateDataBuffer> body;
    /// Set (release) when the transfer ended with a transport error.
    std::atomic<bool> failed{false};
};

} // namespace NX3
