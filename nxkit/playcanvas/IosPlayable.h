#pragma once

#include "nxkit/playcanvas/AbstractPlayable.h"
#include "nxkit/platform/host/HostWebView.h"

#include <memory>

namespace NX3::PlayCanvas {

/// A playable shown in the platform's web view, laid over the game and
/// invisible until presented; the page's messages drive its state.
class IosPlayable : public AbstractPlayable {
public:
    /// The view covers width by height pixels.
    IosPlayable(AbstractPlaycanvasManager& manager, uint16_t port, FileSystemLocation location, std::string directory, float width,
        float height);
    ~IosPlayable() override;

    void presentToUser() override;
    void evaluateJavaScript(const std::string& script) override;

    /// Null once the playable is gone; the view stays after the page closed it.
    Host::HostWebView* webView() { return m_webView.get(); }

private:
    void prepareGameView(float width, float height);
    void onPageMessage(const std::string& name);

    std::unique_ptr<Host::HostWebView> m_webView;
};

} // namespace NX3::PlayCanvas
