/*
 * Drives the whole video screen with touches, keys, bus events and counted frames, and checks what
 * it shows and what it hands back to the root. A test usually calls enter, lets frames pass and
 * then reads the screen's members; a reply or a pending link has to be stored before enter to take
 * part. Animations advance with frames, while downloads run on their own threads, so tests with a
 * feeder wait in loops that run a frame each turn. The feeder's address and the ad configuration
 * are shared by the whole process, and the tests that set them reset them at their end.
 */
#include "game/ads/SharedAds.h"
#include "game/banners/BannerSystemManager.h"
#include "game/shell/PlayerSettings.h"
#include "game/video/BannerServerVideoConfig.h"
#include "game/video/EpisodeContainer.h"
#include "game/video/FeaturedBackground.h"
#include "game/video/PlayerAdsHelper.h"
#include "game/video/PlayerCacheStorage.h"
#include "game/video/PlaylistView.h"
#include "game/video/SwitchButton.h"
#include "game/video/VideoPlayerManager.h"
#include "game/widgets/Mok2Popup.h"
#include "nxad/InterstitialSystem.h"
#include "nxkit/app/ApplicationEvents.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/ZNumber.h"
#include "nxkit/ui/HBox.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/ScrollableContainer.h"
#include "nxkit/ui/VBox.h"
#include "nxkit/platform/host/TrustedAuthorities.h"
#include "tests/game/video/FakeFeeder.h"
#include "tests/game/video/screen/VideoScreenFixture.h"

#include <gtest/gtest.h>

#include <chrono>
#include <future>
#include <string>
#include <vector>

namespace {

class PlayerControllerTest : public VideoScreenTest {
protected:
    // Gives the number of tiles in each row from top to bottom, skipping empty child slots; five
    // tiles led by a sponsored one read 1, 2, 2.
    static std::vector<int> rowsOf(EpisodeContainer* container)
    {
        std::vector<int> sizes;
        for (int32_t i = 0; i < container->list->childrenCount(); ++i)
            if (BaseElement* row = container->list->getChild(i))
                sizes.push_back(row->childrenCount());
        return sizes;
    }

    // Follows the container's own order and includes tiles scrolled out of sight, so one
    // comparison checks both order and membership.
    static std::vector<std::string> keysOf(EpisodeContainer* container)
    {
        std::vector<std::string> keys;
        for (VideoElement* tile : container->elements)
            keys.push_back(tile->getKey());
        return keys;
    }

    /// Frames until the future is complete; the downloads and disk reads run on threads of their own.
    template <class T>
    T await(std::future<T>& future)
    {
        // Runs a frame for each 5 ms without a result, since parts of a load may need the screen's
        // frames to go on. The 2000 turns keep a lost answer from hanging the test.
        for (int i = 0; i < 2000 && future.wait_for(std::chrono::milliseconds(5)) != std::future_status::ready; ++i)
            frames(1);
        // After a timeout the caller gets a default value, false or an empty reference, which its
        // ASSERT then catches. Otherwise get uses up the future, so each future can be awaited
        // once.
        return future.wait_for(std::chrono::seconds(0)) == std::future_status::ready ? future.get() : T();
    }

    // Null when there is no second child view or when it is of another type; the tests use this to
    // see that the view was removed.
    PlaylistView* playlistView() const { return dynamic_cast<PlaylistView*>(screen->getChildView(1)); }

    /// The most recent message popup on the screen, or null.
    Mok2Popup* messagePopup() const
    {
        for (int32_t i = screen->childrenCount() - 1; i >= 0; --i)
            if (auto* popup = dynamic_cast<Mok2Popup*>(screen->getChild(i)))
                return popup;
        return nullptr;
    }

    // Counts every popup that is still a child of the screen, so tests that may start with some
    // compare the count before and after.
    int messagePopups() const
    {
        int count = 0;
        for (int32_t i = 0; i < screen->childrenCount(); ++i)
            count += dynamic_cast<Mok2Popup*>(screen->getChild(i)) ? 1 : 0;
        return count;
    }

