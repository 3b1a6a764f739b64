/*
 * Takes the daily prize wheel from a press on the spin button to the reward popup: the press asks
 * for a rewarded video, a shown video turns the wheel, and half a second after it settles the
 * reward is granted. The fixture supplies the clock, the network state, the video source and the
 * draw, so each run has a known outcome. Tests set preferences and chances first, call open, then
 * move time with run, or with frames where pixels are compared. Loops over cases release the view
 * and null it before the next open, since the fixture holds one view at a time.
 */
#include "game/features/dailyspin/SpinToWinConfig.h"
#include "game/features/dailyspin/SpinToWinRewards.h"
#include "game/features/dailyspin/SpinToWinState.h"
#include "game/shell/PurchaseHelper.h"
#include "game/features/dailyspin/SpinToWinView.h"
#include "game/menus/ChestGiftPopup.h"
#include "game/online/OnlinePrefs.h"
#include "game/shell/CoinsEvents.h"
#include "game/shell/view/ResourceGroupLoading.h"
#include "game/shell/LabelDefaults.h"
#include "game/widgets/Mok2Popup.h"
#include "nxad/InterstitialSystem.h"
#include "nxkit/core/Clock.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/platform/host/NetworkReachability.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Timeline.h"
#include "nxkit/ui/WidgetHooks.h"
#include "tests/game/progression/missions/render/MissionRenderFixture.h"
#include "tests/game/widgets/render/PopupProbes.h"
#include "tests/nxad/FakeAds.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <utility>
#include <vector>

namespace {

// The clock stands still at this second, so waits can be compared exactly: a next-spin time of
// kWheelClock + 3720 stays 62 minutes away however long the test takes.
constexpr int64_t kWheelClock = 1'800'000'000;

// the sample art's wheel rim (orange ring) and the board's purple plate
const Pixel kWheelRim{232, 162, 60, 255};
const Pixel kBoardPlate{90, 58, 140, 255};

bool isWheelRim(const Pixel& p)
{
    return near(p, kWheelRim, 24);
}

bool isBoardPlate(const Pixel& p)
{
    return near(p, kBoardPlate, 16);
}

// the gift popup's cream panel, and the board at half brightness under the popup's dimming
const Pixel kGiftPanel{246, 235, 210, 255};
// Each channel is half of kBoardPlate's: 90, 58, 140 become 45, 29, 70. The two colours lie 45, 29
// and 70 apart, well beyond the tolerances of 16 and 10 used to match them, so a bright plate is
// not counted as a dimmed one.
const Pixel kDimmedBoardPlate{45, 29, 70, 255};

bool isGiftPanel(const Pixel& p)
{
    return near(p, kGiftPanel, 12);
}

bool isDimmedBoardPlate(const Pixel& p)
{
    return near(p, kDimmedBoardPlate, 10);
}

/// The wheel over the bundle in a 640 × 960 application, with a rewarded-video system the test answers, the clock
/// fixed and the network reachable; the config draws the sector the test names.
class SpinToWinViewTest : public MissionRenderTest {
protected:
    void SetUp() override
    {
        MissionRenderTest::SetUp();
        app->init(640.0f, 960.0f);
        ResourceMgr* manager = app->getResourceMgr();
        manager->setResourceTable(ResourceCatalogue);
        installResourceHooks(manager);
        loadResourceGroupNow(manager, GROUP_common);
        // the map's: the gift popup's chest
        loadResourceGroupNow(manager, GROUP_map_common);
        for (int64_t resource : {FNT_SMALL_FONT, FNT_BIG_FONT, STR_MENU, IMG_POPUP, FL_POPUP, IMG_MENU_BUTTON_SHORT,
                                 FL_MENU_BUTTON_SHORT, IMG_MENU_BUTTON_ROUND, FL_MENU_BUTTON_ROUND})
            manager->loadResource(resource, true);
        WidgetHooks::rootView = [this] { return app->getRootController(); };
        installLabelDefaults();
        newVideoSystem();
        // The lambda looks up videos at the moment it is called, so newVideoSystem can swap the
        // system between cases without setting the hook again. It captures the fixture, so
        // TearDown has to clear it.
        SpinToWinHooks::videoSystem = [this] { return videos.get(); };
        NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::Reachable);
        NX3::setSystemClock(kWheelClock);
        // Timers take their seconds from the clock pinned on the line above, so a countdown stands
        // still too.
        TimerElement::clock = [] { return static_cast<int64_t>(NX3::systemSeconds()); };
        // Copied before a test can change it: drawSector overwrites the chances in the shared
        // instance, and they would otherwise carry over into later tests of the same process.
        savedConfig = SpinToWinConfig::instance();
        coins = NX3::getEventBus()->subscribeVoid<Events::CoinsGained>(
            [this](const Events::CoinsGained& e) { gains.emplace_back(e.amount, e.gainReason); });
    }

