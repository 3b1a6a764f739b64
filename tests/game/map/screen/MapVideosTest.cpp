/*
 * Drives the map screen through its rewarded-video, cartoon, spin and ad-link paths, and checks
 * what each leaves behind in energy, coins, purchase flags, sounds, child popups and stored
 * preferences. The base fixture records coin events in gains and purchase switches in flags; a
 * test enters the map, calls a handler and compares those lists or the child count. The second
 * fixture adds a scripted web page and a clock moved by the test, because the in-place player
 * steps on the application's timers. Much of this state is shared by the whole process, so it is
 * reset around the tests, and a test that enters the map repeatedly releases the screen between
 * passes.
 */
#include "game/shell/EnergyHelper.h"
#include "game/map/CartoonNode.h"
#include "game/map/GatesNode.h"
#include "game/features/dailyspin/SpinButton.h"
#include "game/map/screen/MapSelectController.h"
#include "game/menus/EnergyGiftPopup.h"
#include "game/shell/CoinsEvents.h"
#include "game/shell/PreferenceValues.h"
#include "nxad/AdsEvents.h"
#include "nxad/InterstitialSystem.h"
#include "nxkit/app/ApplicationEvents.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZNumber.h"
#include "nxkit/platform/host/NetworkReachability.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Popup.h"
#include "game/shell/BuildSettings.h"
#include "game/video/IOSWebPlayer.h"
#include "game/video/WebPlayer.h"
#include "game/widgets/ScreenOrientation.h"
#include "nxkit/app/Application.h"
#include "nxkit/core/Clock.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/Timer.h"
#include "nxkit/platform/host/ScriptedWebView.h"
#include "nxkit/platform/host/WebPlayerScript.h"
#include "tests/game/map/screen/MapScreenFixture.h"
#include "tests/nxad/FakeAds.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

/// The map screen with a scripted video system: one video delivered, shown or failed by the test.
class MapVideosTest : public MapScreenTest {
protected:
    void SetUp() override
    {
        MapScreenTest::SetUp();
        EnergyHelper::resetEnergy(true);
        videos = std::make_unique<ScriptedVideos>();
        // Coin gains are recorded from the event bus, so a test sees a grant whichever path made
        // it, and a double grant shows as a second entry.
        coins = NX3::getEventBus()->subscribeVoid<Events::CoinsGained>(
            [this](const Events::CoinsGained& e) { gains.emplace_back(e.amount, e.gainReason); });
        // Source of the {40, 5} pairs expected below: 40 is the amount fixed here, 5 the gain
        // reason carried by the event.
        CartoonNode::configuredCoins = [] { return 40; };
        MapSelectController::setExternalPurchasesAllowed = [this](bool allowed) { flags.push_back(allowed); };
        // A cartoon's reward is remembered both in its node and in the preferences. Both are
        // cleared, or a reward from an earlier test would make this one grant nothing.
        for (int32_t number : {1, 2}) {
            cartoon(number)->resetState();
            writePrefsBool(ZString::createWithStdString(CartoonNode::rewardedKey(number)), false);
        }
    }

    void TearDown() override
    {
        // Covers tests that leave the map open. A test that releases the map itself must also null
        // the pointer, or it would be released twice.
        if (screen)
            screen->release();
        // Both hooks are static and outlive the fixture. The purchases hook captures this, so it
        // has to be dropped before the fixture is destroyed.
        CartoonNode::configuredCoins = [] { return CartoonNode::kDefaultCoins; };
        MapSelectController::setExternalPurchasesAllowed = nullptr;
        // The scripted videos go after the screen that may still be using them and before the base
        // fixture is torn down.
        videos.reset();
        MapScreenTest::TearDown();
    }

    void enter()
    {
        // Overwrites the pointer without releasing the old screen, so a second call needs a
        // release first.
        screen = enterNewMap();
    }

    FakeInterstitial* deliverVideo() { return videos->deliver(); }

    // Walks the children from the last to the first, so with two popups of the same type the one
    // later in the child list is returned. Gives null when no child has that type, which tests use
    // as proof that no popup was shown.
    template <class T>
    T* newest() const
    {
        for (int32_t i = screen->childrenCount() - 1; i >= 0; --i) {
            if (auto* popup = dynamic_cast<T*>(screen->getChild(i)))
                return popup;
        }
        return nullptr;
    }

