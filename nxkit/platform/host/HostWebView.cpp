#include "nxkit/platform/host/HostWebView.h"

#include "nxkit/platform/host/HttpPerform.h"

#include <algorithm>

namespace NX3::Host {

namespace {
    /// The close box's side, as a share of the shorter side of the view.
    constexpr float kCloseBoxShare = 0.12f;
}

HostWebView::HostWebView(float width, float height)
    : m_width(width)
    , m_height(height)
{
}

HostWebView::~HostWebView()
{
    if (m_loader.joinable()) {
        m_loader.join();
    }
}

void HostWebView::loadRequest(const std::string& address)
{
    if (m_loader.joinable()) {
        m_loader.join();
    }
    {
        std::lock_guard<std::mutex> lock(m_lock);
        m_loading = true;
        m_status = 0;
        m_page.clear();
    }
    m_loader = std::thread([this, address] {
        HttpTransferRequest request;
        request.url = address;
        // a playable server that never answers must not hold the view for long
        request.idleTimeoutSeconds = 10.0;
        HttpPerformResult result = performHttpTransfer(request);
        std::lock_guard<std::mutex> lock(m_lock);
        m_status = result.status;
        m_page = std::move(result.body);
        m_loading = false;
        m_loaded.notify_all();
    });
}

int HostWebView::waitForLoad()
{
    std::unique_lock<std::mutex> lock(m_lock);
    m_loaded.wait(lock, [this] { return !m_loading; });
    return m_status;
}

std::string HostWebView::loadedPage()
{
    std::lock_guard<std::mutex> lock(m_lock);
    return m_page;
}

void HostWebView::postMessage(const std::string& name)
{
    if (!m_inHierarchy || !m_handler) {
        return;
    }
    // a copy, so a handler that replaces itself finishes its own call
    const MessageHandler handler = m_handler;
    handler(name);
}

bool HostWebView::tap(float x, float y)
{
    if (!m_inHierarchy || m_alpha <= 0.0f) {
        return false;
    }
    const float side = std::min(m_width, m_height) * kCloseBoxShare;
    if (x >= m_width - side && x <= m_width && y >= 0.0f && y <= side) {
        postMessage("dismiss");
    }
    return true;
}

} // namespace NX3::Host
