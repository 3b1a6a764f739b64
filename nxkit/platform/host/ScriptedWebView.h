#pragma once

#include "nxkit/core/Timer.h"
#include "nxkit/platform/host/WebPlayerScript.h"

#include <functional>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace NX3::Host {

class HostWebView;

/// A web view with its JavaScript bridge for the video player: loading a page
/// replays the web player script on the timers given (bridge messages to the
/// handler registered under their name, navigation outcomes), nothing is fetched.
/// While in the hierarchy its placeholder covers the game and takes the touches.
/// Main thread.
class ScriptedWebView {
public:
    using Respond = std::function<void(const std::string& data)>;
    /// The handler answers the page through respond; it may destroy the view.
    using Handler = std::function<void(const std::string& data, const Respond& respond)>;
    /// true: the navigation finished; false: it failed.
    using NavigationHandler = std::function<void(bool finished)>;

    /// width and height in pixels.
    ScriptedWebView(float width, float height, NX::Timer& timers);
    ~ScriptedWebView();
    ScriptedWebView(const ScriptedWebView&) = delete;
    ScriptedWebView& operator=(const ScriptedWebView&) = delete;

    /// An absolute http or https address with a host.
    static bool isLoadableAddress(const std::string& address);

    void registerHandler(const std::string& name, Handler handler);
    void setNavigationHandler(NavigationHandler handler) { navigationHandler = std::move(handler); }
    /// Starts the script's steps; a later load replaces the earlier one's.
    void loadRequest(const std::string& address, const WebPlayerScript& script);
    void removeFromSuperview();
    bool isInHierarchy() const;

    const std::string& address() const { return loadedAddress; }
    /// Every answer the handlers gave the page, in order.
    const std::vector<std::string>& responses() const { return pageResponses; }
    bool userInteractionEnabled = false;

private:
    void runStep(const WebPlayerScript::Step& step);

    std::unique_ptr<HostWebView> cover;
    NX::Timer& timers;
    std::map<std::string, Handler> handlers;
    NavigationHandler navigationHandler;
    std::vector<NX::Timer::Handle> pendingSteps;
    std::string loadedAddress;
    std::vector<std::string> pageResponses;
};

} // namespace NX3::Host