    void tapTile(EpisodeContainer* container, const std::string& key) { tapElement(*this, container->findElement(key)); }

    /// The switch parameters the screen handed to the root, as text.
    std::string returned(const char* key) const
    {
        // Two different texts keep a screen that never switched apart from a switch that lacks the
        // key.
        if (root()->switches.empty())
            return "<no switch>";
        ZObject* value = root()->switches.back().second->objectForKey(ZString::createWithUtf8(key));
        // Numbers get a prefix so that the number 1 and the text "1" cannot be confused. An absent
        // key gives null, both casts fail, and the result is "<missing>".
        if (auto* number = dynamic_cast<ZNumber*>(value))
            return "number " + std::to_string(number->longValue());
        auto* text = dynamic_cast<ZString*>(value);
        return text ? text->getUtf8String() : "<missing>";
    }
};

} // namespace

TEST_F(PlayerControllerTest, TheFirstVisitMarksEverythingSeenAndLaterNewsShowTheBadges)
{
    enter();
    EXPECT_TRUE(storedBool("PREFS_PLAYER_NEWS_DROPPED"));
    // The state holds video ids and not collection ids, so a new video inside a known collection
    // can count as news, as ep7 does further down.
    EXPECT_EQ(storedString("PREFS_COLLECTIONS_STATE"), "ep2,ep3,ep4,ep5,ep6");
    VideoPlayerManager& manager = *channel()->getManager();
    // Asked for separately because the manager takes the featured playlist out of the list that
    // the loop walks.
    EXPECT_FALSE(badges().isNewPlaylist(*manager.getFeaturedPlaylist()));
    for (const auto& playlist : manager.getPlaylists()) {
        EXPECT_FALSE(badges().isNewPlaylist(*playlist)) << playlist->getId();
        for (const auto& video : playlist->getVideos())
            EXPECT_FALSE(badges().isNewVideo(*video)) << video->getId();
    }
    EXPECT_FALSE(screen->featuredBadge->visible);
    EXPECT_FALSE(screen->collectionsBadge->visible);
    EXPECT_EQ(keysOf(screen->featuredContainer), (std::vector<std::string>{"ep1", "ep2", "ep3", "ep4", "ep5"}));
    keepScreenshot("featured-plain");
    // without a sponsored picture the plain background covers the screen, beside the tiles and below them
    for (const auto& [x, y] : std::vector<std::pair<int, int>>{{8, 300}, {320, 900}, {632, 500}}) {
        const uint32_t pixel = pixelAt(x, y);
        // Adds up the three colour bytes, so 90 means an average of 30 of 255 for each: 0x202020
        // gives 32 + 32 + 32 = 96 and passes, black gives 0 and fails.
        EXPECT_GT((pixel >> 16) + ((pixel >> 8) & 0xff) + (pixel & 0xff), 90u) << x << "," << y << " is not dark";
    }

    // a later reply adds ep7 to the first collection: the collections' badge shows until they are looked at
    storeReply(videoScreenReply("<v weight=\"0\">ep7</v>"));
    // The screen picks up the newly stored reply on activation, without being left and entered
    // again.
    screen->onActivated();
    EXPECT_TRUE(screen->collectionsBadge->visible);
    EXPECT_FALSE(screen->featuredBadge->visible);
    screen->switchButton->setState(SwitchButtonState::Right);
    EXPECT_FALSE(screen->collectionsBadge->visible);
    // Showing the list is what marks ep7 as seen; the state is written within setState's call,
    // before any frame runs.
    EXPECT_EQ(storedString("PREFS_COLLECTIONS_STATE"), "ep2,ep3,ep4,ep5,ep6,ep7");
    EXPECT_EQ(keysOf(screen->collectionsContainer), (std::vector<std::string>{"col1", "col2", "col3"}));
}