    void TearDown() override
    {
        // The handler captures the fixture, so the subscription ends before anything is taken
        // apart and a late event cannot reach it.
        coins.unsubscribe();
        // A looping test leaves view null after its last case, while a test that ends with the
        // screen open, or stops at a failed ASSERT, still holds the reference taken in open.
        if (view)
            view->release();
        SpinToWinConfig::instance() = savedConfig;
        TimerElement::clock = nullptr;
        NX3::clearSystemClock();
        NX3::Host::setReachabilityOverride(NX3::Host::ReachabilityOverride::None);
        SpinToWinHooks::videoSystem = nullptr;
        WidgetHooks::rootView = nullptr;
        MissionRenderTest::TearDown();
    }

    /// The wheel opened as the root's active view, after a frame.
    SpinToWinView* open()
    {
        view = SpinToWinView::create();
        // This reference belongs to the fixture. It keeps the pointer valid after the screen
        // closes and the root lets go of it, which the back test relies on.
        view->retain();
        view->initWithParent(app->getRootController());
        app->getRootController()->addChildView(view);
        app->getRootController()->activateChildView(view);
        frames(1);
        return view;
    }

    /// A video system with nothing loaded or asked for.
    void newVideoSystem()
    {
        // The old system goes before the journal is cleared, so anything its provider or videos
        // write on the way out is not left for the next case to read.
        videos.reset();
        journal.clear();
        auto owned = std::make_unique<ManualProvider<nxad::Interstitial>>(journal);
        // Taken before the move, after which the system owns the provider. The pointer is good
        // until the next newVideoSystem call, which replaces both.
        provider = owned.get();
        videos = std::make_unique<nxad::InterstitialSystem>(std::move(owned));
    }

    /// A video ready to show.
    FakeInterstitial* deliverVideo()
    {
        // The preload asks the provider for a video and deliver answers it, so the order matters.
        // The returned pointer does not own the video; tests use it to report how the showing
        // went.
        videos->preload();
        auto delivered = std::make_unique<FakeInterstitial>(journal, std::string("video"));
        FakeInterstitial* video = delivered.get();
        provider->deliver(std::move(delivered));
        return video;
    }

    /// Every draw lands on the sector.
    static void drawSector(int32_t sector)
    {
        SpinToWinConfig& config = SpinToWinConfig::instance();
        config.cumulativeChances.clear();
        // The chances are cumulative: for sector 2 the table reads 0, 0, 100, 100 and so on, which
        // leaves the first two sectors no share and gives the third the whole range. The sector
        // must be below kSectors, or the table would hold nothing but zeros.
        for (int32_t i = 0; i < SpinToWinConfig::kSectors; ++i)
            config.cumulativeChances[i] = i < sector ? 0 : 100;
    }

    /// The wheel still at a rotation, the rocking stopped.
    void holdWheelAt(float rotation) const
    {
        // The rocking stops first, because a running timeline would write its own angle over this
        // one at the next update.
        view->getWheel()->stopTimeline(SpinToWinView::kRockTimeline);
        view->getWheel()->rotation = rotation;
    }

    /// Seconds of the view's own updates in 1/60 s steps (no drawing).
    void run(float seconds) const
    {
        // The loop rounds up to whole steps, so 7.76 s takes 466 updates. The time goes straight
        // to the view, not through the application.
        for (float t = 0.0f; t < seconds; t += kFrame)
            view->update(kFrame);
    }

    // Searches the direct children from the last to the first, so a newer popup wins over an older
    // one of the same type. Null means there is none, which tests use to show that no reward or
    // message appeared.
    template <class T>
    T* newestChild() const
    {
        for (int32_t i = view->childrenCount() - 1; i >= 0; --i) {
            if (auto* found = dynamic_cast<T*>(view->getChild(i)))
                return found;
        }
        return nullptr;
    }

