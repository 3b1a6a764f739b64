/*
 * Turns a video link into a small HTML page and hands it to a web view loader. A play sends some
 * links to the browser, reduces the others to a checked id, writes the page to the cache folder,
 * then creates the delegate for the page's navigation and calls the loader. The page reports back
 * by navigating to callback addresses, which that delegate translates. Stopping destroys the
 * delegate.
 */
#include "nxkit/platform/ios/YouTubeProxy.h"

#include "nxkit/core/ApplicationDataFolder.h"
#include "nxkit/core/IosStuff.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/host/AtomicFileWrite.h"
#include "nxkit/platform/host/UrlLauncher.h"
#include "nxkit/platform/ios/YouTubeProxyDelegate.h"
#include "nxkit/platform/ios/YoutubeWebviewDelegate.h"

#include <cmath>
#include <cstdio>
#include <sstream>

namespace {

const char kTag[] = "Video";
constexpr size_t kMaxVideoIdLength = 64;

bool isVideoIdCharacter(char c)
{
    return (c >= 'A' && c <= 'Z') || (c >= 'a' && c <= 'z') || (c >= '0' && c <= '9') || c == '_' || c == '-';
}

bool isAcceptableVideoId(const std::string& id)
{
    if (id.empty() || id.size() > kMaxVideoIdLength)
        return false;
    for (char c : id) {
        if (!isVideoIdCharacter(c))
            return false;
    }
    return true;
}

// Text inside a quoted script string, inside HTML: anything but the id characters
// and a few harmless ones is written as an escape, so no quote, "<" or "&" survives.
std::string scriptString(const std::string& text)
{
    std::string out;
    for (char c : text) {
        const auto byte = static_cast<unsigned char>(c);
        if (isVideoIdCharacter(c) || c == '.' || c == ':' || c == '/') {
            out += c;
        } else {
            // Four characters and the terminator fit: a single quote becomes \x27. The unsigned
            // byte matters, since a negative char would be widened to int and print as more than
            // two digits.
            char escaped[8];
            std::snprintf(escaped, sizeof(escaped), "\\x%02X", byte);
            out += escaped;
        }
    }
    return out;
}

std::string points(float value)
{
    char text[32];
    // Infinite, negative and not-a-number sizes become "0" and the rest round to whole numbers, so
    // the page never gets text such as "nan".
    std::snprintf(text, sizeof(text), "%0.0f", std::isfinite(value) && value > 0.0f ? value : 0.0f);
    return text;
}

// The value of the "v" parameter of the link's query, without its fragment.
std::string queryParameterV(const std::string& link)
{
    const size_t question = link.find('?');
    if (question == std::string::npos)
        return {};
    std::string query = link.substr(question + 1);
    // Without a '#', find gives npos and substr keeps the whole query. From "?t=5&v=abc#x" the
    // loop sees "t=5", then "v=abc", and returns "abc".
    query = query.substr(0, query.find('#'));
    std::istringstream pairs(query);
    std::string pair;
    while (std::getline(pairs, pair, '&')) {
        if (pair.rfind("v=", 0) == 0)
            return pair.substr(2);
    }
    return {};
}

float screenScale()
{
    const auto stuff = NX3::Services::instance()->get<NX3::IosStuff>();
    const float scale = stuff ? stuff->getContentScale() : 1.0f;
    // The play method divides by this, so a zero or negative scale counts as 1.
    return scale > 0.0f ? scale : 1.0f;
}

} // namespace

YouTubeProxy::WebViewLoader YouTubeProxy::webViewLoader;

YouTubeProxy* YouTubeProxy::instance()
{
    static auto* proxy = static_cast<YouTubeProxy*>((new YouTubeProxy())->init());
    return proxy;
}

// The id is written into the page's script: only the query's "v" and only a plain id, never the rest of the link.
std::string YouTubeProxy::videoIdFromLink(const std::string& link, const VideoServiceSettings& settings)
{
    // A link on the domain without a "v" parameter gives an empty id and is refused, whereas "abc"
    // alone is taken as it stands.
    const std::string id = link.find(settings.webDomain) != std::string::npos ? queryParameterV(link) : link;
    return isAcceptableVideoId(id) ? id : std::string();
}

std::string YouTubeProxy::makePage(const std::string& videoId, float width, float height, const VideoServiceSettings& settings)
{
    // The player script calls onYouTubeIframeAPIReady by name once it has loaded, so that function
    // must stay global and keep its name.
    return "<html style=\"background-color:#000000\">\n<body style=\"margin:0\">\n"
           "<p style=\"position:absolute;left:50%;top:50%;margin-left:-60px;margin-top:-10px;color:#FFFFFF\">Loading video...</p>\n"
           "<div id=\"player\" style=\"position:absolute;left:0;top:0\" frameborder=\"0\"></div>\n"
           "<script>\n"
           "var tag = document.createElement('script');\n"
           "tag.src = '" + scriptString(settings.playerApiScript) + "';\n"
           "var firstScriptTag = document.getElementsByTagName('script')[0];\n"
           "firstScriptTag.parentNode.insertBefore(tag, firstScriptTag);\n"
           "var player;\n"
           "function onYouTubeIframeAPIReady() {\n"
           "  player = new YT.Player('player', {\n"
           "    videoId: '" + scriptString(videoId) + "',\n"
           "    width: '" + points(width) + "',\n"
           "    height: '" + points(height) + "',\n"
           "    playerVars: {'modestbranding': 1, 'rel': 0, 'showinfo': 0},\n"
           "    events: {'onReady': function(event) {}, 'onStateChange': onPlayerStateChange}\n"
           "  });\n"
           "}\n"
           "function onPlayerStateChange(event) {\n"
           "  if (event.data == YT.PlayerState.PLAYING) { window.location.href = 'callback://playing'; }\n"
           "  else if (event.data == YT.PlayerState.ENDED) { window.location.href = 'callback://ended'; }\n"
           "}\n"
           "</script>\n</body>\n</html>\n";
}

void YouTubeProxy::play(ZString* link, int32_t episode, float x, float y, float width, float height)
{
    (void)x;
    (void)y;
    const float scale = screenScale();
    const std::string text = link ? link->getUtf8String() : std::string();
    // Decided before the id check, which would refuse a full address for its ':' and '/'.
    if (text.find("youku") != std::string::npos) {
        NX3::Host::openUrl(text);
        return;
    }
    const VideoServiceSettings settings;
    const std::string videoId = videoIdFromLink(text, settings);
    if (videoId.empty()) {
        NX3::log(NX3::LogLevel::Error, kTag, "The video link names no acceptable video; nothing is played.");
        return;
    }
    const std::string page = NX3::applicationCacheFolder() + "/temp_video.html";
    // Pixels become points here: 2048 pixels at scale 2 give a width of 1024.
    if (!NX3::Host::writeFileAtomically(page, makePage(videoId, width / scale, height / scale, settings)))
        NX3::log(NX3::LogLevel::Error, kTag, "Cannot write the video page %1", page);
    // The delegate must exist before the loader runs, because the loader receives a reference to
    // it. Assigning also destroys the one from an earlier play.
    m_shown = std::make_unique<YoutubeWebviewDelegate>(episode);
    // The empty test comes first since calling an empty std::function throws. A failure ends in
    // the shared proxy's stop, which resets m_shown, so nothing after this may use it.
    if (!webViewLoader || !webViewLoader(page, *m_shown))
        m_shown->didFailLoadWithError();
}

void YouTubeProxy::stop()
{
    // may run from inside the shown delegate, which touches nothing after it
    m_shown.reset();
}