TEST_F(PlayerControllerTest, TheSwitchFlipsTheListsByTapsAndDrags)
{
    enter();
    SwitchButton* button = screen->switchButton;
    struct Gesture {
        const char* name = nullptr;
        /// Offsets from the knob's centre, a frame apart, the last one the release.
        std::vector<float> path;
        bool collections = false;
    };
    // The order matters: each gesture starts from the side the one before it left. The fourth, for
    // example, tests a drag too short to leave the right side, which the third one reached.
    const Gesture gestures[] = {
        {"a tap on the knob shows the collections", {0.0f}, true},
        {"a second tap the featured list", {0.0f}, false},
        {"a drag to the right end", {0.0f, 60.0f, 140.0f, 220.0f, 260.0f}, true},
        {"a short drag back keeps the side", {0.0f, -10.0f, -15.0f}, true},
        {"a drag to the left end", {0.0f, -80.0f, -160.0f, -240.0f, -260.0f}, false},
    };
    for (const Gesture& gesture : gestures) {
        SCOPED_TRACE(gesture.name);
        // Read again for each gesture, because the knob has moved since the last one and the
        // offsets count from its present centre.
        const float x = button->knob->drawX + button->knob->width / 2.0f;
        const float y = button->knob->drawY + button->knob->height / 2.0f;
        touch(&View::onTouchDown, x + gesture.path.front(), y);
        frames(1);
        // Skipped when the path has a single point; the touch then goes down and up at one place,
        // which makes it a tap.
        for (size_t i = 1; i < gesture.path.size(); ++i) {
            touch(&View::onTouchMove, x + gesture.path[i], y);
            frames(1);
        }
        touch(&View::onTouchUp, x + gesture.path.back(), y);
        // Gives the knob time to come to rest, as the next gesture reads its position.
        seconds(1.0f);
        EXPECT_EQ(button->getState() == SwitchButtonState::Right, gesture.collections);
        EXPECT_EQ(screen->collectionsContainer->isEnabled(), gesture.collections);
        EXPECT_EQ(screen->featuredContainer->isEnabled(), !gesture.collections);
    }
    // the switch set to the side already shown rebuilds nothing
    VideoElement* first = screen->featuredContainer->elements.front();
    // The last gesture ended on the left, so this sets a state that already holds. A rebuilt list
    // would have a new first tile.
    button->setState(SwitchButtonState::Left);
    EXPECT_EQ(screen->featuredContainer->elements.front(), first);
}

TEST_F(PlayerControllerTest, TilesFillRowsOfTwoAndTheFifthAppearsAfterAQuarterSecond)
{
    enter();
    EXPECT_EQ(rowsOf(screen->featuredContainer), (std::vector<int>{1, 2, 2})) << "the sponsored tile alone";
    EXPECT_STREQ(screen->featuredContainer->elements.front()->className(), "VideoSponsoredElement");

    screen->switchButton->setState(SwitchButtonState::Right);
    // Three collections and no sponsored tile: a full row of two, then the one left over.
    EXPECT_EQ(rowsOf(screen->collectionsContainer), (std::vector<int>{2, 1}));
    screen->switchButton->setState(SwitchButtonState::Left);
    // Taken only after the switch has come back to the left, which builds the list anew: older
    // tile pointers would be stale, and the delays below count from that moment.
    VideoElement* first = screen->featuredContainer->elements[0];
    VideoElement* fifth = screen->featuredContainer->elements[4];
    // The two waits close in on the delay from both sides: 0.2 s is short of 0.25 s, and 0.3 s in
    // all is past it.
    seconds(0.2f);
    EXPECT_GT(first->color.a, 0.0f);
    EXPECT_FLOAT_EQ(fifth->color.a, 0.0f) << "not before 0.25 s";
    seconds(0.1f);
    EXPECT_GT(fifth->color.a, 0.0f);

    // the first collection in its own view: no sponsored tile, rows of two, two and one
    screen->switchButton->setState(SwitchButtonState::Right);
    // Lets the collection tiles finish appearing before one of them is tapped.
    seconds(0.5f);
    tapTile(screen->collectionsContainer, "col1");
    seconds(1.0f);
    ASSERT_NE(playlistView(), nullptr);
    EXPECT_EQ(rowsOf(playlistView()->container), (std::vector<int>{2, 2, 1}));
    keepScreenshot("playlist-view");
}

