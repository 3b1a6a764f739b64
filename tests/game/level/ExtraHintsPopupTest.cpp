/*
 * Plays through the hint offers and their notices, from opening to the result, with a real
 * interstitial system whose provider and videos are worked by hand. Opening, button presses,
 * gained hints and results all go into one log as short strings, and the tests compare the whole
 * log, so the order counts as well as the content. A typical test opens a popup, presses a button,
 * lets the video report, runs the view for a second and then compares the log and the hint
 * balance. Popups go under the fixture's view through a widget hook, except in the drawing test,
 * which uses the root.
 */
#include "game/shell/EconomyEvents.h"
#include "game/shell/PurchaseHelper.h"
#include "game/level/ExtraHintsPopup.h"
#include "nxad/InterstitialSystem.h"
#include "nxkit/app/InputManager.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/View.h"
#include "nxkit/ui/WidgetHooks.h"
#include "tests/game/level/hud/HudFixture.h"
#include "tests/nxad/FakeAds.h"

#include <memory>
#include <string>
#include <vector>

namespace {

constexpr int32_t kBackKey = NX::InputManager::kBackKey;

// The popups on a root view over the sample bundle's popup art, a video system the test feeds, and every event and
// result written down in order.
class ExtraHintsPopupTest : public HudTest {
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        view = View::create();
        view->retain();
        view->setSize(kScreenWidth, kScreenHeight);
        WidgetHooks::rootView = [this] { return view; };
        // The raw pointer is taken before the provider moves into the system, which owns it from
        // then on; it may be used until videos is reset.
        auto owned = std::make_unique<ManualProvider<nxad::Interstitial>>(adJournal);
        provider = owned.get();
        videos = std::make_unique<nxad::InterstitialSystem>(std::move(owned));
        ExtraHintsPopup::videoSystem = [this] { return videos.get(); };
        auto bus = NX3::getEventBus();
        subscriptions.push_back(bus->subscribeVoid<Events::Game::ExtraHintsPopupShown>(
            [this](const Events::Game::ExtraHintsPopupShown&) { log.push_back("shown"); }));
        subscriptions.push_back(bus->subscribeVoid<Events::Game::ExtraHintsPopupPressed>(
            [this](const Events::Game::ExtraHintsPopupPressed& e) { log.push_back("pressed " + std::to_string(e.button)); }));
        // The source comes before the count: "gained 1 2" means two hints from source 1.
        subscriptions.push_back(bus->subscribeVoid<Events::Game::ExtraHintsHintGained>(
            [this](const Events::Game::ExtraHintsHintGained& e) {
                log.push_back("gained " + std::to_string(e.source) + " " + std::to_string(e.count));
            }));
    }

    // The order matters. The handlers and hooks capture this fixture, so they go first. The view
    // is then released and the pool drained while the video system still exists, so popups
    // destroyed here can still reach it.
    void TearDown() override
    {
        subscriptions.clear();
        ExtraHintsPopup::videoSystem = nullptr;
        WidgetHooks::rootView = nullptr;
        view->release();
        ZAutoreleasePool::drain();
        videos.reset();
        HudTest::TearDown();
    }

    // Gives null for a kind without a popup. The second of updates lets the popup finish opening
    // before a test presses anything. The callback is set on the offer alone, yet results that
    // come by way of a notice reach the log too.
    ExtraHintsPopup* open(int32_t kind)
    {
        ExtraHintsPopup* popup = ExtraHintsPopup::showForKind(kind);
        if (popup)
            popup->setResultCallback([this](ExtraHintsPopup::Result r) { log.push_back("result " + std::to_string(r)); });
        run(1.0f);
        return popup;
    }

    // The system asks for a video first and the provider then answers with one. Ownership passes
    // on with the delivery; the returned pointer is for making the video report.
    FakeInterstitial* loadVideo()
    {
        videos->preload();
        auto video = std::make_unique<FakeInterstitial>(adJournal, std::string("video"));
        FakeInterstitial* raw = video.get();
        provider->deliver(std::move(video));
        return raw;
    }

    // Steps at 60 frames a second, so run(1.0f) makes about 60 updates. Small steps let the
    // timelines and removals pass through their stages as in play.
    void run(float seconds)
    {
        for (float t = 0.0f; t < seconds; t += 1.0f / 60.0f)
            view->update(1.0f / 60.0f);
    }

    /// The popup on screen now, if any.
    ExtraHintsPopup* showing()
    {
        // Searched from the last child back, so the topmost popup wins. One that is closing may
        // still be a child of the view, which is why popups marked for removal or invisible are
        // passed over.
        for (int32_t i = view->childrenCount() - 1; i >= 0; --i) {
            auto* popup = dynamic_cast<ExtraHintsPopup*>(view->getChild(i));
            if (popup && !popup->markedForRemoval && popup->visible)
                return popup;
        }
        return nullptr;
    }