    static CartoonNode* cartoon(int32_t number) { return MapStructure::instance()->getCartoonNode(number); }

    std::unique_ptr<ScriptedVideos> videos;
    // Non-null from enter() until the test or TearDown releases the map.
    MapSelectController* screen = nullptr;
    NX3::Subscription coins;
    // One pair of amount and gain reason per CoinsGained event, in order of arrival.
    std::vector<std::pair<int32_t, int32_t>> gains;
    // One entry per switch of external purchases: false when they are held, true when they are
    // given back. A complete hold therefore reads {false, true}.
    std::vector<bool> flags;
};

} // namespace

namespace {

/// The video site the build settings name, the sample player page's script and a clock the test moves: the map's
/// own web player runs on the application's timers.
class MapInPlacePlayerTest : public MapVideosTest {
protected:
    void SetUp() override
    {
        // The base set-up has to come first, as the lines below only add the player's surroundings
        // to a working map fixture.
        MapVideosTest::SetUp();
        BuildSettings settings;
        // An ASSERT here ends only SetUp, but it also marks the test as failed, so the test body
        // is not run with half-made settings.
        ASSERT_TRUE(parseBuildSettings(R"({"video_site_host": "videos.example.test"})", settings));
        applyBuildSettings(settings);
        NX3::Host::setWebPlayerScript(NX3::Host::parseWebPlayerScript(NX3::Host::defaultWebPlayerScriptText()));
        NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::Reachable);
        // A fixed starting time; play() moves on from it, so the player's timing does not depend
        // on how fast the test runs.
        NX3::setSystemClock(1700000000.0);
    }

    void TearDown() override
    {
        // Orientation, clock, reachability and build settings are global. A test that stops in the
        // middle of a cartoon would otherwise hand landscape and a frozen clock to the next one.
        setScreenOrientation(0, 0);
        NX3::clearSystemClock();
        NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::None);
        applyBuildSettings(BuildSettings {});
        MapVideosTest::TearDown();
    }

    /// Seconds of frames: the application's timers (the player page's steps) and the screen's update.
    void play(float seconds)
    {
        // The clock moves first, then the timers, then the screen, so a page step that falls due
        // in a frame has run before the map updates in that same frame. One second is about 60
        // such rounds.
        for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f) {
            NX3::advanceSystemClock(1.0 / 60.0);
            NX::Application::instance()->timers.update();
            screen->update(1.0f / 60.0f);
        }
    }

    // Null means that no page is open, which is how the tests recognise a closed or never opened
    // player. It needs an entered map, since nothing on the way to the page is checked for null.
    NX3::Host::ScriptedWebView* page() const { return screen->getWebPlayer()->getPlatformPlayer()->getWebView(); }

    // A key that was never written reads as 0, so a first increment can be checked without
    // preparing the key.
    static int64_t storedCount(const char* key)
    {
        return Preferences::instance->getIntForKey(ZString::createWithUtf8(key), 0);
    }
};

} // namespace

