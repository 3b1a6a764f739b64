#pragma once

#include "game/video/WebPlayerDelegate.h"
#include "nxkit/core/Timer.h"

#include <memory>
#include <string>

namespace NX3::Host {
class ScriptedWebView;
}

/// The episode's web page in a view over the whole game, its player's progress
/// reported through the page's bridge. A page that is not ready 20 seconds after
/// it opened is closed as timed out; closing cancels that time-out.
class IOSWebPlayer : public IWebPlayer {
public:
    static constexpr double kReadyTimeoutSeconds = 20.0;

    /// timers: the application's, which run in the frame loop.
    IOSWebPlayer(std::shared_ptr<WebPlayerDelegate> delegate, NX::Timer& timers);
    ~IOSWebPlayer() override;

    /// Replaces any page still open; the outcome arrives through the delegate.
    void playVideo(const std::string& videoId) override;
    /// Removes the page and cancels its time-out.
    void close();

    /// The page on screen, or null.
    NX3::Host::ScriptedWebView* getWebView() const { return webView.get(); }
    bool isReady() const { return ready; }
    /// Whether the last page went into the WebKit view (else the older web view).
    bool usesWebKitView() const { return webKitView; }

private:
    void registerHandlers();
    void onStateChange(const std::string& data);

    std::shared_ptr<WebPlayerDelegate> delegate;
    std::string videoId;
    std::unique_ptr<NX3::Host::ScriptedWebView> webView;
    bool ready = false;
    bool webKitView = false;
    NX::Timer::Handle timeout;
    NX::Timer& timers;
};
