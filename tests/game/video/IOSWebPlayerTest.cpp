/*
 * Drives the web player against a scripted page and a clock the test moves by hand, so no real
 * page or waiting is involved. A script lists page messages by second; playVideo loads the page,
 * runTo delivers what is due, and the player turns it into delegate reports. The recorded reports
 * also tell whether the web view still existed, which makes the order of closing and reporting
 * testable. A script has to be set before the playVideo call it is meant for.
 */
#include "game/video/IOSWebPlayer.h"

#include "nxkit/platform/host/NetworkReachability.h"
#include "nxkit/platform/host/ScriptedWebView.h"
#include "nxkit/ui/ScreenSizeMgr.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

namespace {

/// Notes every report, and whether the page was still on screen when it came.
class RecordingPlayerDelegate : public WebPlayerDelegate {
public:
    std::string getPlayerUrl() override { return url; }
    void onPlayerUnstarted() override { note("unstarted"); }
    void onPlayerOpened() override { note("opened"); }
    void onPlayerPlaying() override { note("playing"); }
    void onPlayerPaused() override { note("paused"); }
    void onPlayerEnded() override { note("ended"); }
    void onPlayerClosed() override { note("closed"); }
    void onPlayerTimeout() override { note("timeout"); }
    void onPlayerFailure() override { note("failure"); }
    void onPlayerBuffering() override { note("buffering"); }
    void onPlayerCued() override { note("cued"); }
    void onVideoLinkClicked(const std::string& videoId) override { note("link " + videoId); }

    // The suffix is decided at the moment of the report. A plain "ended" therefore means that the
    // player had dropped its view before telling the delegate.
    void note(const std::string& event) { events.push_back(event + (player && player->getWebView() ? " (shown)" : "")); }

    std::string url = "https://videos.example.invalid/player";
    IOSWebPlayer* player = nullptr;
    std::vector<std::string> events;
};

class IOSWebPlayerTest : public ::testing::Test {
protected:
    IOSWebPlayerTest()
    {
        NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::Reachable);
        ScreenSizeMgr::drawableWidth = 320.0f;
        ScreenSizeMgr::drawableHeight = 480.0f;
        // The player is built from the delegate, so the link back can be set only once both exist.
        delegate->player = &player;
    }
    ~IOSWebPlayerTest() override
    {
        // Reachability and script are shared by the whole process, so they are put back for the
        // next test.
        NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::None);
        NX3::Host::setWebPlayerScript(NX3::Host::parseWebPlayerScript(NX3::Host::defaultWebPlayerScriptText()));
    }

    void script(const std::string& text) { NX3::Host::setWebPlayerScript(NX3::Host::parseWebPlayerScript(text)); }
    /// Moves the timers' clock to the second and runs what is due.
    void runTo(double seconds)
    {
        // The clock must move first, because update() reads it through the lambda given to the
        // timers.
        now = seconds;
        timers.update();
    }

    // The order of these members matters: the timers read the clock and the player uses the timers
    // and the delegate. Being declared last, the player is built last and destroyed first.
    double now = 0.0;
    NX::Timer timers {[this] { return now; }};
    std::shared_ptr<RecordingPlayerDelegate> delegate = std::make_shared<RecordingPlayerDelegate>();
    IOSWebPlayer player {delegate, timers};
};

struct SystemCase {
    const char* name;
    const char* settings;
    bool webKit;
    int controls;
};

// The controls value does not simply follow the view: 9.0 and 9.1 both use WebKit but get 0 and 1,
// and without WebKit 8.4 gets 1 while 7.1 gets 0.
const SystemCase kSystemCases[] = {
    {"8.4", "system-version 8.4\n", false, 1},
    {"9.0", "system-version 9.0\n", true, 0},
    {"9.1", "system-version 9.1\n", true, 1},
    {"9.3", "system-version 9.3\n", true, 1},
    {"7.1 without WebKit", "system-version 7.1\nwebkit no\n", false, 0},
};

} // namespace

TEST_F(IOSWebPlayerTest, TheSystemVersionPicksTheViewAndTheControls)
{
    for (const SystemCase& c : kSystemCases) {
        SCOPED_TRACE(c.name);
        script(c.settings);
        player.playVideo("Ep_1-x");
        ASSERT_TRUE(player.getWebView());
        EXPECT_EQ(player.usesWebKitView(), c.webKit);
        // The id follows the base address after a slash and the parameters are joined with "&"
        // from the start, as in /player/Ep_1-x&controls=0&playsinline=0 for 9.0.
        EXPECT_EQ(player.getWebView()->address(),
            "https://videos.example.invalid/player/Ep_1-x&controls=" + std::to_string(c.controls) + "&playsinline=0");
        // A WebKit view starts with touches switched off, the other kind with touches on.
        EXPECT_EQ(player.getWebView()->userInteractionEnabled, !c.webKit);
    }
}

TEST_F(IOSWebPlayerTest, TheDefaultPagePlaysToItsEndAndTheViewGoesFirst)
{
    player.playVideo("vid1");
    runTo(0.5);
    EXPECT_TRUE(player.isReady());
    runTo(1.0);
    runTo(3.0);
    // "ended" has no "(shown)", so the view was removed before the report.
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"opened (shown)", "playing (shown)", "ended"}));
    EXPECT_FALSE(player.getWebView());
    // This is past the 20 second limit for getting ready; a page that became ready in time must
    // not report a time-out afterwards.
    runTo(25.0);
    EXPECT_EQ(delegate->events.back(), "ended");
}

