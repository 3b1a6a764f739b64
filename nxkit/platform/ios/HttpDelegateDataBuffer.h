#pragma once

#include "nxkit/core/IOBuffer.h"

#include <functional>
#include <mutex>

namespace NX3 {

/// The body of a response: written by the network thread, read by the caller.
/// Closing it (or destroying it unclosed) runs onClose once, which the network
/// layer uses to cancel a transfer nobody wants any more.
class HttpDelegateDataBuffer : public IOBuffer {
public:
    ~HttpDelegateDataBuffer() override;

    void close() override;

    /// Set before the buffer is shared.
    std::function<void()> onClose;

private:
    std::mutex m_closeLock;
};

} // namespace NX3