TEST_F(MapVideosTest, AWatchedVideoGrantsEnergyWithItsGiftOnceAndAnyOtherEndNothing)
{
    struct Case {
        const char* name;
        bool deliver;
        VideoEnd end;
        // Whether energy and its gift popup are expected; the popup flag below covers a popup of
        // either kind, gift or connection message.
        bool energy;
        bool popup;
    };
    const Case cases[] = {
        {"watched: the energy and its gift popup", true, VideoEnd::Watched, true, true},
        {"closed before its end: nothing", true, VideoEnd::Skipped, false, false},
        {"failed: the connection message", true, VideoEnd::Failed, false, true},
        {"nothing loaded: fails at once", false, VideoEnd::Failed, false, true},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enter();
        // Starts from exactly 0, so the energy afterwards must equal either one video's grant or
        // 0, with no cap or earlier balance blurring the result.
        while (EnergyHelper::getCurrentEnergy() > 0)
            EnergyHelper::spendEnergyForLevel();
        // Stays null in the last case: the request then finds nothing loaded and has to fail by
        // itself.
        FakeInterstitial* video = c.deliver ? deliverVideo() : nullptr;
        // Counted before the request, because with no video loaded the message can be added inside
        // the request itself.
        const int32_t children = screen->childrenCount();
        screen->onVideoAdRequest();
        endVideo(video, c.end);
        // a second report of the same show pays nothing more
        endVideo(video, c.end);
        mok2::EnergyGiftPopup* gift = newest<mok2::EnergyGiftPopup>();
        EXPECT_EQ(gift != nullptr, c.energy);
        EXPECT_EQ(EnergyHelper::getCurrentEnergy(), c.energy ? EnergyHelper::getEnergyForVideoAd() : 0);
        EXPECT_EQ(screen->childrenCount() > children, c.popup);
        // The next pass enters a new map, so this one must go now; the null keeps TearDown from
        // releasing it again if a later pass stops early.
        screen->release();
        screen = nullptr;
    }
}

TEST_F(MapVideosTest, TheMapGoneEndsTheVideosCallbacks)
{
    enter();
    FakeInterstitial* video = deliverVideo();
    screen->onVideoAdRequest();
    screen->release();
    screen = nullptr;
    // Read after the release, so the comparison covers just what the late reports do.
    const int32_t energy = EnergyHelper::getCurrentEnergy();
    // The full sequence of a watched video arrives after the map is freed. A callback still bound
    // to the screen would touch freed memory here or grant energy.
    video->reportWillBeShown();
    video->reportShown(true);
    EXPECT_EQ(EnergyHelper::getCurrentEnergy(), energy) << "nothing granted to a freed map";
}

TEST_F(MapInPlacePlayerTest, AnInPlaceCartoonIsRewardedOnceAfterThePause)
{
    enter();
    CartoonNode* first = cartoon(1);
    ASSERT_NE(first, nullptr);
    ASSERT_FALSE(first->getVideoId().empty()) << "the test map's cartoons have episodes";
    first->showQuestion();
    screen->onCartoonWatchRequested(first);
    EXPECT_EQ(flags, std::vector<bool>{false}) << "external purchases held while the cartoon plays";
    // Cleared after the request, so the final check sees just the sounds that follow the player's
    // closing.
    sounds->log.clear();
    screen->onPlayerClosed();
    EXPECT_EQ(flags, (std::vector<bool>{false, true}));
    // The two runs bracket the pause: nothing after 0.45 s, the coins by 0.55 s. Changing the
    // pause beyond these bounds breaks one of the two checks.
    run(screen, 0.45f);
    EXPECT_TRUE(gains.empty()) << "not before the pause is over";
    run(screen, 0.1f);
    EXPECT_EQ(gains, (std::vector<std::pair<int32_t, int32_t>>{{40, 5}}));
    // The grant must settle all three records: the node is rewarded, no longer pending, and the
    // preference is written so that the reward is remembered.
    EXPECT_TRUE(first->isRewarded());
    EXPECT_FALSE(first->isRewardPending());
    EXPECT_TRUE(readPrefsBool(ZString::createWithStdString(CartoonNode::rewardedKey(1))));
    EXPECT_EQ(sounds->log, std::vector<int64_t>{SND_MUSIC_MENU});

    // The same closing call again, now with the reward already given; one second is well past the
    // pause, so a second grant would have shown up.
    screen->onPlayerClosed();
    run(screen, 1.0f);
    EXPECT_EQ(gains.size(), 1u) << "a replay grants nothing";
}