// A null event means that the state produces no report.
struct StateCase {
    const char* data;
    const char* event;
};

// The data must be a whole number with a known meaning. "1.5" is not cut down to 1, and
// 99999999999, too large for 32 bits, does not wrap round to some other state.
const StateCase kStateCases[] = {
    {"-1", "unstarted (shown)"}, {"1", "playing (shown)"}, {"2", "paused (shown)"}, {"3", "buffering (shown)"},
    {"4", nullptr}, {"5", "cued (shown)"}, {"7", nullptr}, {"1.5", nullptr}, {"x", nullptr}, {"", nullptr}, {"99999999999", nullptr},
};

TEST_F(IOSWebPlayerTest, StatesReachTheDelegateAndOthersDoNothing)
{
    for (const StateCase& c : kStateCases) {
        SCOPED_TRACE(c.data);
        script(std::string("0.1 message onPlayerReady\n1 message onPlayerStateChange ") + c.data + "\n");
        delegate->events.clear();
        // Script times count from playVideo, so the clock goes back to 0 for each case before the
        // page is loaded.
        now = 0.0;
        player.playVideo("vid1");
        runTo(0.1);
        runTo(1.0);
        ASSERT_TRUE(player.getWebView());
        // every message is answered with its data
        EXPECT_EQ(player.getWebView()->responses().back(), c.data);
        // "opened" comes from playVideo itself and not from the ready message, so it is expected
        // in every case.
        std::vector<std::string> expected {"opened (shown)"};
        if (c.event)
            expected.push_back(c.event);
        EXPECT_EQ(delegate->events, expected);
    }
}

TEST_F(IOSWebPlayerTest, APageNeverReadyTimesOutOnceAndAClosedOneNever)
{
    script("");
    player.playVideo("vid1");
    // The limit is 20 seconds from playVideo: at 19.9 the view is still there, at 20.0 it is gone.
    // The later run to 60 shows that the report is not repeated.
    runTo(19.9);
    EXPECT_TRUE(player.getWebView());
    runTo(20.0);
    EXPECT_FALSE(player.getWebView());
    runTo(60.0);
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"opened (shown)", "timeout"}));

    // closed by its page before it was ready: no time-out later
    script("1 message onPlayerClose\n");
    delegate->events.clear();
    // Loading at 100 puts the page's close message at 101 and the time-out at 120. Running to 130
    // would reveal a timer that had survived the closing.
    now = 100.0;
    player.playVideo("vid2");
    runTo(101.0);
    runTo(130.0);
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"opened (shown)", "closed"}));
}

TEST_F(IOSWebPlayerTest, ASecondVideoReplacesTheFirstAndItsTimeout)
{
    script("");
    player.playVideo("vid1");
    runTo(10.0);
    // Loaded at 10, the second page is ready at 25 and sends its link click at 26, before its own
    // limit at 30. The first video's limit would have been 20, so the run to 21 shows that its
    // timer is gone.
    script("15 message onPlayerReady\n16 message onYouTubeLinkClick\n");
    player.playVideo("vid2");
    // Finding "/vid2&" exactly where the base address ends shows that the id was appended directly
    // to it.
    EXPECT_EQ(player.getWebView()->address().find("/vid2&"), std::string("https://videos.example.invalid/player").size());
    runTo(21.0);
    runTo(26.0);
    EXPECT_TRUE(player.isReady());
    runTo(40.0);
    // The click message in the script carries no data, so the reported id is that of the current
    // video.
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"opened (shown)", "opened (shown)", "link vid2 (shown)"}));
}

TEST_F(IOSWebPlayerTest, NoNetworkNoPageOrAHostileIdFailsWithNothingShown)
{
    NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::Unreachable);
    player.playVideo("vid1");
    // The network is back from here on, so the remaining failures come from the id or the address.
    NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::Reachable);
    player.playVideo("../x");
    // The id goes into the address unescaped among "&" parameters, so this one would add a
    // parameter of its own.
    player.playVideo("a&autoplay=1");
    delegate->url = "";
    player.playVideo("vid1");
    delegate->url = "not an address";
    player.playVideo("vid1");
    // One failure for each of the five calls, with neither "opened" nor "(shown)": the player
    // refuses before it creates a view.
    EXPECT_EQ(delegate->events, std::vector<std::string>(5, "failure"));
    EXPECT_FALSE(player.getWebView());
    // no time-out follows a failure
    runTo(60.0);
    EXPECT_EQ(delegate->events.size(), 5u);
}

TEST_F(IOSWebPlayerTest, AFailedNavigationReportsAndTheViewStays)
{
    script("0.2 navigation failed\n");
    player.playVideo("vid1");
    // Touches are off while the page loads. The failed navigation switches them on, and the view
    // stays up, unlike after a time-out.
    EXPECT_FALSE(player.getWebView()->userInteractionEnabled);
    runTo(0.2);
    EXPECT_EQ(delegate->events, (std::vector<std::string>{"opened (shown)", "failure (shown)"}));
    EXPECT_TRUE(player.getWebView()->userInteractionEnabled);
}
