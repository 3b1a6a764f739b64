/*
 * Drives the shared YouTubeProxy through play and stop with its outside contacts replaced by
 * recorders. A play takes the video id from the link, writes a page into the cache folder and
 * hands that page's path to webViewLoader; navigation requests from the page then come back as
 * delegate calls. Links for the browser go to the URL opener instead. The proxy, the loader and
 * the opener outlive a single test, so the fixture hooks them up in SetUp and unhooks them in
 * TearDown.
 */
#include "nxkit/platform/ios/YouTubeProxy.h"

#include "nxkit/core/ApplicationDataFolder.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/host/AtomicFileWrite.h"
#include "nxkit/platform/host/UrlLauncher.h"
#include "nxkit/platform/ios/YouTubeProxyDelegate.h"
#include "nxkit/platform/ios/YoutubeWebviewDelegate.h"
#include "tests/platform/ios/ScopedTestHome.h"

#include <gtest/gtest.h>

#include <filesystem>

namespace {

ZString* z(const std::string& text)
{
    return ZString::createWithUtf8(text.c_str());
}

// Keeps each notice as text in order of arrival, so a test can compare the whole sequence at once
// and catch extra or missing calls.
class RecordingVideoDelegate : public YouTubeProxyDelegate {
public:
    void onVideoLoadFailed() override { calls.push_back("failed"); }
    void onVideoLoaded(int32_t episode) override { calls.push_back("loaded " + std::to_string(episode)); }
    void onVideoPlaying() override { calls.push_back("playing"); }
    void onVideoEnded() override { calls.push_back("ended"); }

    std::vector<std::string> calls;
};

class YouTubeProxyTest : public ::testing::Test {
protected:
    void SetUp() override
    {
        YouTubeProxy::instance()->delegate = &delegate;
        // Answers true without launching a browser. The lambda captures the fixture, so TearDown
        // has to remove it before the fixture is destroyed.
        NX3::Host::setUrlOpener([this](const std::string& url) {
            opened.push_back(url);
            return true;
        });
    }
    void TearDown() override
    {
        // Ends whatever play the test left open, then clears the pointers and callbacks that refer
        // to this fixture or to locals of the test. Clearing the loader also gives the next test a
        // start without a web view.
        YouTubeProxy::instance()->stop();
        YouTubeProxy::instance()->delegate = nullptr;
        YouTubeProxy::webViewLoader = nullptr;
        NX3::Host::setUrlOpener(nullptr);
        ZAutoreleasePool::drain();
    }

    std::string page()
    {
        std::string text;
        NX3::Host::readWholeFile(NX3::applicationCacheFolder() + "/temp_video.html", text);
        return text;
    }

    // Declared first, so the test home is in place before the other members are built and is
    // removed after them.
    ScopedTestHome home;
    RecordingVideoDelegate delegate;
    std::vector<std::string> opened;
};

// An empty videoId means the link must be refused.
struct LinkCase {
    const char* name;
    const char* link;
    const char* videoId;
};

TEST_F(YouTubeProxyTest, VideoIdComesOnlyFromTheVParameter)
{
    // The v parameter counts wherever it stands in the query, and a fragment after it is cut off:
    // abc123#t=30 gives abc123. A forbidden character refuses the whole id and does not shorten
    // it, so abc%27 gives nothing and not abc. A watch link without v must not be mistaken for a
    // bare id.
    const LinkCase cases[] = {
        {"watch link", "https://www.youtube.com/watch?v=abc123", "abc123"},
        {"bare id", "abc123", "abc123"},
        {"v after other parameters", "https://www.youtube.com/watch?feature=share&v=a_b-C9", "a_b-C9"},
        {"fragment", "https://www.youtube.com/watch?v=abc123#t=30", "abc123"},
        {"no parameter", "https://www.youtube.com/watch", ""},
        {"first = is not v", "https://www.youtube.com/watch?list=x&v=abc", "abc"},
        {"script in the parameter", "https://www.youtube.com/watch?v=a');alert(1);//", ""},
        {"quote in a bare id", "abc'def", ""},
        {"markup", "https://www.youtube.com/watch?v=</script><script>alert(1)</script>", ""},
        {"encoded quote", "https://www.youtube.com/watch?v=abc%27", ""},
        {"empty", "", ""},
        {"spaces", "abc def", ""},
    };
    for (const LinkCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.videoId, YouTubeProxy::videoIdFromLink(c.link, VideoServiceSettings()));
    }
    // 1 to 64 characters
    const std::string watch = "https://www.youtube.com/watch?v=";
    // The limit is inclusive: 64 characters pass, and 65 are refused outright rather than cut to
    // 64, in a link and as a bare id alike.
    EXPECT_EQ(std::string(64, 'a'), YouTubeProxy::videoIdFromLink(watch + std::string(64, 'a'), VideoServiceSettings()));
    EXPECT_EQ("", YouTubeProxy::videoIdFromLink(watch + std::string(65, 'a'), VideoServiceSettings()));
    EXPECT_EQ("", YouTubeProxy::videoIdFromLink(std::string(65, 'a'), VideoServiceSettings()));
}

