/*
 * Shows a playable's page in a web view that starts loading at construction but stays transparent
 * until presentToUser raises its alpha. Messages from the page reach onPageMessage, which lets the
 * base class handle them first and then takes the view off the screen for the two that close it.
 */
#include "nxkit/playcanvas/IosPlayable.h"

#include "nxkit/core/Log.h"

namespace NX3::PlayCanvas {

namespace {
    const char kIosPlayableTag[] = "Playcanvas";
}

IosPlayable::IosPlayable(AbstractPlaycanvasManager& manager, uint16_t port, FileSystemLocation location, std::string directory,
    float width, float height)
    : AbstractPlayable(manager, port, location, std::move(directory))
{
    prepareGameView(width, height);
}

IosPlayable::~IosPlayable()
{
    log(LogLevel::Info, kIosPlayableTag, "Ios Application instance destroyed");
    // the page's messages stop here; the load ends while the server still answers
    m_webView->removeFromSuperview();
    m_webView->setMessageHandler(nullptr);
    m_webView.reset();
}

void IosPlayable::prepareGameView(float width, float height)
{
    log(LogLevel::Info, kIosPlayableTag, "Preparing application ...");
    m_webView = std::make_unique<Host::HostWebView>(width, height);
    m_webView->setAlpha(0.0f);
    m_webView->loadRequest(pageAddress());
    // The handler keeps a bare pointer to this playable, so the destructor clears it before it
    // releases the view.
    m_webView->setMessageHandler([this](const std::string& name) { onPageMessage(name); });
}

void IosPlayable::presentToUser()
{
    AbstractPlayable::presentToUser();
    m_webView->setAlpha(1.0f);
}

void IosPlayable::evaluateJavaScript(const std::string& script)
{
    m_webView->evaluateJavaScript(script);
}

void IosPlayable::onPageMessage(const std::string& name)
{
    handlePageMessage(name);
    if (name == "dismiss" || name == "clickThrough") {
        // The view is only detached, not destroyed, because this runs inside the view's own
        // message handler.
        m_webView->removeFromSuperview();
    }
}

} // namespace NX3::PlayCanvas
