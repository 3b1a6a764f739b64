#pragma once

#include "nxkit/core/ZObject.h"

#include <functional>
#include <memory>
#include <string>

class YouTubeProxyDelegate;
class YoutubeWebviewDelegate;
class ZString;

/// Settings of the video service.
struct VideoServiceSettings {
    std::string webDomain = "youtube.com";
    std::string playerApiScript = "https://www.youtube.com/iframe_api";
};

/// Plays one web video over the game: writes the player page ("temp_video.html" in
/// the caches folder) and shows it in a web view whose navigation becomes notices
/// for `delegate`. This platform has no web view, so a play ends in
/// `onVideoLoadFailed` unless `webViewLoader` stands in for one. Main thread only.
class YouTubeProxy : public ZObject {
public:
    /// Shows the page file with that delegate; false when no web view can.
    using WebViewLoader = std::function<bool(const std::string& pagePath, YoutubeWebviewDelegate& delegate)>;

    /// The process-wide proxy, made on first use.
    static YouTubeProxy* instance();
    const char* className() const override { return "YouTubeProxy"; }

    /// Links with "youku" go to the browser. A link on the service's web domain
    /// names its video by the `v` query parameter; any other link is the video id
    /// itself. Ids other than 1 to 64 of A-Z a-z 0-9 _ - are refused with a log
    /// line and show nothing. Sizes are screen pixels.
    virtual void play(ZString* link, int32_t episode, float x, float y, float width, float height);
    /// Takes the shown page away; nothing when none is shown.
    virtual void stop();

    /// The delegate of the shown page, for whoever drives its navigation; null when none.
    YoutubeWebviewDelegate* shownWebView() const { return m_shown.get(); }

    /// The video id a link names, or empty when it names none that is acceptable.
    static std::string videoIdFromLink(const std::string& link, const VideoServiceSettings& settings);
    /// The player page for a video id (already checked) and a size in points.
    static std::string makePage(const std::string& videoId, float width, float height, const VideoServiceSettings& settings);

    YouTubeProxyDelegate* delegate = nullptr;
    /// Empty on this platform.
    static WebViewLoader webViewLoader;

private:
    std::unique_ptr<YoutubeWebviewDelegate> m_shown;
};