TEST_F(PlayerControllerTest, AVideoIdOfACollectionOpensItsPlaylistAndPlaysIt)
{
    // Zero seconds after entering, so the state before the playlist view has finished opening can
    // still be seen. The id given is that of the video, vid6, and the screen has to find the
    // episode and its collection from it.
    enter({{"videoId", "vid6"}}, 0.0f);
    EXPECT_EQ(screen->switchButton->getState(), SwitchButtonState::Right);
    EXPECT_TRUE(screen->collectionsContainer->isEnabled());
    ASSERT_NE(playlistView(), nullptr);
    EXPECT_EQ(playlistView()->getPlaylist()->getId(), "col1");
    EXPECT_EQ(player()->getWebView(), nullptr) << "not while the playlist view opens";
    seconds(1.0f);
    ASSERT_NE(player()->getWebView(), nullptr) << "the player page opened";
    // The slash and the ampersand fence the id in, so a longer one such as vid60 would not match.
    EXPECT_NE(player()->getWebView()->address().find("/vid6&"), std::string::npos);
    // While the page is open no other episode can be chosen; the flag returns to true once the
    // player closes.
    EXPECT_FALSE(screen->selectionEnabled);
    seconds(1.5f);
    // The video counts as watched 2.5 s after entering, with the player given time to run.
    EXPECT_TRUE(screen->videoWatched);
}

