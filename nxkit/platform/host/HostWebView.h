#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <string>
#include <thread>
#include <vector>

namespace NX3::Host {

/// The web view of this platform, which has none that can lie over the GL
/// view: it really fetches the page address (with the HTTP client), keeps the
/// scripts it is asked to run without running them, and stands for a
/// full-screen placeholder with a close box in its top-right corner, drawn
/// over the frame by `drawWebViewPlaceholders`. Page
/// messages come only from `postMessage` (a test or the headless script) or
/// a tap on the close box, which posts "dismiss". Main thread only, except
/// `waitForLoad`.
class HostWebView {
public:
    using MessageHandler = std::function<void(const std::string& name)>;

    /// Starts invisible (alpha 0) and in the view hierarchy; width and height in pixels.
    HostWebView(float width, float height);
    /// Every web view alive, oldest first: the placeholders are drawn in this order.
    static const std::vector<HostWebView*>& liveViews();
    /// Waits for a load still running.
    ~HostWebView();
    HostWebView(const HostWebView&) = delete;
    HostWebView& operator=(const HostWebView&) = delete;

    /// Fetches the address on a thread of its own.
    void loadRequest(const std::string& address);
    /// Blocks until the load has ended; the page's status (0 when nothing answered).
    int waitForLoad();
    /// The body of the loaded page; empty while loading.
    std::string loadedPage();

    void evaluateJavaScript(const std::string& script) { m_scripts.push_back(script); }
    const std::vector<std::string>& evaluatedScripts() const { return m_scripts; }

    void setAlpha(float alpha) { m_alpha = alpha; }
    float alpha() const { return m_alpha; }
    void removeFromSuperview() { m_inHierarchy = false; }
    bool isInHierarchy() const { return m_inHierarchy; }

    /// A full-screen view follows its window, as an autoresizing native view does.
    void resize(float width, float height)
    {
        m_width = width;
        m_height = height;
    }
    float width() const { return m_width; }
    float height() const { return m_height; }
    /// The address of the last load; empty before one.
    const std::string& address() const { return m_address; }
    /// On screen: in the hierarchy and not fully transparent.
    bool isVisible() const { return m_inHierarchy && m_alpha > 0.0f; }
    /// The close box in the top-right corner: x, y, side, in pixels.
    void closeBox(float& x, float& y, float& side) const;

    /// Receives the name of every message the page posts while the view is in the hierarchy.
    void setMessageHandler(MessageHandler handler) { m_handler = std::move(handler); }
    void postMessage(const std::string& name);
    /// A tap in pixels: on the close box of a visible placeholder it posts "dismiss"
    /// and is caught; anywhere else on a visible placeholder it is caught too.
    bool tap(float x, float y);

private:
    float m_width = 0.0f;
    float m_height = 0.0f;
    float m_alpha = 0.0f;
    bool m_inHierarchy = true;
    std::vector<std::string> m_scripts;
    MessageHandler m_handler;
    std::string m_address;

    std::thread m_loader;
    std::mutex m_lock;
    std::condition_variable m_loaded;
    bool m_loading = false;
    int m_status = 0;
    std::string m_page;
};

} // namespace NX3::Host