// Watch on a cartoon's question plays its episode over the map on the map's own web player, with no ad due: the
// sounds stop, the page counts the video once it plays, and after its end and the pause the coins are granted.
TEST_F(MapInPlacePlayerTest, TheCartoonPlaysInPlaceAndIsRewardedAfterItsEnd)
{
    enter();
    CartoonNode* first = cartoon(1);
    first->showQuestion();
    // Taken as a baseline, so the check below measures what this one request adds.
    const int64_t videosBefore = storedCount("PREFS_FINISHED_VIDEO_COUNT");
    sounds->log.clear();
    screen->onCartoonWatchRequested(first);
    ASSERT_NE(page(), nullptr) << "the player's page over the map";
    // The slash and the ampersand pin the id to a whole part of the address, so a longer id that
    // merely contains this one does not match.
    EXPECT_NE(page()->address().find("/" + first->getVideoId() + "&"), std::string::npos) << page()->address();
    EXPECT_EQ(sounds->log, (std::vector<int64_t>{RecordingSounds::kAllStopped, RecordingSounds::kAllStopped}))
        << "at the request and again as the player opens";
    EXPECT_EQ(storedCount("PREFS_FINISHED_VIDEO_COUNT"), videosBefore + 1) << "the ad gate counted the video";
    EXPECT_TRUE(isScreenOrientation(1)) << "the cartoon in landscape";

    // Stops while the episode is playing: late enough for the page to have reported playback, too
    // early for its end.
    play(1.2f);
    EXPECT_EQ(storedCount("PREFS_PLAYER_VIDEOS_WATCHED"), 1) << "playing";
    EXPECT_TRUE(gains.empty());
    // By 3.2 s in total the script has ended the episode, which closes the page and brings
    // portrait back.
    play(2.0f);
    EXPECT_EQ(page(), nullptr) << "the page closed at the episode's end";
    EXPECT_TRUE(isScreenOrientation(0));
    // Longer than the 0.55 s within which the pause was seen to end, so the reward is due even if
    // the page closed in the very last frame.
    play(0.6f);
    EXPECT_EQ(gains, (std::vector<std::pair<int32_t, int32_t>>{{40, 5}}));
    EXPECT_TRUE(first->isRewarded());
}

// A replay of a rewarded cartoon plays in place too and grants nothing; a page that never gets ready fails the
// player, and the map tells the player so once its size changes.
TEST_F(MapInPlacePlayerTest, AReplayGrantsNothingAndAStalledPageFailsWithTheMessage)
{
    enter();
    screen->onCartoonReplayRequested(cartoon(2));
    ASSERT_NE(page(), nullptr);
    EXPECT_NE(page()->address().find(cartoon(2)->getVideoId()), std::string::npos);
    // Long enough for the whole scripted episode and the pause after it, so an empty gains list
    // means no grant rather than one still to come.
    play(4.0f);
    EXPECT_EQ(page(), nullptr);
    EXPECT_TRUE(gains.empty()) << "a replay grants nothing";

    // Replaced between the two replays, so the page opened by the next request runs this script
    // and gets no ready signal.
    NX3::Host::setWebPlayerScript(NX3::Host::parseWebPlayerScript("# a page that never answers\n"));
    screen->onCartoonReplayRequested(cartoon(2));
    ASSERT_NE(page(), nullptr);
    // Half a second beyond the player's own limit, taken from its constant so that the test
    // follows a changed timeout.
    play(static_cast<float>(IOSWebPlayer::kReadyTimeoutSeconds) + 0.5f);
    EXPECT_EQ(page(), nullptr) << "closed as timed out";
    // Counted after the timeout but before the size change, so the one added child must come from
    // the event.
    const int32_t children = screen->childrenCount();
    NX3::getEventBus()->post(Events::ApplicationPhysicalSizeChanged {});
    EXPECT_EQ(screen->childrenCount(), children + 1) << "the connection message";
}