TEST_F(PlayerControllerTest, BackHandsTheKeysToTheScreenItReturnsTo)
{
    struct Case {
        const char* name = nullptr;
        std::vector<std::pair<std::string, std::string>> parameters;
        bool watch = false;
        int32_t target = 0;
        const char* watched = nullptr;
        const char* cartoon = nullptr;
    };
    // The target is 8 when prevView says so, but chType 1 turns the same prevView into 3, and no
    // parameters at all lead to 2. The cartoon's id comes back as the text that was handed in and
    // is left out if none was, while isVideoWatched is always among the keys, as the number 0 or
    // 1. The empty videoId of the first case plays nothing by itself, which is why the test taps a
    // tile.
    const Case cases[] = {
        {"from the map after a video", {{"videoId", ""}, {"prevView", "8"}, {"pendingRewardCartoonNodeId", "2"}}, true, 8, "number 1", "2"},
        {"from the map without one", {{"prevView", "8"}, {"pendingRewardCartoonNodeId", "2"}}, false, 8, "number 0", "2"},
        {"from a level", {{"prevView", "8"}, {"chType", "1"}}, false, 3, "number 0", "<missing>"},
        {"no parameters: the menu", {}, false, 2, "number 0", "<missing>"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        enter(c.parameters);
        if (c.watch) {
            tapTile(screen->featuredContainer, "ep2");
            // Long enough for the page to open, play and be closed by its script, so the back key
            // meets the screen and not the player.
            seconds(3.5f);
            EXPECT_EQ(player()->getWebView(), nullptr) << "the script ended the video";
            EXPECT_TRUE(screen->selectionEnabled);
        }
        screen->onKeyDown(0);
        // Fatal, because back on an empty list of switches would be undefined.
        ASSERT_FALSE(root()->switches.empty());
        EXPECT_EQ(root()->switches.back().first, c.target);
        EXPECT_EQ(returned("isVideoWatched"), c.watched);
        EXPECT_EQ(returned("pendingRewardCartoonNodeId"), c.cartoon);
        // Each case needs a screen of its own; parameters and the watched flag must not carry over
        // into the next one.
        leave();
    }
}

TEST_F(PlayerControllerTest, ItsTwoResourceGroupsLoadBeforeItAndUnloadWhenItIsLeft)
{
    ResourceMgr* manager = app->getResourceMgr();
    const int64_t watched[] = {IMG_MENU_FTP_PLAYER, FL_PLAYER_BGR, IMG_MENU_GENERAL_BGR};
    // Checked first, since resources left loaded by something else would make the later checks
    // pass for the wrong reason.
    for (int64_t resource : watched)
        ASSERT_FALSE(manager->isResourceLoaded(resource)) << resource;
    PlayerController::loadResources();
    // Works through the queue before the checks look, so the resources are there before the screen
    // exists.
    manager->loadQueued(true);
    for (int64_t resource : watched)
        EXPECT_TRUE(manager->isResourceLoaded(resource)) << resource;
    enter();
    // Leaving has to release what was loaded before entering, although the screen object did not
    // load it in its own life here.
    leave();
    for (int64_t resource : watched)
        EXPECT_FALSE(manager->isResourceLoaded(resource)) << resource;
}

TEST_F(PlayerControllerTest, PreviewsLoadOnlyNearTheVisibleBandAndFollowADrag)
{
    // Forty episodes make the list much longer than the screen, so there are tiles far from the
    // visible band to check.
    storeReply(videoScreenReply("", 40));
    enter();
    EpisodeContainer* list = screen->featuredContainer;
    ASSERT_EQ(list->elements.size(), 40u);
    seconds(0.5f);
    const auto previewed = [list] {
        std::vector<bool> shown;
        for (VideoElement* tile : list->elements)
            shown.push_back(tile->hasPreview());
        return shown;
    };
    // Sorts the tiles into three zones. Those touching the band must have a preview, those more
    // than two tile heights away must not, and between them either is accepted, which leaves room
    // for loading ahead. With a band from 100 to 900 and tiles 200 high, a tile starting at 900
    // needs its preview, one starting at 1301 must have none, and one starting at 1100 is not
    // judged.
    const auto expectBand = [list](const char* when) {
        SCOPED_TRACE(when);
        // The scroller itself stays in place while its tiles move, so its position marks the top
        // of the band before and after a drag.
        const float top = list->scroller->drawY;
        const float bottom = top + list->height;
        for (VideoElement* tile : list->elements) {
            const float h = tile->height;
            if (tile->drawY + h >= top && tile->drawY <= bottom) {
                EXPECT_TRUE(tile->hasPreview()) << tile->getKey() << " is on screen";
            }
            if (tile->drawY > bottom + 2 * h || tile->drawY + h < top - 2 * h) {
                EXPECT_FALSE(tile->hasPreview()) << tile->getKey() << " is far away";
            }
        }
    };
    expectBand("at the top");
    const std::vector<bool> atTop = previewed();
    EXPECT_TRUE(atTop.front());
    EXPECT_FALSE(atTop.back());

    // a long upward drag on the list
    const float x = 320.0f;
    touch(&View::onTouchDown, x, 800.0f);
    frames(1);
    // Fifteen moves of 40 units with a frame after each, 600 units in all, so the list sees a drag
    // and not a single jump.
    for (float y = 760.0f; y >= 200.0f; y -= 40.0f) {
        touch(&View::onTouchMove, x, y);
        frames(1);
    }
    touch(&View::onTouchUp, x, 200.0f);
    // Lets the scrolling run out, so the tiles are judged at rest.
    seconds(1.0f);
    expectBand("after the drag");
    EXPECT_NE(previewed(), atTop) << "the band moved down the list";
    EXPECT_FALSE(screen->featuredContainer->elements.front()->hasPreview()) << "the first tile went far above";
}

TEST_F(PlayerControllerTest, APlayerThatNeverGetsReadyIsToldAtTheNextSizeChangeUnlessANewVideoStarts)
{
    // Has to be set before a video is tapped; with a silent page only the timeout can end the
    // player.
    NX3::Host::setWebPlayerScript(NX3::Host::parseWebPlayerScript("# a page that never answers\n"));
    enter();
    tapTile(screen->featuredContainer, "ep2");
    ASSERT_NE(player()->getWebView(), nullptr);
    // With a page already open this tap must neither replace it nor be kept for later.
    tapTile(screen->featuredContainer, "ep3");
    EXPECT_EQ(player()->getWebView()->address().find("vid3"), std::string::npos) << "the second tap waits";
    // Just longer than the player waits for a page to get ready.
    seconds(21.0f);
    EXPECT_EQ(player()->getWebView(), nullptr) << "timed out";
    EXPECT_TRUE(screen->selectionEnabled);
    // A baseline and not an assumed zero; the checks below look only at what is added to it.
    const int before = messagePopups();

    // a new video before any size change: the old failure is never told
    tapTile(screen->featuredContainer, "ep3");
    ASSERT_NE(player()->getWebView(), nullptr);
    // A failure is told when the size changes, not when it happens. Nothing may appear here,
    // because starting ep3 dropped the earlier one.
    NX3::getEventBus()->post(Events::ApplicationPhysicalSizeChanged{});
    EXPECT_EQ(messagePopups(), before);

    // Reports a failure directly, which spares a second wait for the timeout.
    screen->onPlayerFailure();
    NX3::getEventBus()->post(Events::ApplicationPhysicalSizeChanged{});
    // The first event shows the message and uses up the failure, so this one must find nothing to
    // tell.
    NX3::getEventBus()->post(Events::ApplicationPhysicalSizeChanged{});
    EXPECT_EQ(messagePopups(), before + 1) << "told once";
}

TEST_F(PlayerControllerTest, WithoutTheInternetATapShowsOneMessageAndPlaysNothing)
{
    enter();
    // Set after entering, so only the tap meets the lost connection.
    NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::Unreachable);
    tapTile(screen->featuredContainer, "ep2");
    EXPECT_EQ(messagePopups(), 1);
    // The flag that holds back further messages while one is up, as the next selection shows.
    EXPECT_TRUE(screen->noConnectionMessageShown);
    // a second selection while the message is up adds none
    screen->featuredContainer->selectEpisode(static_cast<VideoEpisodeElement*>(screen->featuredContainer->findElement("ep3")));
    EXPECT_EQ(messagePopups(), 1);
    EXPECT_EQ(player()->getWebView(), nullptr);
}

