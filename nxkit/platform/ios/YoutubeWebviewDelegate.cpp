/*
 * Passes web view events to whichever delegate the shared proxy holds at that moment, and does
 * without when it holds none.
 */
#include "nxkit/platform/ios/YoutubeWebviewDelegate.h"

#include "nxkit/platform/ios/YouTubeProxy.h"
#include "nxkit/platform/ios/YouTubeProxyDelegate.h"

namespace {

bool startsWith(const std::string& text, const char* prefix)
{
    return text.rfind(prefix, 0) == 0;
}

} // namespace

bool YoutubeWebviewDelegate::shouldStartLoadWithRequest(const std::string& url)
{
    if (!startsWith(url, "callback://"))
        return true;
    if (YouTubeProxyDelegate* delegate = YouTubeProxy::instance()->delegate) {
        if (startsWith(url, "callback://playing"))
            delegate->onVideoPlaying();
        else if (startsWith(url, "callback://ended"))
            delegate->onVideoEnded();
    }
    // Callback addresses carry only a signal, so the navigation is refused even with no delegate
    // to tell.
    return false;
}

void YoutubeWebviewDelegate::webViewDidFinishLoad()
{
    if (YouTubeProxyDelegate* delegate = YouTubeProxy::instance()->delegate)
        delegate->onVideoLoaded(episode);
}

void YoutubeWebviewDelegate::didFailLoadWithError()
{
    if (YouTubeProxyDelegate* delegate = YouTubeProxy::instance()->delegate)
        delegate->onVideoLoadFailed();
    // Comes last because stop destroys this object when it is the one shown.
    YouTubeProxy::instance()->stop();
}
