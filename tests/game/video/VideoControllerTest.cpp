/*
 * Checks two parts of video playback: how a VideoController turns player events into screen
 * orientation and delegate calls, and how PlayerAdsHelper counts videos to decide when an ad is
 * due. The controller tests record each delegate call together with the orientation at that
 * moment. The ad tests run against a property store of their own and a configuration fed from XML.
 * Both parts touch process-wide state (the orientation, the property store, the helper's
 * configuration pointer), which the fixtures put back afterwards.
 */
#include "game/video/VideoController.h"

#include "game/shell/PlayerSettings.h"
#include "game/video/BannerServerVideoConfig.h"
#include "game/video/PlayerAdsHelper.h"
#include "game/widgets/ScreenOrientation.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/PropertyStore.h"
#include "nxkit/core/XMLDocument.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZData.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "tests/core/StoreTestFolder.h"
#include "tests/platform/ios/ScopedTestHome.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

class RecordingScreen : public PlayerControllerDelegate {
public:
    void onVideoStarted() override { note("started"); }
    void onVideoPlaying() override { note("playing"); }
    void onVideoEnded() override { note("ended"); }
    void onVideoClosed() override { note("closed"); }
    void onPlayerFailure() override { note("failure"); }
    void showVideoMessage() override { note("connection error"); }
    // The orientation is taken during the call, so the expected strings also prove that the
    // controller turns the screen before it tells the delegate.
    void note(const std::string& event) { events.push_back(event + (isScreenOrientation(1) ? " landscape" : " portrait")); }
    std::vector<std::string> events;
};

/// A screen written before the end and the close had names of their own.
class ClosingScreen : public PlayerControllerDelegate {
public:
    void onPlayerFailure() override {}
    // Handles neither onVideoEnded nor onVideoClosed, so both reach it by way of the base class,
    // which passes them on to this older call.
    void onPlayerClosed() override { ++closes; }
    int closes = 0;
};

class VideoControllerTest : public ::testing::Test {
protected:
    VideoControllerTest()
    {
        ScreenSizeMgr::setSafeAreaInsets(0.0f, 0.0f, 0.0f, 0.0f);
        ScreenSizeMgr::setScreenSize(640.0f, 960.0f);
        ScreenSizeMgr::setDrawableSize(640, 960);
    }
    // The orientation is global and would otherwise carry over into the next test.
    ~VideoControllerTest() override { setScreenOrientation(0, 0); }

    // Declared before the controller, which keeps its address: members are built in this order and
    // destroyed in reverse.
    RecordingScreen screen;
    VideoController controller {&screen};
};

} // namespace

TEST_F(VideoControllerTest, LandscapeWhilePlayingAndPortraitAfterAnEndOrAClose)
{
    controller.onPlayerOpened();
    EXPECT_TRUE(controller.isPlaying());
    controller.onPlayerPlaying();
    // Pausing and buffering add no event to the expected list.
    controller.onPlayerPaused();
    controller.onPlayerBuffering();
    controller.onPlayerEnded();
    controller.onPlayerOpened();
    controller.onPlayerClosed();
    controller.onPlayerOpened();
    // While the player is open a failure is not passed on; the single "failure" in the list comes
    // from the time-out that follows.
    controller.onPlayerFailure();
    controller.onPlayerTimeout();
    EXPECT_FALSE(controller.isPlaying());
    EXPECT_EQ(screen.events, (std::vector<std::string>{"started landscape", "playing landscape", "ended portrait", "started landscape",
                                 "closed portrait", "started landscape", "failure portrait"}));
    // the older proxy page only passes on playing and ended
    screen.events.clear();
    // Neither load call reaches the screen, and this set of calls leaves the orientation alone: it
    // is still portrait from the time-out above.
    controller.onVideoLoaded(3);
    controller.onVideoLoadFailed();
    controller.onVideoPlaying();
    controller.onVideoEnded();
    EXPECT_EQ(screen.events, (std::vector<std::string>{"playing portrait", "ended portrait"}));
}