TEST_F(PlayerControllerTest, AfterAnAdThePlayerOpensOneSecondLater)
{
    // The test keeps its own reference to the configuration, and the helper is given just the
    // pointer.
    auto* config = (new BannerServerVideoConfig())->init();
    PlayerAdsHelper::videoConfig = config;
    // The age and the count of finished videos are in place before the preload, as the state in
    // which this test expects an ad to be due.
    setUserAge(30);
    Preferences::instance->setIntForKey(1, ZString::createWithUtf8("PREFS_FINISHED_VIDEO_COUNT"), false);
    const std::shared_ptr<nxad::InterstitialSystem> ads = SharedAds::videoInterstitialSystem();
    ads->preload();
    serveAds();
    // Without a ready ad the tap would open the player straight away and the wait below would test
    // nothing.
    ASSERT_TRUE(ads->isReady());

    enter();
    tapTile(screen->featuredContainer, "ep2");
    EXPECT_EQ(player()->getWebView(), nullptr) << "the ad goes first";
    serveAds();
    // Closing the ad and serving once more lets the end of the ad reach the screen; the one-second
    // wait is measured from there.
    DisplayAdClient::instance().closePresented(false);
    serveAds();
    // 0.9 s is short of the second and 1.1 s in all is past it, so both a missing and a much
    // longer wait would fail.
    seconds(0.9f);
    EXPECT_EQ(player()->getWebView(), nullptr) << "not before a second has passed";
    seconds(0.2f);
    ASSERT_NE(player()->getWebView(), nullptr);
    EXPECT_NE(player()->getWebView()->address().find("/vid2&"), std::string::npos);
    // Cleared before the release, so the helper is not left pointing at an object that may be
    // gone.
    PlayerAdsHelper::videoConfig = nullptr;
    config->release();
}

