/*
 * Carries one HTTP transfer from start to a single callback. `startRequest` builds the response
 * and its body, and the session then reports the status, the data and the end. Depending on the
 * policy the callback is queued at the response or at the end, on the thread type the caller
 * chose. Closing the body early cancels the transfer, and so does dropping the response, which
 * `onData` notices through a weak reference.
 */
#include "nxkit/platform/ios/NXIosHttpDelegate.h"

#include "nxkit/core/IThreadManager.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/ThreadType.h"

namespace NX3 {

NXIosHttpDelegate::NXIosHttpDelegate(std::weak_ptr<Host::HttpSession> session)
    : m_session(std::move(session))
{
}

void NXIosHttpDelegate::cancel()
{
    if (m_ended.load())
        return;
    // An id of 0 means no transfer has been started, so there is nothing to cancel.
    const uint64_t id = m_transferId.load();
    auto session = m_session.lock();
    if (id && session)
        session->cancel(id);
}

void NXIosHttpDelegate::startRequest(const Host::HttpTransferRequest& request, INetworkManager::Callback callback,
    HttpCallbackPolicy policy, int threadType, std::shared_ptr<Services> services)
{
    auto session = m_session.lock();
    m_callback = std::move(callback);
    m_policy = policy;
    m_threadType = threadType;
    m_services = std::move(services);
    // Stored before the session starts, so a cancel during the first events already finds the id.
    m_transferId = session->newTransferId();

    auto body = std::make_shared<HttpDelegateDataBuffer>();
    // Weak, because this delegate holds the response, which holds the body: a strong reference in
    // `onClose` would close a cycle.
    std::weak_ptr<NXIosHttpDelegate> weakSelf = weak_from_this();
    body->onClose = [weakSelf] {
        if (auto self = weakSelf.lock())
            self->cancel();
    };
    m_response = std::make_shared<HttpResponse>();
    m_response->body = body;
    m_weakResponse = m_response;

    Host::HttpTransferRequest transfer = request;
    transfer.followRedirects = followRedirects;
    // `shared_from_this` requires that a shared_ptr already owns this delegate.
    session->start(m_transferId, transfer, shared_from_this());
}

void NXIosHttpDelegate::onResponse(int status, const Host::HttpHeaderList& headers, const std::string& url)
{
    m_status = status;
    m_headers = headers;
    if (status >= 400)
        log(LogLevel::Error, LogTags::Network, "HTTP request to [%1] failed with status [%2]", url, status);
    if (m_policy == HttpCallbackPolicy::OnResponse)
        fireCallback();
}

bool NXIosHttpDelegate::onData(const char* bytes, size_t size)
{
    auto response = m_weakResponse.lock();
    // nobody holds the response any more: stop reading
    return response && response->body->write(bytes, size);
}

void NXIosHttpDelegate::onComplete(const std::string& error, const std::string& url)
{
    // Set before the body is closed below, since `onClose` leads to `cancel`, which then returns
    // at once.
    m_ended.store(true);
    if (!error.empty())
        log(LogLevel::Error, LogTags::Network, "HTTP request to [%1] failed with error: %2", url, error);
    if (auto response = m_weakResponse.lock()) {
        // Marked before the close, so a reader that reaches the end of the body can already see
        // the failure.
        if (!error.empty())
            response->failed.store(true, std::memory_order_release);
        response->body->close();
    }
    // Does nothing when the callback went out at the response; a transfer that failed before any
    // response is still delivered here, with status 0 passed to `toHttpStatus`.
    fireCallback();
}

void NXIosHttpDelegate::fireCallback()
{
    // Moving the reference out leaves the response to the callback's side, so `onData` can tell
    // when nobody wants it any more.
    std::shared_ptr<HttpResponse> response = std::move(m_response);
    if (m_callbackFired || !m_callback || !response)
        return;
    m_callbackFired = true;
    response->status = toHttpStatus(m_status);
    for (const auto& header : m_headers)
        response->headers.emplace(header.first, header.second);
    // the queued task keeps this delegate, which must not keep the services (and their threads) in turn
    auto services = std::move(m_services);
    auto threads = services ? services->get<IThreadManager>() : nullptr;
    if (!threads) {
        log(LogLevel::Error, LogTags::Network, "No thread manager to deliver the HTTP response.");
        return;
    }
    threads->addTask(static_cast<ThreadType>(m_threadType),
        [self = shared_from_this(), response] { self->m_callback(response); });
}

} // namespace NX3