// A cartoon whose player cannot open (offline, or no player page in the build) sends the map the connection error:
// its message shows at once, the purchases and the music come back, and the cartoon's reward is dropped, so a later
// replay's pause grants nothing.
TEST_F(MapInPlacePlayerTest, ACartoonThatCannotStartShowsTheConnectionMessageAndGrantsNothing)
{
    struct Case {
        const char* name;
        bool reachable;
        const char* settings;
    };
    // Two separate reasons for not opening: the first has a video site but no network, the second
    // has a network but settings without a site.
    const Case cases[] = {
        {"offline", false, R"({"video_site_host": "videos.example.test"})"},
        {"no player page", true, "{}"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        NX3::Host::setReachabilityOverride(c.reachable ? NX3::Host::ReachabilityOverride::Reachable
                                                       : NX3::Host::ReachabilityOverride::Unreachable);
        BuildSettings settings;
        ASSERT_TRUE(parseBuildSettings(c.settings, settings));
        applyBuildSettings(settings);
        enter();
        cartoon(1)->showQuestion();
        // Drops what earlier passes and entering the map may have recorded, leaving just this
        // request's hold and return.
        flags.clear();
        const int32_t children = screen->childrenCount();
        sounds->log.clear();
        screen->onCartoonWatchRequested(cartoon(1));
        EXPECT_EQ(page(), nullptr) << "no player page over the map";
        EXPECT_EQ(screen->childrenCount(), children + 1) << "the connection message";
        EXPECT_EQ(flags, (std::vector<bool>{false, true})) << "purchases held, then given back";
        // A single stop here, against two when the player really opens: the second stop belongs to
        // the opening, which is not reached.
        EXPECT_EQ(sounds->log, (std::vector<int64_t>{RecordingSounds::kAllStopped, SND_MUSIC_MENU}));
        EXPECT_TRUE(isScreenOrientation(0));

        // Plays the part of a later closing. If the failed start had left the reward pending, the
        // pause after this call would pay it out.
        screen->onPlayerClosed();
        run(screen, 1.0f);
        EXPECT_TRUE(gains.empty()) << "the cartoon that never played is not rewarded";
        EXPECT_FALSE(cartoon(1)->isRewarded());
        screen->release();
        screen = nullptr;
    }
}

// Calls the static grant pass directly, without the player or its pause. The return value tells
// whether the pass granted a reward, so a caller can go on until it gets false.
TEST_F(MapVideosTest, TwoPendingRewardsAreGrantedOnePerPassAndAHeldOneIsLetGo)
{
    enter();
    CartoonNode* first = cartoon(1);
    CartoonNode* second = cartoon(2);
    ASSERT_NE(second, nullptr);
    ASSERT_NE(first, nullptr);
    first->showQuestion();
    second->showQuestion();
    // Both are pending at once, which shows that a pass stops after its first grant: cartoon 1 is
    // paid in the first, cartoon 2 in the second, and the third finds nothing.
    first->setRewardPending(true);
    second->setRewardPending(true);
    EXPECT_TRUE(MapSelectController::grantWatchedCartoonRewards());
    EXPECT_TRUE(first->isRewarded());
    EXPECT_TRUE(second->isRewardPending()) << "waits for the next pass";
    EXPECT_TRUE(MapSelectController::grantWatchedCartoonRewards());
    EXPECT_TRUE(second->isRewarded());
    EXPECT_FALSE(MapSelectController::grantWatchedCartoonRewards());
    EXPECT_EQ(gains.size(), 2u);

    // Everything that would block a grant is undone, both the node's flag and the stored one
    // below, so that the held flag is the only thing left to stop it.
    second->setRewarded(false);
    second->setRewardHeld(true);
    second->setRewardPending(true);
    writePrefsBool(ZString::createWithStdString(CartoonNode::rewardedKey(2)), false);
    // The pass also clears the held flag, so a hold cancels one pending reward and does not stay
    // on the cartoon.
    EXPECT_FALSE(MapSelectController::grantWatchedCartoonRewards()) << "a held reward is let go, not granted";
    EXPECT_FALSE(second->isRewardHeld());
}

TEST_F(MapVideosTest, BackFromTheVideoScreenTheWatchedCartoonIsRewarded)
{
    enter();
    struct Case {
        const char* name;
        // Typed as the base object because the flag may arrive as a number or as text, and both
        // forms have to be understood.
        ZObject* watched;
        bool rewarded;
    };
    // made after the screen's frames: the values live in this frame's pool
    const Case cases[] = {
        {"watched, as a number", ZNumber::numberWithInt(1), true},
        {"watched, as older builds' text", ZString::createWithInt(1), true},
        {"not watched", ZNumber::numberWithInt(0), false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        gains.clear();
        // All cases use the same cartoon on the same map, so node and preference are reset or the
        // second case would find it already rewarded.
        cartoon(2)->resetState();
        writePrefsBool(ZString::createWithStdString(CartoonNode::rewardedKey(2)), false);
        cartoon(2)->showQuestion();
        ZDictionary* parameters = ZDictionary::create();
        parameters->setObjectForKey(c.watched, ZString::createWithUtf8("isVideoWatched"));
        // The cartoon's number travels as text, unlike the numeric form of the watched flag.
        parameters->setObjectForKey(ZString::createWithInt(2), ZString::createWithUtf8("pendingRewardCartoonNodeId"));
        screen->onReturnFromVideoScreen(parameters);
        EXPECT_EQ(cartoon(2)->isRewarded(), c.rewarded);
        using Gains = std::vector<std::pair<int32_t, int32_t>>;
        EXPECT_EQ(gains, (c.rewarded ? Gains{{40, 5}} : Gains{}));
    }
}

TEST_F(MapVideosTest, APlayerFailureShowsTheMessageOnlyOnceTheSizeChanges)
{
    enter();
    const int32_t children = screen->childrenCount();
    // The failure is only remembered here; the message waits for the size event that follows.
    screen->onPlayerFailure();
    EXPECT_EQ(screen->childrenCount(), children);
    NX3::getEventBus()->post(Events::ApplicationPhysicalSizeChanged{});
    EXPECT_EQ(screen->childrenCount(), children + 1);
    // The first event used up the remembered failure, so later size changes add no more popups.
    NX3::getEventBus()->post(Events::ApplicationPhysicalSizeChanged{});
    EXPECT_EQ(screen->childrenCount(), children + 1) << "once";
}

TEST_F(MapVideosTest, TheSpinTutorialWaitsForAReadyVideoOnline)
{
    ASSERT_NE(manager->loadResource(FL_TUTOR, true), nullptr);
    struct Case {
        const char* name;
        bool twelfthWon;
        bool opened;
        bool ready;
        bool reachable;
        bool pending;
    };
    // The first row meets every condition and each other row breaks exactly one, so a wrong result
    // points to the condition that is ignored.
    const Case cases[] = {
        {"all met", true, false, true, true, true},
        {"the twelfth level not won", false, false, true, true, false},
        {"the spin opened before", true, true, true, true, false},
        {"no video ready", true, false, false, true, false},
        {"offline", true, false, true, false, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Levels count from zero here, so index 11 is the twelfth.
        setLevelCompleted(0, 11, c.twelfthWon);
        writePrefsBool(ZString::createWithUtf8("PREFS_SPIN_TO_WIN_SPIN_OPENED"), c.opened);
        // The video system keeps its state between rows. A video is delivered only if none is
        // ready; the offline row needs a new one because the row before it discarded it.
        if (c.ready && videos->system->getState() != nxad::InterstitialSystem::State::Ready)
            deliverVideo();
        if (!c.ready)
            videos->system->discard();
        NX3::Host::setReachabilityOverride(c.reachable ? NX3::Host::ReachabilityOverride::Reachable
                                                       : NX3::Host::ReachabilityOverride::Unreachable);
        EXPECT_EQ(MapSelectController::isSpinTutorialPending(), c.pending);
    }
    // The last row left the network off, so the conditions are set again, before entering, because
    // the map is expected to show the tutorial as soon as it is entered.
    NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::Reachable);
    setLevelCompleted(0, 11, true);
    writePrefsBool(ZString::createWithUtf8("PREFS_SPIN_TO_WIN_SPIN_OPENED"), false);
    deliverVideo();
    enter();
    ASSERT_NE(screen->getSpinButton(), nullptr);
    ASSERT_NE(screen->getSpinMarker(), nullptr);
    EXPECT_TRUE(screen->getSpinButton()->visible);
    EXPECT_TRUE(screen->getSpinMarker()->visible) << "the marker points at the button";
    EXPECT_FALSE(screen->tryToShowSomePopup()) << "no entry popup during the tutorial";
    // Pressing the button ends the tutorial in two ways: the marker is hidden on this map, and the
    // tutorial no longer counts as pending although a video was made ready and the level stays
    // won.
    screen->onButtonPressed(MapSelectController::Spin);
    EXPECT_FALSE(screen->getSpinMarker()->visible);
    EXPECT_FALSE(MapSelectController::isSpinTutorialPending()) << "opened once";
    NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::None);
}

// The links an ad opens on the map: this edition has no in-app store, so the shop links show nothing and say so;
// the cartoons link offline shows the no-connection message; any other link does nothing.
TEST_F(MapVideosTest, InternalLinksFromAnAd)
{
    struct Case {
        const char* link;
        bool reachable;
        // Exact number of children the link should add, so an unexpected second popup fails too.
        int32_t added;
        const char* logged;
    };
    const Case cases[] = {
        {"lk:blueshop", true, 0, "The in-app store of lk:blueshop could not be made"},
        {"lk:greenshop", true, 0, "The in-app store of lk:greenshop could not be made"},
        {"lk:cartoons", false, 1, nullptr},
        {"lk:somewhere", true, 0, nullptr},
    };
    enter();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.link);
        NX3::Host::setReachabilityOverride(c.reachable ? NX3::Host::ReachabilityOverride::Reachable
                                                       : NX3::Host::ReachabilityOverride::Unreachable);
        // One map serves all the rows and keeps the offline message once it is added, so the count
        // is taken afresh for each link.
        const int32_t children = screen->childrenCount();
        NX3::getEventBus()->post(Events::OpenInternalLink{c.link});
        EXPECT_EQ(screen->childrenCount(), children + c.added);
        // The expected text names the link, so a line logged for one shop cannot satisfy the check
        // for the other.
        if (c.logged) {
            EXPECT_TRUE(log.contains(c.logged));
        }
    }
    NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::None);
}