    // The tests compare this with a value read beforehand, so they don't depend on the balance
    // they start from.
    static int32_t hints() { return PurchaseHelper::getAmount(PurchaseHelper::makeItemId("hints")); }

    View* view = nullptr;
    Journal adJournal;
    // Owned by the video system, not by the fixture.
    ManualProvider<nxad::Interstitial>* provider = nullptr;
    std::unique_ptr<nxad::InterstitialSystem> videos;
    std::vector<NX3::Subscription> subscriptions;
    std::vector<std::string> log;
};

TEST_F(ExtraHintsPopupTest, KindsMakeTheirPopupsAndOthersNone)
{
    EXPECT_STREQ("FreeHintsPopup", ExtraHintsPopup::createForKind(1)->className());
    EXPECT_STREQ("DoubleHintsPopup", ExtraHintsPopup::createForKind(2)->className());
    EXPECT_STREQ("HintsForAdPopup", ExtraHintsPopup::createForKind(3)->className());
    // Values below, just above and outside the known kinds 1 to 3 give null. The empty log at the
    // end also shows that creating a popup without showing it announces nothing.
    for (int32_t kind : {0, 4, -1})
        EXPECT_EQ(ExtraHintsPopup::createForKind(kind), nullptr) << kind;
    EXPECT_EQ(ExtraHintsPopup::showForKind(7), nullptr);
    EXPECT_TRUE(log.empty());
}

TEST_F(ExtraHintsPopupTest, TheBackKeyClosesTheFreeOfferWithoutHints)
{
    const int32_t before = hints();
    ExtraHintsPopup* popup = open(1);
    ASSERT_NE(popup, nullptr);
    popup->onKeyDown(kBackKey);
    run(1.0f);
    // Closing counts as button 0 and gives result 0, with no "gained" entry in between.
    EXPECT_EQ((std::vector<std::string>{"shown", "pressed 0", "result 0"}), log);
    EXPECT_EQ(before, hints());
    EXPECT_EQ(showing(), nullptr);
}

TEST_F(ExtraHintsPopupTest, TheFreeOfferGivesOneHint)
{
    const int32_t before = hints();
    ExtraHintsPopup* popup = open(1);
    popup->onMainButtonPressed();
    run(1.0f);
    // The free offer pays before it announces the press, while the double offer below announces
    // the press first.
    EXPECT_EQ((std::vector<std::string>{"shown", "gained 0 1", "pressed 1", "result 1"}), log);
    EXPECT_EQ(before + 1, hints());
}

TEST_F(ExtraHintsPopupTest, TheDoubleOfferGivesOneNowOrTwoWhenTheVideoShows)
{
    const int32_t before = hints();
    // The second button pays one hint at once from source 0 and needs no video, so none is loaded
    // yet.
    open(2)->onSecondButtonPressed();
    run(1.0f);
    EXPECT_EQ((std::vector<std::string>{"shown", "pressed 1", "gained 0 1", "result 1"}), log);
    EXPECT_EQ(before + 1, hints());

    log.clear();
    FakeInterstitial* video = loadVideo();
    open(2)->onMainButtonPressed();
    // The announcement that the video is about to show must not pay: the log still ends with the
    // press. The hints follow with reportShown.
    video->reportWillBeShown();
    EXPECT_EQ((std::vector<std::string>{"shown", "pressed 2"}), log);
    video->reportShown(true);
    run(1.0f);
    EXPECT_EQ((std::vector<std::string>{"shown", "pressed 2", "gained 1 2", "result 1"}), log);
    // Counted from the start of the test: one hint from the second button and two from the video.
    EXPECT_EQ(before + 3, hints());
}