// A player that fails before it opened (offline, no player page) never closes: the screen hears of the connection
// error at once. An opened page that fails is left to its time-out, which the screen hears as a failure.
TEST_F(VideoControllerTest, APlayerThatCouldNotOpenTellsTheScreenOfTheConnectionError)
{
    struct Case {
        const char* name;
        // Brings the controller into the state in which the failure arrives. The lambdas capture
        // nothing, so they convert to plain function pointers.
        void (*before)(VideoController&);
        std::vector<std::string> heard;
    };
    const Case cases[] = {
        {"never opened", [](VideoController&) {}, {"connection error portrait"}},
        {"opened", [](VideoController& c) { c.onPlayerOpened(); }, {"started landscape"}},
        {"after an end", [](VideoController& c) { c.onPlayerOpened(); c.onPlayerEnded(); },
         {"started landscape", "ended portrait", "connection error portrait"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingScreen heard;
        VideoController player(&heard);
        c.before(player);
        player.onPlayerFailure();
        EXPECT_EQ(heard.events, c.heard);
        // The "opened" row leaves the screen in landscape, so the orientation is reset to keep the
        // rows independent.
        setScreenOrientation(0, 0);
    }
    VideoController alone(nullptr);
    // There is nothing to compare; the failure just has to pass without a delegate to call.
    alone.onPlayerFailure();
}

TEST_F(VideoControllerTest, WithoutAScreenOnlyTheOrientationChanges)
{
    VideoController alone(nullptr);
    alone.onPlayerOpened();
    EXPECT_TRUE(isScreenOrientation(1));
    alone.onPlayerTimeout();
    EXPECT_TRUE(isScreenOrientation(0));

    ClosingScreen older;
    VideoController forOlder(&older);
    forOlder.onPlayerEnded();
    forOlder.onPlayerClosed();
    // One close for the end and one for the close itself.
    EXPECT_EQ(older.closes, 2);
    EXPECT_EQ(forOlder.getDelegate(), &older);
}

namespace {

class PlayerAdsHelperTest : public ::testing::Test {
protected:
    PlayerAdsHelperTest()
    {
        // The store is in place before the preferences are created. storePath is a member, so it
        // is already set when this body runs.
        NX3::PropertyStore::setStandard(std::make_shared<NX3::PropertyStore>(storePath));
        preferences = (new Preferences())->init();
        config = (new BannerServerVideoConfig())->init();
        PlayerAdsHelper::videoConfig = config;
    }
    ~PlayerAdsHelperTest() override
    {
        // The helper holds a plain pointer, so it is cleared before the configuration is released.
        PlayerAdsHelper::videoConfig = nullptr;
        config->release();
        preferences->release();
        NX3::PropertyStore::setStandard(nullptr);
        ZAutoreleasePool::drain();
    }

    // Sets the frequency the way a server reply would, by parsing XML and passing its root to the
    // configuration. The document is released after the update because the root node belongs to
    // it.
    void cartoonFrequency(int32_t frequency)
    {
        const std::string reply = "<r><bms_game_parameter_videocartoon_frequency>" + std::to_string(frequency)
            + "</bms_game_parameter_videocartoon_frequency></r>";
        auto* document = new XMLDocument();
        document->init();
        document->parseData(ZData::createWithBytes(reply.data(), int32_t(reply.size())));
        config->updateWithXMLNode(document->root);
        document->release();
    }
    int32_t count() { return preferences->getIntForKey(ZString::createWithUtf8("PREFS_FINISHED_VIDEO_COUNT"), 0); }

    /// Whether an ad was due before each of n videos, none shown (no interstitial is ready here).
    std::string dueBefore(int videos)
    {
        std::string due;
        for (int i = 0; i < videos; ++i) {
            // Asked before the attempt below, because the attempt counts the video and so changes
            // the answer. The result reads as one character per video, "A" for due.
            due += PlayerAdsHelper::isAdDue() ? "A" : "-";
            bool called = false;
            EXPECT_FALSE(PlayerAdsHelper::tryToShowAdBeforeVideo({2, 7, 2, false, "", 3}, [&called] { called = true; }));
            EXPECT_FALSE(called);
        }
        return due;
    }

    ScopedTestHome home;
    std::string storePath = (freshTestFolder() / "userdefaults.nxps").string();
    Preferences* preferences = nullptr;
    BannerServerVideoConfig* config = nullptr;
};

} // namespace

TEST_F(PlayerAdsHelperTest, TheCountRunsUpToTheFrequency)
{
    // No frequency has been given yet, and the default acts as one: with a count of 0 nothing is
    // due, and from 1 on an ad is due.
    EXPECT_EQ(dueBefore(1), "-");
    EXPECT_EQ(count(), 1);
    // due but nothing ready: counted, and tried again before the next video
    EXPECT_EQ(dueBefore(2), "AA");
    EXPECT_EQ(count(), 3);

    // Removing the key restarts the count at 0. With a frequency of 3 the counts 0, 1 and 2 give
    // "-" and the count of 3 gives "A"; the fourth video is then counted as well.
    preferences->removeKey(ZString::createWithUtf8("PREFS_FINISHED_VIDEO_COUNT"), false);
    cartoonFrequency(3);
    EXPECT_EQ(dueBefore(4), "---A");
    EXPECT_EQ(count(), 4);
}

TEST_F(PlayerAdsHelperTest, NoAdWithoutAConfigurationOrWithAdsOff)
{
    PlayerAdsHelper::videoConfig = nullptr;
    EXPECT_EQ(dueBefore(3), "---");
    // Videos are counted even while no configuration is set.
    EXPECT_EQ(count(), 3);
    PlayerAdsHelper::videoConfig = config;
    setAdDisabled();
    // With the configuration back and a count of 3 an ad would be due, so the dashes come from ads
    // being disabled. Counting goes on, from 3 to 5.
    EXPECT_EQ(dueBefore(2), "--");
    EXPECT_EQ(count(), 5);
}