// The gate popup's video button and the coins offers need a loaded video: the map asks for one on entry and again every
// 5 s of its own clock while none is loaded, also while the spin view covers it, and nothing after it is gone, whatever
// runs on the application's timers.
TEST_F(MapVideosTest, TheMapLoadsARewardedVideoOnEntryAndEveryFiveSecondsWhileItLives)
{
    // Counts load attempts through the journal's "start" entries, whether or not a load succeeds.
    const auto loads = [this] { return std::count(videos->journal.begin(), videos->journal.end(), "start"); };
    // This clock stands still at 0 until the map is gone, so the repeated requests before that can
    // come only from the map's own updates.
    double now = 0.0;
    NX::Timer timers([&now] { return now; });
    // Set before entering, so that whatever the map might register on these timers during its life
    // lands here and can be provoked at the end.
    MapSelectController::timers = &timers;
    enter();
    EXPECT_EQ(loads(), 1) << "asked on entry";
    // Ends the first request without a video; from here the map has a reason to ask again.
    videos->provider->fail();
    // 4.9 s and then 0.2 s give 5.1 s in total, so the second request must fall just around the 5
    // s mark.
    run(screen, 4.9f);
    EXPECT_EQ(loads(), 1) << "not before 5 s";
    run(screen, 0.2f);
    EXPECT_EQ(loads(), 2) << "asked again once 5 s have passed";
    videos->provider->deliver(std::make_unique<FakeInterstitial>(videos->journal, std::string("video")));
    run(screen, 5.1f);
    EXPECT_EQ(loads(), 2) << "a loaded video is kept";
    // Takes the loaded video away; the next request shows that the periodic check survived a round
    // in which it had nothing to do.
    videos->system->discard();
    run(screen, 5.1f);
    EXPECT_EQ(loads(), 3) << "the check goes on";
    // Leaves no video loaded before the spin view opens, so the check has something to ask for
    // while the map is covered.
    videos->provider->fail();
    screen->onButtonPressed(MapSelectController::Spin);
    run(screen, 5.1f);
    ASSERT_NE(screen->getActiveChildView(), nullptr) << "the spin view over the map";
    EXPECT_EQ(loads(), 4) << "asked while the spin view is shown";
    screen->release();
    screen = nullptr;
    // Jumps 30 s, six intervals at once, so a timer left behind by the freed map would fire in the
    // update below.
    now = 30.0;
    timers.update();
    EXPECT_EQ(loads(), 4) << "a map that is gone asks for nothing";
    // The timers object is a local of this test, so the static pointer must not outlive it.
    MapSelectController::timers = nullptr;
}