    // Stored amounts outlive a view, so tests compare the values before and after a spin instead
    // of expecting a total.
    static int32_t counter(const char* item) { return PurchaseHelper::getAmount(PurchaseHelper::makeItemId(item)); }

    // Used before the wheel opens in the reward test, which measures coins and three boosters; a
    // cosmetic prize would show up in none of those counts.
    static void ownEverySpecial()
    {
        for (const char* item : {"hat2", "hat3", "hat5", "candyskin2", "candyskin3", "candyskin4", "candyskin5",
                                 "fingertrace2", "fingertrace3", "fingertrace4", "fingertrace5"})
            PurchaseHelper::setState(PurchaseHelper::makeItemId(item), PurchaseHelper::Owned, false);
    }

    // Declared ahead of videos and so destroyed after it, because the provider and the fake videos
    // are given this journal to write to.
    Journal journal;
    ManualProvider<nxad::Interstitial>* provider = nullptr;
    std::unique_ptr<nxad::InterstitialSystem> videos;
    SpinToWinConfig savedConfig;
    // Either null or the reference taken by open. Since open overwrites the pointer, the previous
    // view must be released first.
    SpinToWinView* view = nullptr;
    NX3::Subscription coins;
    std::vector<std::pair<int32_t, int32_t>> gains;
};

} // namespace

// The length of the turn does not depend on the angle at which the rocking left the wheel; the
// settle makes up the difference. For sector 1 the turn is 15 rounds and 315 degrees, 5715
// together. From -7 it ends at 5708, which is 308 within the round, and the settle adds the last 7
// degrees.
TEST_F(SpinToWinViewTest, TheSpinSettlesOnTheDrawnSectorsCentre)
{
    struct Case {
        const char* name;
        int32_t sector;
        float start;
        float afterTurns;
        float end;
    };
    const Case cases[] = {
        {"sector 0 from 0 degrees: sixteen turns to 5760, on the sector at once", 0, 0.0f, 360.0f, 360.0f},
        {"sector 1 from the rocking's -7 degrees: 5708, so 308 within the turn", 1, -7.0f, 308.0f, 315.0f},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        drawSector(c.sector);
        open();
        holdWheelAt(c.start);
        view->spin();
        ASSERT_TRUE(view->isSpinning());
        EXPECT_TRUE(view->getGlow()->visible) << "the glow shows while spinning";
        Timeline* turn = view->getWheel()->getTimeline(SpinToWinView::kSpinTimeline);
        ASSERT_NE(turn, nullptr);
        // 1.76 + 4 + 2 s of turning, then the settle
        run(7.76f + 0.5f * kFrame);
        // A whole degree is allowed because the step that crosses 7.76 s already carries a little
        // of the settle. Once at rest, the wheel has to be right to a thousandth.
        EXPECT_NEAR(view->getWheel()->rotation, c.afterTurns, 1.0f);
        EXPECT_FLOAT_EQ(view->getGlow()->rotation, view->getWheel()->rotation) << "the glow follows the wheel";
        // One second covers the 0.8 s settle and still stops short of the reward, which is due
        // about 9.06 s after the start.
        run(1.0f);
        EXPECT_FALSE(view->isSpinning());
        EXPECT_NEAR(view->getWheel()->rotation, c.end, 1e-3f);
        EXPECT_FALSE(view->getGlow()->visible);
        // The first case comes to rest at 360, so that angle has to read as sector 0 just as 0
        // does.
        EXPECT_EQ(SpinToWinView::sectorAtRotation(view->getWheel()->rotation), c.sector);
        view->release();
        view = nullptr;
    }
}

