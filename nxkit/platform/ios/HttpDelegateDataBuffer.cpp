#include "nxkit/platform/ios/HttpDelegateDataBuffer.h"

namespace NX3 {

HttpDelegateDataBuffer::~HttpDelegateDataBuffer()
{
    close();
}

void HttpDelegateDataBuffer::close()
{
    IOBuffer::close();
    std::function<void()> action;
    {
        // reader and network thread may both close; only one takes the function
        std::lock_guard<std::mutex> lock(m_closeLock);
        action.swap(onClose);
    }
    if (action)
        action();
}

} // namespace NX3