// Hints are paid once the video was on screen: a video closed before its end pays them too, and only once.
TEST_F(ExtraHintsPopupTest, BothVideoOffersPayOnceTheVideoWasShownWatchedToItsEndOrNot)
{
    struct Case {
        const char* name = nullptr;
        int32_t kind = 0;
        VideoEnd end = VideoEnd::Watched;
        int32_t hints = 0;
        const char* gained = nullptr;
    };
    const Case cases[] = {
        {"double offer, watched", 2, VideoEnd::Watched, 2, "gained 1 2"},
        {"double offer, closed early", 2, VideoEnd::Skipped, 2, "gained 1 2"},
        {"hint for a video, watched", 3, VideoEnd::Watched, 1, "gained 1 1"},
        {"hint for a video, closed early", 3, VideoEnd::Skipped, 1, "gained 1 1"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        // Read anew for each case, as the earlier ones have already raised the balance.
        const int32_t before = hints();
        FakeInterstitial* video = loadVideo();
        open(c.kind)->onMainButtonPressed();
        endVideo(video, c.end);
        // The end is reported a second time on purpose: a second payment would add a "gained"
        // entry and raise the balance.
        endVideo(video, c.end);
        run(1.0f);
        EXPECT_EQ((std::vector<std::string>{"shown", "pressed 2", c.gained, "result 1"}), log);
        EXPECT_EQ(before + c.hints, hints());
        EXPECT_EQ(showing(), nullptr) << "no notice after a shown video";
    }
}

TEST_F(ExtraHintsPopupTest, AMissingVideoLeadsToTheNoticeWhoseButtonOrCloseGivesTheResult)
{
    struct Case {
        const char* name = nullptr;
        bool pressNotice = false;
        std::vector<std::string> log;
    };
    // Neither log has "pressed 2", since the offer's press is not announced when no video can
    // show, nor a second "shown", since the notice doesn't announce itself. Pressing the notice
    // gives result 2; closing it counts as button 0 with result 0.
    const Case cases[] = {
        {"notice pressed", true, {"shown", "result 2"}},
        {"notice closed", false, {"shown", "pressed 0", "result 0"}},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        log.clear();
        // No video was loaded, so the press leads to the notice.
        open(3)->onMainButtonPressed();
        run(1.0f);
        ExtraHintsPopup* notice = showing();
        ASSERT_NE(notice, nullptr);
        EXPECT_STREQ("HintsForAdInterruptedPopup", notice->className());
        if (c.pressNotice)
            notice->onMainButtonPressed();
        else
            notice->onKeyDown(kBackKey);
        run(1.0f);
        EXPECT_EQ(c.log, log);
    }
}

TEST_F(ExtraHintsPopupTest, AFailedVideoOnTheDoubleOfferStillGivesOneHint)
{
    const int32_t before = hints();
    FakeInterstitial* video = loadVideo();
    open(2)->onMainButtonPressed();
    // The failure comes after the press and before any sign of showing. The offer then pays
    // nothing itself; the notice's button gives one hint, from source 2.
    video->reportError();
    run(1.0f);
    ExtraHintsPopup* notice = showing();
    ASSERT_NE(notice, nullptr);
    EXPECT_STREQ("DoubleHintsInterruptedPopup", notice->className());
    notice->onMainButtonPressed();
    run(1.0f);
    EXPECT_EQ((std::vector<std::string>{"shown", "gained 2 1", "result 1"}), log);
    EXPECT_EQ(before + 1, hints());
}

// The frame's bottom part follows the number of buttons; each popup draws its frame and picture.
TEST_F(ExtraHintsPopupTest, EachPopupDrawsItsFrameOfTheRightHeight)
{
    const float top = Image::getQuadOffset(IMG_POPUP_M_popup_back_top_hint).y;
    // The height runs from the top piece's upper edge to the bottom piece's lower edge. With a top
    // at 100 and a bottom piece at 500 that is 80 high, it would be 500 - 100 + 80 = 480.
    const float twoButtons = Image::getQuadOffset(IMG_POPUP_M_popup_back_bottom_hint).y - top +
                             Image::getQuadSize(IMG_POPUP_M_popup_back_bottom_hint).y;
    const float oneButton = Image::getQuadOffset(IMG_POPUP_M_popup_back_bottom_hint_2).y - top +
                            Image::getQuadSize(IMG_POPUP_M_popup_back_bottom_hint_2).y;
    EXPECT_FLOAT_EQ(twoButtons, ExtraHintsPopup::createForKind(2)->height);
    EXPECT_FLOAT_EQ(oneButton, ExtraHintsPopup::createForKind(1)->height);

    ExtraHintsPopup* made[] = {ExtraHintsPopup::createForKind(1), ExtraHintsPopup::createForKind(2),
                               ExtraHintsPopup::createForKind(3), new HintsForAdInterruptedPopup(),
                               new DoubleHintsInterruptedPopup()};
    // The two notices have no kind number, so they are made with new and need the autorelease and
    // init that the first three don't need here.
    for (int32_t n = 3; n < 5; ++n) {
        made[n]->autorelease();
        made[n]->init();
    }
    for (ExtraHintsPopup* popup : made) {
        SCOPED_TRACE(popup->className());
        // The popup before is taken away first, or its frame and dimming would lie under this one
        // and spoil the pixels read.
        root->removeAllChildren();
        popup->showIn(root);
        advance(1.0f);
        drawFrame(1.0f, 1.0f, 1.0f);
        keepScreenshot(std::string("extra-hints-") + popup->className());
        // the frame's left margin beside the picture and texts, and the dimmed screen beside the frame
        const Pixel frame = readPixel(int32_t(popup->drawX) + 6, int32_t(popup->drawY + popup->height * 0.5f));
        EXPECT_PIXEL(frame, (Pixel{0xF6, 0xEB, 0xD2, 255}), 3);
        // The frame is cleared to white, so a screen dimmed by half reads about 128 of 255 near
        // its corner.
        const Pixel dimmed = readPixel(2, 2);
        EXPECT_NEAR(128, dimmed.r, 3);
    }
}

} // namespace