TEST_F(SpinToWinViewTest, EverySectorReadsBackAndGrantsItsOwnReward)
{
    ownEverySpecial();
    for (int32_t sector = 0; sector < SpinToWinConfig::kSectors; ++sector) {
        SCOPED_TRACE("sector " + std::to_string(sector));
        // Later sectors sit at smaller angles: sector 1 at 315, sector 2 at 270. Sector 0 would
        // give 360, which the remainder turns into 0.
        EXPECT_EQ(SpinToWinView::sectorAtRotation(static_cast<float>((360 - 45 * sector) % 360)), sector);
        // Granting the previous sector's reward locked the wheel for the interval. Putting the
        // next spin time back to 0 before open offers a spin again.
        Preferences::instance->setLongLongForKey(0, ZString::createWithUtf8("PREFS_SPIN_TO_WIN_NEXT_SPIN_TIME"), false);
        drawSector(sector);
        open();
        const SpinToWinReward reward = view->getRewards().at(static_cast<size_t>(sector));
        const int32_t balloons = counter("balloons");
        const int32_t teleports = counter("teleports");
        const int32_t bombs = counter("bombs");
        gains.clear();
        holdWheelAt(0.0f);
        view->spin();
        // The wheel rests after 7.76 s of turning and 0.8 s of settling, and the extra frame makes
        // sure that moment has passed. This stop must fall before 9.06 s, while the reward is due
        // but not yet paid.
        run(8.56f + kFrame);
        ASSERT_TRUE(view->isRewardPending());
        EXPECT_TRUE(gains.empty()) << "nothing before half a second";
        run(0.5f);
        EXPECT_FALSE(view->isRewardPending());
        // Gold must be announced by a single event with reason 11, and another reward by none.
        // Comparing the whole list also catches coins granted twice.
        const std::vector<std::pair<int32_t, int32_t>> coinGains =
            reward.type == Rewards::Gold ? std::vector<std::pair<int32_t, int32_t>>{{reward.count, 11}}
                                         : std::vector<std::pair<int32_t, int32_t>>{};
        EXPECT_EQ(gains, coinGains);
        EXPECT_EQ(counter("balloons") - balloons, reward.type == Rewards::Balloons ? reward.count : 0);
        EXPECT_EQ(counter("teleports") - teleports, reward.type == Rewards::Teleport ? reward.count : 0);
        EXPECT_EQ(counter("bombs") - bombs, reward.type == Rewards::Bomb ? reward.count : 0);
        auto* gift = newestChild<ChestGiftPopup>();
        ASSERT_NE(gift, nullptr) << "the gift popup shows the reward";
        ASSERT_NE(gift->getCountLabel(), nullptr);
        EXPECT_EQ(labelTexts(gift->getCountLabel()), std::vector<std::string>{std::to_string(reward.count)});
        EXPECT_EQ(getSpinToWinState(), SpinToWinState::Waiting) << "locked for the interval";
        // The full interval is left, to the second, because the clock has not moved since the
        // grant set the next spin time.
        EXPECT_EQ(getSpinToWinSecondsLeft(), SpinToWinConfig::instance().intervalSeconds);
        view->release();
        view = nullptr;
    }
}

namespace {

// Giving rfind the position 0 makes it a test of how the line begins, so the same words further
// along a line do not count.
int32_t countShows(const Journal& journal)
{
    int32_t shows = 0;
    for (const std::string& line : journal)
        shows += line.rfind("interstitial show", 0) == 0 ? 1 : 0;
    return shows;
}

} // namespace

// The video does not report back here, so the press lock ends by time alone. The press at 1.9 s
// must not restart it: the view is free at 2.1 s, whereas a restarted lock would last until 3.9 s.
TEST_F(SpinToWinViewTest, TwoPressesWithinTwoSecondsStartOneVideo)
{
    open();
    deliverVideo();
    view->onButtonPressed(SpinToWinView::Spin);
    run(1.9f);
    view->onButtonPressed(SpinToWinView::Spin);
    EXPECT_EQ(countShows(journal), 1);
    EXPECT_TRUE(view->isBusy());
    run(0.2f);
    EXPECT_FALSE(view->isBusy()) << "a press is taken again after 2 s";
}

// The three stops depend on one another. At 2.5 s the wheel is turning, at 8.6 s it rests with the
// reward due, and at 9.2 s the reward has been granted. The middle one has to lie between 8.56 s
// and 9.06 s, so changing one run time means checking the others.
TEST_F(SpinToWinViewTest, ABackDuringASpinDoesNothingAndOtherwiseClosesTheScreen)
{
    drawSector(2);
    open();
    FakeInterstitial* video = deliverVideo();
    view->onButtonPressed(SpinToWinView::Spin);
    video->reportWillBeShown();
    video->reportShown(true);
    ASSERT_TRUE(view->isSpinning()) << "a shown video spins the wheel";
    run(2.5f);
    EXPECT_TRUE(view->onKeyDown(0)) << "the back key is taken";
    EXPECT_EQ(app->getRootController()->getActiveChildView(), view) << "the wheel stays open while it turns";
    run(6.1f);
    ASSERT_TRUE(view->isRewardPending());
    view->onButtonPressed(SpinToWinView::Back);
    EXPECT_EQ(app->getRootController()->getActiveChildView(), view) << "nor while the reward is due";
    run(0.6f);
    EXPECT_NE(newestChild<ChestGiftPopup>(), nullptr);
    view->onButtonPressed(SpinToWinView::Back);
    EXPECT_NE(app->getRootController()->getActiveChildView(), view) << "closed once the reward is granted";
}