TEST_F(YouTubeProxyTest, PageAsksThePlayerForTheVideoInPoints)
{
    // The fractional height shows that sizes are written as whole pixels: 240.4 must appear as
    // 240.
    const std::string html = YouTubeProxy::makePage("abc123", 320.0f, 240.4f, VideoServiceSettings());
    // Only the presence of each part is checked, not its place in the page.
    for (const char* part : {"background-color:#000000", "Loading video...", "id=\"player\"", "videoId: 'abc123'",
             "width: '320'", "height: '240'", "'modestbranding': 1, 'rel': 0, 'showinfo': 0", "callback://playing",
             "callback://ended", "tag.src = 'https://www.youtube.com/iframe_api'", "function onYouTubeIframeAPIReady()"}) {
        SCOPED_TRACE(part);
        EXPECT_NE(std::string::npos, html.find(part));
    }
    // whatever reaches the writer, no quote or markup gets into the script
    const std::string hostile = YouTubeProxy::makePage("a'</script>\"&", 1.0f, 1.0f, VideoServiceSettings());
    // Unlike videoIdFromLink, makePage does not refuse such an id but escapes it. Quotes, angle
    // brackets and the ampersand become JavaScript hex escapes, so the quote cannot end the string
    // literal and the HTML parser sees no closing script tag. The slash stays as it is.
    EXPECT_NE(std::string::npos, hostile.find("videoId: 'a\\x27\\x3C/script\\x3E\\x22\\x26'"));
}

TEST_F(YouTubeProxyTest, WithoutAWebViewThePlayFails)
{
    // No loader is set here, so the play has nothing to show its page in. The page is still
    // written first, which the last check relies on.
    YouTubeProxy::instance()->play(z("https://www.youtube.com/watch?v=abc123"), 3, 0, 0, 640, 480);
    EXPECT_EQ(std::vector<std::string>{"failed"}, delegate.calls);
    EXPECT_EQ(nullptr, YouTubeProxy::instance()->shownWebView());
    EXPECT_NE(std::string::npos, page().find("videoId: 'abc123'"));
}

TEST_F(YouTubeProxyTest, NavigationNoticesReachTheDelegate)
{
    std::string loadedPage;
    // Returning true tells the proxy that the page is loading, so it keeps a web view to show.
    YouTubeProxy::webViewLoader = [&loadedPage](const std::string& path, YoutubeWebviewDelegate&) {
        loadedPage = path;
        return true;
    };
    // The episode number 7 has to come back in the loaded notice below.
    YouTubeProxy::instance()->play(z("abc123"), 7, 0, 0, 640, 480);
    YoutubeWebviewDelegate* webView = YouTubeProxy::instance()->shownWebView();
    ASSERT_NE(nullptr, webView);
    EXPECT_EQ(NX3::applicationCacheFolder() + "/temp_video.html", loadedPage);
    // The test calls the web view's callbacks itself, playing the part of the platform.
    webView->webViewDidFinishLoad();
    struct NavigationCase {
        const char* url;
        bool allowed;
    };
    // Callback addresses are signals from the page and not places to go, so each is answered with
    // false. The paused one is swallowed without a notice, which is why the delegate's list below
    // holds only three entries.
    const NavigationCase navigations[] = {
        {"https://www.youtube.com/embed/abc123", true},
        {"callback://playing", false},
        {"callback://paused", false},
        {"callback://ended", false},
    };
    for (const NavigationCase& n : navigations) {
        SCOPED_TRACE(n.url);
        EXPECT_EQ(n.allowed, webView->shouldStartLoadWithRequest(n.url));
    }
    EXPECT_EQ((std::vector<std::string>{"loaded 7", "playing", "ended"}), delegate.calls);
    YouTubeProxy::instance()->stop();
    EXPECT_EQ(nullptr, YouTubeProxy::instance()->shownWebView());
    // A second stop with nothing shown must be tolerated, as TearDown stops once more after every
    // test.
    YouTubeProxy::instance()->stop();
}

TEST_F(YouTubeProxyTest, RefusedLinksShowNothing)
{
    bool loaded = false;
    // The assignment inside the return both notes the call and answers true. As this loader would
    // succeed, only the check of the link can keep these plays from showing.
    YouTubeProxy::webViewLoader = [&loaded](const std::string&, YoutubeWebviewDelegate&) { return loaded = true; };
    const char* links[] = {"https://www.youtube.com/watch", "https://www.youtube.com/watch?v=a'b", "abc\"def"};
    for (const char* link : links) {
        SCOPED_TRACE(link);
        YouTubeProxy::instance()->play(z(link), 1, 0, 0, 640, 480);
    }
    EXPECT_FALSE(loaded);
    // A refused link is silent: the delegate does not even get the failed notice that a missing
    // web view causes.
    EXPECT_TRUE(delegate.calls.empty());
    // The link is checked before the page is written, so no file may appear.
    EXPECT_FALSE(std::filesystem::exists(NX3::applicationCacheFolder() + "/temp_video.html"));
}

TEST_F(YouTubeProxyTest, YoukuLinksGoToTheBrowser)
{
    // The link must reach the opener unchanged. With no loader set, a wrong turn into the web view
    // path would show up as a failed notice.
    YouTubeProxy::instance()->play(z("https://v.youku.com/v_show/id_X.html"), 1, 0, 0, 640, 480);
    EXPECT_EQ(std::vector<std::string>{"https://v.youku.com/v_show/id_X.html"}, opened);
    EXPECT_EQ(nullptr, YouTubeProxy::instance()->shownWebView());
    EXPECT_TRUE(delegate.calls.empty());
}

} // namespace