TEST_F(PlayerControllerTest, ThePendingLinkPlaysItsVideoAndIsCleared)
{
    struct Case {
        const char* name = nullptr;
        const char* link;
        const char* playlistView;
        const char* played;
    };
    const Case cases[] = {
        {"a featured episode plays at once", "ep3", "", "/vid3&"},
        {"an episode only in a collection plays in its playlist view", "ep6", "col1", "/vid6&"},
        {"an unknown episode: the featured list as usual", "ep99", "", ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stored before entering, because the screen looks for the pending link on its way in.
        dynamic_cast<Mok2Preferences*>(Preferences::instance)->setVideoLinkPopup(ZString::createWithUtf8(c.link));
        enter();
        EXPECT_EQ(playlistView() ? playlistView()->getPlaylist()->getId() : "", c.playlistView);
        NX3::Host::ScriptedWebView* page = player()->getWebView();
        // An empty text is found in any address, so the unknown episode passes only if no page is
        // open at all.
        EXPECT_EQ(page ? page->address().find(c.played) != std::string::npos : false, *c.played != '\0');
        // The link goes away exactly when its video plays. One that matches nothing stays stored,
        // so it is cleared by hand before the next case.
        EXPECT_EQ(dynamic_cast<Mok2Preferences*>(Preferences::instance)->hasVideoLinkPopup(), *c.played == '\0');
        dynamic_cast<Mok2Preferences*>(Preferences::instance)->clearVideoLinkPopup();
        leave();
    }
}

TEST_F(PlayerControllerTest, ThePlaylistViewClosesByItsButtonOrTheBackKeyAndIsRemoved)
{
    enter();
    screen->switchButton->setState(SwitchButtonState::Right);
    // The second round opens the same collection again, which also shows that the first closing
    // left the screen usable.
    for (const bool byKey : {false, true}) {
        SCOPED_TRACE(byKey ? "the back key" : "the back button");
        seconds(0.5f);
        tapTile(screen->collectionsContainer, "col2");
        seconds(1.5f);
        ASSERT_NE(playlistView(), nullptr);
        EXPECT_EQ(screen->getActiveChildView(), playlistView());
        // The key goes to the root and not to the view, so its way down to the active child view
        // is tested as well.
        if (byKey)
            root()->onKeyDown(0);
        else
            playlistView()->onButtonPressed(0);
        seconds(1.5f);
        EXPECT_EQ(playlistView(), nullptr) << "removed once closed";
        // Had the screen taken the back key for itself, it would have asked the root for a switch.
        EXPECT_TRUE(root()->switches.empty()) << "the video screen stays";
    }
}

TEST_F(PlayerControllerTest, TheSponsoredPictureShowsOnceItHasArrivedAndOnlyOverTheFeaturedList)
{
    FakeFeeder feeder((freshTestFolder() / "pack-scratch.zip").string());
    // The feeder's certificate comes from the test's own authority, which has to be known before
    // the first request or the connection is refused.
    NX3::Host::setTrustedAuthorityFile(TestHttpServer::certificateAuthorityFile());
    BannerSystemManager::setFeederAddress(feeder.base());
    // The reply has to be stored before entering, as the screen builds its lists from it.
    std::future<bool> reply = channel()->getManager()->requestConfig();
    ASSERT_TRUE(await(reply)) << "the feeder's reply is stored";

    enter({}, 0.0f);
    std::future<TextureReference> picture = channel()->getManager()->getSponsoredBackground();
    ASSERT_NE(await(picture).get(), nullptr) << "the pack's background arrives";
    // The picture's arrival does not change the screen by itself. The screen looks again once a
    // second, so a full second has to pass.
    seconds(1.0f);
    EXPECT_TRUE(screen->backgroundShown) << "looked for again once a second";
    ASSERT_NE(screen->background->sponsorPicture, nullptr);
    keepScreenshot("featured-with-sponsor");

    screen->switchButton->setState(SwitchButtonState::Right);
    EXPECT_EQ(screen->background->sponsorPicture, nullptr) << "the collections show the plain background";
    // setMode tells whether the sponsor's picture is now shown: true for mode 1 with the texture
    // loaded, false for mode 0, which also removes the picture.
    EXPECT_TRUE(screen->background->setMode(1)) << "loaded: shown at once";
    EXPECT_FALSE(screen->background->setMode(0));
    EXPECT_EQ(screen->background->sponsorPicture, nullptr);

    BannerSystemManager::setFeederAddress("");
    NX3::Host::setTrustedAuthorityFile("");
}

TEST_F(PlayerControllerTest, BackFromACartoonEveryTileShowsItsServedPicture)
{
    FakeFeeder feeder((freshTestFolder() / "pack-scratch.zip").string());
    NX3::Host::setTrustedAuthorityFile(TestHttpServer::certificateAuthorityFile());
    BannerSystemManager::setFeederAddress(feeder.base());
    // Names the tiles still without a picture, each key followed by a space. An empty text means
    // that all have arrived, and a failed check prints the ones that have not.
    const auto loadingTiles = [this] {
        std::string loading;
        for (VideoElement* tile : screen->featuredContainer->elements)
            if (!tile->hasPreview() || tile->isPreviewLoading())
                loading += tile->getKey() + " ";
        return loading;
    };
    // screen time until every tile shows its picture; the downloads and disk reads run on threads of their own
    const auto secondsUntilLoaded = [this, &loadingTiles](float limit) {
        // Counts screen time and not clock time, because the queue's pause is measured in frames
        // too; the limit ends the loop if a picture never comes.
        float waited = 0.0f;
        while (!loadingTiles().empty() && waited < limit) {
            frames(1);
            waited += kFrame;
        }
        return waited;
    };
    PlayerCacheStorage& storage = *channel()->getPlayerCacheStorage();

    // a first answer without bytes: every tile waits out the queue's pause, then all arrive
    feeder.setMode(FakeFeeder::Mode::Empty);
    enter({}, 0.0f);
    for (int i = 0; i < 600 && !storage.isQueuePaused(); ++i)
        frames(1);
    ASSERT_TRUE(storage.isQueuePaused()) << "the empty answer pauses the queue";
    EXPECT_EQ(loadingTiles(), "ep1 ep2 ep3 ep4 ep5 ");
    feeder.setMode(FakeFeeder::Mode::Normal);
    const float paused = secondsUntilLoaded(10.0f);
    EXPECT_EQ(loadingTiles(), "") << "served after the pause";
    // A lower bound only: the pause had begun by the time it was noticed, so a little of it may be
    // missing from the measured time.
    EXPECT_GE(paused, 1.4f) << "the pause counts on the screen's frames";

    // the cartoon: the web player opens in landscape and ends; back in portrait no tile waits for a picture again
    tapTile(screen->featuredContainer, "ep2");
    for (int i = 0; i < 600 && !player()->getWebView(); ++i)
        frames(1);
    ASSERT_NE(player()->getWebView(), nullptr) << "the cartoon plays";
    for (int i = 0; i < 1200 && player()->getWebView(); ++i)
        frames(1);
    ASSERT_EQ(player()->getWebView(), nullptr) << "the cartoon ended";
    EXPECT_TRUE(screen->selectionEnabled);
    EXPECT_FALSE(storage.isQueuePaused());
    // Less than the pause measured above, so a tile that had to sit through another one would
    // exceed it.
    EXPECT_LT(secondsUntilLoaded(10.0f), 1.0f) << "still waiting: " << loadingTiles();
    EXPECT_EQ(loadingTiles(), "");
    // One request each over the whole test: after the cartoon the tiles were filled from what was
    // already there and not from the feeder.
    for (const char* picture : {"img2", "img3", "img4", "img5"})
        EXPECT_EQ(feeder.requestCount(std::string("/feeder/images?id=") + picture), 1u) << picture << " is downloaded once";

    BannerSystemManager::setFeederAddress("");
    NX3::Host::setTrustedAuthorityFile("");
}
