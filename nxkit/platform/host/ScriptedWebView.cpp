/*
 * Plays a prepared script in place of a loaded page. A load schedules one timer per step; when a
 * timer fires, runStep hands the step to the navigation handler or to the bridge handler
 * registered under its name, and the answers collect in pageResponses. Clearing pendingSteps is
 * how a new load or a removal drops the steps still waiting.
 */
#include "nxkit/platform/host/ScriptedWebView.h"

#include "nxkit/core/Log.h"
#include "nxkit/core/Url.h"
#include "nxkit/platform/host/HostWebView.h"

namespace NX3::Host {

ScriptedWebView::ScriptedWebView(float width, float height, NX::Timer& timers)
    : cover(std::make_unique<HostWebView>(width, height))
    , timers(timers)
{
    cover->setAlpha(1.0f);
}

// Defined here because unique_ptr needs the complete HostWebView to delete it, and the header only
// declares that class.
ScriptedWebView::~ScriptedWebView() = default;

bool ScriptedWebView::isLoadableAddress(const std::string& address)
{
    const NX3::Url url(address);
    return url.isValid() && (url.getScheme() == "http" || url.getScheme() == "https") && !url.getHost().empty();
}

void ScriptedWebView::registerHandler(const std::string& name, Handler handler)
{
    handlers[name] = std::move(handler);
}

void ScriptedWebView::loadRequest(const std::string& address, const WebPlayerScript& script)
{
    loadedAddress = address;
    pendingSteps.clear();
    // Each delay counts from the load, not from the step before: steps of 1 and 3 seconds are due
    // 1 and 3 seconds after it. The step is captured by copy, so the caller's script need not
    // outlive this call.
    for (const WebPlayerScript::Step& step : script.steps)
        pendingSteps.push_back(timers.schedule(step.seconds, false, [this, step] { runStep(step); }));
}

void ScriptedWebView::removeFromSuperview()
{
    cover->removeFromSuperview();
    // a page out of the hierarchy says nothing more
    pendingSteps.clear();
}

bool ScriptedWebView::isInHierarchy() const
{
    return cover->isInHierarchy();
}

void ScriptedWebView::runStep(const WebPlayerScript::Step& step)
{
    // a handler may destroy this view: nothing here touches it afterwards
    if (step.kind != WebPlayerScript::Step::Kind::Message) {
        if (navigationHandler)
            navigationHandler(step.kind == WebPlayerScript::Step::Kind::NavigationFinished);
        return;
    }
    auto found = handlers.find(step.name);
    if (found == handlers.end()) {
        NX3::log(NX3::LogLevel::Debug, "ScriptedWebView", "No bridge handler for %1", step.name);
        return;
    }
    // The copy keeps the function alive while it runs, even if it destroys this view and the map
    // with it. The respond callback writes to the view, so it may be called only while the view
    // exists.
    const Handler handler = found->second;
    handler(step.data, [this](const std::string& data) { pageResponses.push_back(data); });
}

} // namespace NX3::Host
