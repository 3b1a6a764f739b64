/*
 * Plays one video at a time in a web view and turns the page's messages into delegate calls.
 * playVideo closes the earlier view, starts a timeout, creates the view with its handlers and then
 * loads the page; onPlayerReady from the page stops the timeout. close() cancels the timer and
 * drops the view, and may be called repeatedly. The timer and the handlers capture this, so
 * close() must run before the object goes, as the destructor sees to.
 */
#include "game/video/IOSWebPlayer.h"

#include "game/video/FeederIds.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/PlaceholderFormat.h"
#include "nxkit/platform/host/ScriptedWebView.h"
#include "nxkit/platform/ios/ZNativeNetwork.h"
#include "nxkit/ui/ScreenSizeMgr.h"

namespace {

const char kWebPlayerTag[] = "IOSWebPlayer";

/// A whole decimal integer, else no state.
bool parsePlayerState(const std::string& data, int& state)
{
    size_t start = data.size() > 1 && data[0] == '-' ? 1 : 0;
    // Nine digits at most keep std::stoi within int. A lone "-" leaves start at 0 and fails in the
    // loop below.
    if (start == data.size() || data.size() - start > 9)
        return false;
    for (size_t i = start; i < data.size(); ++i) {
        if (data[i] < '0' || data[i] > '9')
            return false;
    }
    state = std::stoi(data);
    return true;
}

} // namespace

IOSWebPlayer::IOSWebPlayer(std::shared_ptr<WebPlayerDelegate> delegate, NX::Timer& timers)
    : delegate(std::move(delegate))
    , timers(timers)
{
}

IOSWebPlayer::~IOSWebPlayer()
{
    close();
}

void IOSWebPlayer::playVideo(const std::string& id)
{
    close();
    if (!ZNative::isInternetReachable()) {
        delegate->onPlayerFailure();
        return;
    }
    videoId = id;
    ready = false;

    const NX3::Host::WebPlayerScript& page = NX3::Host::currentWebPlayerScript();
    const float version = page.systemVersion;
    const bool oldSystem = version >= 8.0f && version < 9.0f;
    webKitView = !oldSystem && page.hasWebKitView;
    // Version 8.4 gives 1, 9.0 with the WebKit view gives 0, and 9.1 with it gives 1; from 9.0 on
    // without that view the result is 0.
    const int controls = oldSystem || (webKitView && version >= 9.1f) ? 1 : 0;
    const std::string playerUrl = delegate->getPlayerUrl();
    const std::string address = NX::formatString("%1/%2&controls=%3&playsinline=%4", playerUrl, videoId, controls, 0);

    timeout = timers.schedule(kReadyTimeoutSeconds, false, [this] {
        if (ready)
            return;
        close();
        delegate->onPlayerTimeout();
    });

    webView = std::make_unique<NX3::Host::ScriptedWebView>(ScreenSizeMgr::drawableWidth, ScreenSizeMgr::drawableHeight, timers);
    // the WebKit view takes touches only once its first navigation has ended
    webView->userInteractionEnabled = !webKitView;
    registerHandlers();
    const bool webKit = webKitView;
    webView->setNavigationHandler([this, webKit](bool finished) {
        if (!finished)
            delegate->onPlayerFailure();
        // onPlayerFailure may have led to close(), so the view is checked again. Touches are
        // turned on after a failed navigation too.
        if (webKit && webView)
            webView->userInteractionEnabled = true;
    });

    // the page address takes the id as it is, so only a plain one goes in
    if (playerUrl.empty() || !FeederIds::isValidVideoServiceId(videoId) || !NX3::Host::ScriptedWebView::isLoadableAddress(address)) {
        NX3::log(NX3::LogLevel::Warning, kWebPlayerTag, "No player page for \"%1\" at \"%2\"", videoId, playerUrl);
        // This also cancels the timeout started above, so the delegate gets the failure without a
        // timeout following it.
        close();
        delegate->onPlayerFailure();
        return;
    }
    webView->loadRequest(address, page);
    // Tells the delegate that loading has begun; the page may still fail or time out.
    delegate->onPlayerOpened();
}

void IOSWebPlayer::registerHandlers()
{
    webView->registerHandler("onPlayerStateChange", [this](const std::string& data, const auto& respond) {
        respond(data);
        onStateChange(data);
    });
    webView->registerHandler("onPlayerClose", [this](const std::string& data, const auto& respond) {
        // The page is answered first, because close() destroys the view.
        respond(data);
        close();
        delegate->onPlayerClosed();
    });
    webView->registerHandler("onYouTubeLinkClick", [this](const std::string& data, const auto& respond) {
        respond(data);
        delegate->onVideoLinkClicked(videoId);
    });
    webView->registerHandler("onPlayerReady", [this](const std::string& data, const auto& respond) {
        respond(data);
        ready = true;
        timeout.cancel();
    });
}

void IOSWebPlayer::onStateChange(const std::string& data)
{
    int state = 0;
    if (!parsePlayerState(data, state)) {
        NX3::log(NX3::LogLevel::Debug, kWebPlayerTag, "Player state \"%1\" is no state", data);
        return;
    }
    switch (state) {
    case -1:
        delegate->onPlayerUnstarted();
        break;
    case 0:
        // Closing comes before the callback: a playVideo started from onPlayerEnded would
        // otherwise lose its new view here.
        close();
        delegate->onPlayerEnded();
        break;
    case 1:
        delegate->onPlayerPlaying();
        break;
    case 2:
        delegate->onPlayerPaused();
        break;
    case 3:
        delegate->onPlayerBuffering();
        break;
    case 5:
        delegate->onPlayerCued();
        break;
    // Numbers without a case, such as 4, are ignored.
    default:
        break;
    }
}

void IOSWebPlayer::close()
{
    // a page closed before it was ready must not time out later, over whatever shows then
    timeout.cancel();
    if (!webView)
        return;
    webView->removeFromSuperview();
    webView.reset();
}