TEST_F(SpinToWinViewTest, AVideoNotWatchedToItsEndShowsItsMessageAndNoSpin)
{
    struct Case {
        const char* name;
        bool reachable;
        bool deliver;
        VideoEnd end;
        const char* message;
    };
    const Case cases[] = {
        {"no connection", false, true, VideoEnd::NotAsked, "No connection. Check your internet and try again."},
        {"no video loaded: a preload and the message", true, false, VideoEnd::NotAsked,
         "No video is ready yet. Try again in a moment."},
        {"the video failed", true, true, VideoEnd::Failed,
         "The video did not finish, so the wheel stays still this time."},
        {"the video was closed before its end", true, true, VideoEnd::Skipped,
         "The video did not finish, so the wheel stays still this time."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The case without a connection leaves its delivered video unshown, and the next case
        // needs a system with none loaded, so each case starts with a new one.
        newVideoSystem();
        open();
        // Drops whatever was written while the wheel opened, so the single "start" expected
        // further down can come only from the press.
        journal.clear();
        NX3::Host::setReachabilityOverride(c.reachable ? NX3::Host::ReachabilityOverride::Reachable
                                                       : NX3::Host::ReachabilityOverride::Unreachable);
        FakeInterstitial* video = c.deliver ? deliverVideo() : nullptr;
        view->onButtonPressed(SpinToWinView::Spin);
        if (c.end != VideoEnd::NotAsked) {
            ASSERT_NE(video, nullptr);
            endVideo(video, c.end);
        }
        auto* message = newestChild<Mok2Popup>();
        ASSERT_NE(message, nullptr);
        const std::vector<std::string> texts = labelTexts(message);
        EXPECT_NE(std::find(texts.begin(), texts.end(), c.message), texts.end()) << testing::PrintToString(texts);
        EXPECT_FALSE(view->isSpinning());
        if (!c.deliver) {
            EXPECT_EQ(journal, Journal{"start"}) << "a preload was asked for";
        }
        // No update has run since the press, so the 2 s lock of a launched video is still on.
        EXPECT_EQ(view->isBusy(), c.end != VideoEnd::NotAsked) << "only a launched video keeps the press busy";
        // past the whole spin and its pause: no reward came
        run(9.5f);
        EXPECT_FALSE(view->isRewardPending());
        EXPECT_EQ(newestChild<ChestGiftPopup>(), nullptr);
        view->release();
        view = nullptr;
    }
}

TEST_F(SpinToWinViewTest, TheSectorsShowTheirCountsButTheSingleCosmeticItem)
{
    struct Case {
        const char* name;
        const char* special;
        bool label;
    };
    const Case cases[] = {
        {"the 1000-coins fallback", "gold_1000__1", true},
        {"a cosmetic item", "inapp_1_hat3_1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Stored before open, because the sectors and their labels are already built from it when
        // open returns.
        OnlinePrefs::setString("PREFS_SPIN_TO_WIN_RANDOM_SPECIAL_REWARD", c.special, true);
        open();
        BaseElement* first = view->getWheel()->getChildWithName(ZString::createWithUtf8("_item_qty1"));
        ASSERT_NE(first, nullptr);
        const std::vector<std::string> texts = labelTexts(first);
        EXPECT_EQ(texts, c.label ? std::vector<std::string>{"x1000"} : std::vector<std::string>{});
        BaseElement* second = view->getWheel()->getChildWithName(ZString::createWithUtf8("_item_qty2"));
        EXPECT_EQ(labelTexts(second), std::vector<std::string>{"x5"}) << "five balloons";
        BaseElement* icon = view->getWheel()->getChildWithName(ZString::createWithUtf8("_item1"))->getChild(0);
        ASSERT_NE(icon, nullptr);
        EXPECT_FLOAT_EQ(icon->rotation, -90.0f);
        EXPECT_FLOAT_EQ(icon->x, c.label ? 0.0f : 50.0f) << "the lone item moves into the label's room";
        view->release();
        view = nullptr;
    }
}

TEST_F(SpinToWinViewTest, TheGlowingFingerTracesWearTheirOverlay)
{
    struct Case {
        const char* name;
        const char* special;
        bool overlay;
    };
    const Case cases[] = {
        {"the second trace glows", "inapp_1_fingertrace2_1", true},
        {"the trace drawn with the fifth picture glows", "inapp_1_fingertrace7_1", true},
        {"a trace without a glow has none", "inapp_1_fingertrace8_1", false},
        {"a hat has none", "inapp_1_hat3_1", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        OnlinePrefs::setString("PREFS_SPIN_TO_WIN_RANDOM_SPECIAL_REWARD", c.special, true);
        open();
        // Two frames are compared pixel by pixel below, and with the rocking on they would differ
        // for that reason too.
        holdWheelAt(0.0f);
        frames(2);
        shot((std::string("spin_to_win_special_") + c.special).c_str());
        BaseElement* icon = view->getWheel()->getChildWithName(ZString::createWithUtf8("_item1"))->getChild(0);
        ASSERT_NE(icon, nullptr);
        BaseElement* overlay = icon->getChildWithName(ZString::createWithUtf8("trace_overlay"));
        ASSERT_EQ(overlay != nullptr, c.overlay);
        if (overlay) {
            // the same frame without the overlay: the special sector's pixels change
            const std::vector<uint8_t> with = readPixels(100, 260, 440, 440);
            overlay->visible = false;
            frames(1);
            const std::vector<uint8_t> without = readPixels(100, 260, 440, 440);
            int changed = 0;
            // A pixel is four bytes, and the range from i up to but not including i + 3 covers its
            // three colours and leaves out alpha. A pixel counts once however many of its colours
            // differ.
            for (size_t i = 0; i + 3 < with.size(); i += 4)
                changed += std::equal(&with[i], &with[i + 3], &without[i]) ? 0 : 1;
            EXPECT_GT(changed, 500) << "the overlay is drawn over the icon";
        }
        view->release();
        view = nullptr;
    }
}

TEST_F(SpinToWinViewTest, TheWheelAndItsCountdownBoardAreDrawn)
{
    open();
    frames(30);
    shot("spin_to_win_ready");
    EXPECT_GT(countPixels(100, 260, 440, 440, isWheelRim), 20000) << "the wheel's rim";
    EXPECT_EQ(countPixels(170, 135, 300, 90, isBoardPlate), 0) << "no countdown board while a spin is offered";
    EXPECT_NE(view->getSpinHolder(), nullptr);

    // This is 62 minutes ahead of the pinned clock. It is written before refresh, which then
    // replaces the offered spin with the countdown.
    Preferences::instance->setLongLongForKey(kWheelClock + 3720,
                                             ZString::createWithUtf8("PREFS_SPIN_TO_WIN_NEXT_SPIN_TIME"), false);
    view->refresh();
    frames(2);
    shot("spin_to_win_waiting");
    EXPECT_GT(countPixels(170, 135, 300, 90, isBoardPlate), 5000) << "the countdown board";
    EXPECT_GT(countPixels(100, 260, 440, 440, isWheelRim), 20000) << "the wheel stays";
    std::vector<std::string> texts = labelTexts(view->getStateLayer());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "Next spin in"), texts.end()) << testing::PrintToString(texts);
}

TEST_F(SpinToWinViewTest, TheGiftPopupIsDrawnOverTheWheelAfterASpin)
{
    drawSector(1);
    open();
    holdWheelAt(0.0f);
    view->spin();
    // These 630 frames make 10.5 s at 1/60 s each, past the reward at about 9.06 s, with more than
    // a second left for the popup to appear.
    for (int32_t i = 0; i < 9 * 60 + 90; ++i)
        frames(1);
    shot("spin_to_win_gift");
    auto* gift = newestChild<ChestGiftPopup>();
    ASSERT_NE(gift, nullptr);
    EXPECT_GT(countPixels(40, 240, 560, 480, isGiftPanel), 100000) << "the popup's panel over the wheel";
    EXPECT_EQ(countPixels(40, 240, 560, 480, isWheelRim), 0) << "the wheel covered";
    // The board is there because the grant started the wait for the next spin.
    EXPECT_GT(countPixels(170, 135, 300, 90, isDimmedBoardPlate), 5000) << "the countdown board dimmed behind it";
}
