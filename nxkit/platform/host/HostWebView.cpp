/*
 * Stands in for a native web view: a loader thread fetches the page while the main thread keeps
 * the view's geometry, visibility and message handler. The status, page and loading flag are
 * shared by both threads under m_lock, and m_loaded signals the end of a load. Construction and
 * destruction keep the list of live views current.
 */
#include "nxkit/platform/host/HostWebView.h"

#include "nxkit/core/Log.h"
#include "nxkit/platform/host/HttpPerform.h"

#include <algorithm>

namespace NX3::Host {

namespace {
    /// The close box's side, as a share of the shorter side of the view.
    constexpr float kCloseBoxShare = 0.12f;
}

namespace {
    std::vector<HostWebView*>& views()
    {
        static std::vector<HostWebView*> live;
        return live;
    }
}

HostWebView::HostWebView(float width, float height)
    : m_width(width)
    , m_height(height)
{
    views().push_back(this);
}

const std::vector<HostWebView*>& HostWebView::liveViews()
{
    return views();
}

HostWebView::~HostWebView()
{
    // Leaves the list before the join, which can block until a running fetch ends.
    views().erase(std::remove(views().begin(), views().end(), this), views().end());
    if (m_loader.joinable()) {
        m_loader.join();
    }
}

void HostWebView::loadRequest(const std::string& address)
{
    if (m_loader.joinable()) {
        m_loader.join();
    }
    m_address = address;
    {
        std::lock_guard<std::mutex> lock(m_lock);
        // Set before the thread starts, so a waitForLoad right after this call cannot return the
        // previous load's state.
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
        NX3::log(NX3::LogLevel::Info, "WebView", "Loaded %1: HTTP %2, %3 bytes", address, result.status,
            static_cast<int64_t>(result.body.size()));
        // Taken after the transfer, so readers are not blocked during the fetch and see status,
        // page and flag change together.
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

void HostWebView::closeBox(float& x, float& y, float& side) const
{
    // A 1000 by 500 view gets a side of 500 * 0.12 = 60, so the box starts at x 940, y 0.
    side = std::min(m_width, m_height) * kCloseBoxShare;
    x = m_width - side;
    y = 0.0f;
}

bool HostWebView::tap(float x, float y)
{
    if (!isVisible()) {
        return false;
    }
    float boxX = 0.0f;
    float boxY = 0.0f;
    float side = 0.0f;
    closeBox(boxX, boxY, side);
    // The box's edges count as inside.
    if (x >= boxX && x <= boxX + side && y >= boxY && y <= boxY + side) {
        postMessage("dismiss");
    }
    return true;
}

} // namespace NX3::Host
