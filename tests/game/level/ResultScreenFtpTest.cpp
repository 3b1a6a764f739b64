/*
 * Drives ResultScreenFtp through the shared fixture: a test sets up a won level, calls show, steps
 * a simulated clock and then checks what the screen reported. Reports arrive in three recorders,
 * events for the level, banners for the banner system and sounds for audio. Since show itself can
 * add to them, most tests clear them just before the action they examine. Several objects outlive
 * a single test, among them the mission manager, the banner system, the level challenges and the
 * services, so tests that change them set their own starting state or put back what they replaced.
 */
#include "game/banners/BannerPlayerFacts.h"
#include "game/banners/IronfrayBannerSystem.h"
#include "game/banners/views/IronfrayCrossPromo.h"
#include "game/shell/PurchaseHelper.h"
#include "game/effects/ParticlesResultScreenConfetti.h"
#include "game/features/coinfruits/Configuration.h"
#include "game/map/statusbar/CoinsIndicator.h"
#include "game/map/statusbar/StatusBar.h"
#include "game/progression/missions/MissionManager.h"
#include "game/shell/GameProgress.h"
#include "game/shell/PreferenceKeys.h"
#include "game/shell/PreferenceValues.h"
#include "game/widgets/AnimatedButtonEx.h"
#include "game/widgets/BaseElementHelper.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/XMLDocument.h"
#include "nxkit/core/ZData.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/Popup.h"
#include "nxkit/ui/Timeline.h"
#include "nxkit/ui/View.h"
#include "nxkit/ui/WidgetHooks.h"
#include "tests/game/level/ResultScreenFixture.h"
#include "tests/game/widgets/render/WidgetsRenderFixture.h"

#include <string>

namespace {

/// The manager told that the banner on screen finished its slide, with no further banner queued.
void endMissionBanner()
{
    // The end of the slide is reported by a direct call with a fresh timeline, so a test needs no
    // real banner animation to release the listeners that wait for it.
    MissionManager::instance()->timelineFinished(Timeline::create());
}

// The sample art's fills (assets/colours.txt).
const Pixel kCharacterBody{0x5C, 0xA8, 0x38, 255};
const Pixel kGoldMedal{0xF2, 0xC2, 0x30, 255};
const Pixel kCoinsTag{0xFF, 0xD2, 0x3F, 255};

// Adds an active view to the result screen fixture for the tests about mission notices. The other
// tests never create one and leave the root view hook alone.
class ResultScreenFtpTest : public ResultScreenTest {
protected:
    void TearDown() override
    {
        if (view) {
            // The hook's lambda captures this fixture, so it is cleared before the view is
            // released and before the fixture goes; a later call would otherwise read a dead
            // pointer.
            WidgetHooks::rootView = nullptr;
            view->release();
        }
        ResultScreenTest::TearDown();
    }

    BaseElement* named(BaseElement* element, const char* name)
    {
        return element->getChildWithName(ZString::createWithUtf8(name));
    }

    /// A mission notice on the active view, as the mission manager shows one.
    BaseElement* putNoticeOnScreen()
    {
        view = View::create();
        // Pairs with the release in TearDown. It keeps the view alive when a test drains the
        // autorelease pool while the hook still hands the view out.
        view->retain();
        WidgetHooks::rootView = [this] { return view; };
        BaseElement* notice = BaseElement::create();
        // The name is the only thing that marks this plain element as a notice.
        notice->setName(ZString::createWithUtf8("MissionNotifContainer"));
        view->addChild(notice);
        return notice;
    }

    // Null until putNoticeOnScreen runs, which is how TearDown knows whether there is anything to
    // undo.
    View* view = nullptr;
};

TEST_F(ResultScreenFtpTest, AWinShowsTheCharacterTheMedalsAndTheCoinsArrivingAfterTheirFlight)
{
    setLevelScore(1, 3, 0, 3500);
    ResultScreenFtp* screen = makeScreen();
    win(0, 3, 12);
    // three stars meet the normal mode: its medal is earned now
    LevelChallenge::defaultInstance().resetDefault();
    LevelChallenge::defaultInstance().setResults(3, 3500, false, 0);
    CoinsIndicator* coins = screen->statusBar->getCoinsIndicator();
    ASSERT_NE(coins, nullptr);
    show(screen, 3);
    // The 12 is the coin count given to win above. The indicator keeps that amount back from the
    // moment of show until the coins land.
    EXPECT_EQ(coins->heldBack, 12) << "the coins just won wait for their flight";
    // the header (0.3 s) and a total result (0.4 s) end with the hub's shown event
    const float shown = timeUntil([&] { return screen->coinsTag->isEnabled(); }, 2.0f);
    ASSERT_GT(shown, 0.0f);
    EXPECT_EQ(coins->heldBack, 12);
    // The picture is taken 0.2 s after the tag appears, while the coins still fly. The 0.4 s step
    // further down brings the total to 0.6 s, just past the flight's 0.5 s.
    step(0.2f);
    drawFrame();
    keepScreenshot("result-screen");
    const Vector body = BaseElementHelper::getCenter(named(screen->character, "body"));
    const Vector medal = BaseElementHelper::getCenter(named(screen->startHub->medals[0], "medal"));
    const Vector tag = BaseElementHelper::getCenter(named(screen->coinsTag->tag, "coins_tag"));
    expectProbes({{"character", int32_t(body.x), int32_t(body.y) + 20, kCharacterBody},
                  // the medal's round face below the star on it
                  {"first medal, earned now", int32_t(medal.x), int32_t(medal.y) + 30, kGoldMedal},
                  {"coins tag", int32_t(tag.x) - 45, int32_t(tag.y) + 18, kCoinsTag}});
    // the flight lasts 0.5 s
    step(0.4f);
    EXPECT_EQ(coins->heldBack, 0) << "released when the flight ends";
}

TEST_F(ResultScreenFtpTest, StarSoundsPlayOnTheTimelineClockInTheNormalModeOnly)
{
    struct Case {
        const char* name = nullptr;
        int32_t mode = 0;
        int32_t stars = 0;
        // Expected star sounds in seconds; an empty list means that none may play.
        std::vector<float> times;
    };
    // The first star sounds at 1.55 s and each further one 0.5 s later, so the third comes at 1.55
    // + 2 * 0.5 = 2.55 s, within the 3 s that are stepped. The two challenge rows have stars as
    // well, which shows that the mode silences them and not a lack of stars.
    const Case cases[] = {
        {"three stars", 0, 3, {1.55f, 2.05f, 2.55f}},
        {"one star", 0, 1, {1.55f}},
        {"fruit challenge", 1, 3, {}},
        {"challenge", 2, 2, {}},
    };
    ResultScreenFtp* screen = makeScreen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // One screen serves all the cases, so sounds of the previous case must go before this one
        // starts, or the counts below would include them.
        sounds->played.clear();
        win(c.mode, c.stars, 0);
        show(screen, c.stars);
        step(3.0f);
        const std::vector<float> times = starSoundTimes();
        // This must stop the test on a mismatch, because the loop below indexes both lists by the
        // same i.
        ASSERT_EQ(times.size(), c.times.size());
        for (size_t i = 0; i < times.size(); ++i)
            EXPECT_NEAR(times[i], c.times[i], 1.5f * kFrame) << i;
        ASSERT_EQ(sounds->timesOf(SND_MENU_END_LEVEL_01).size(), 1u);
        EXPECT_NEAR(sounds->timesOf(SND_MENU_END_LEVEL_01)[0], 0.4f, 1.5f * kFrame);
    }
}

TEST_F(ResultScreenFtpTest, ConfettiFollowsTheResultAnimationAfterItsDelay)
{
    struct Case {
        const char* name = nullptr;
        int32_t mode = 0;
        int32_t stars = 0;
        bool met = false;
        // Seconds from the end of the result animation to the confetti; a negative value means
        // that no confetti may appear.
        float delay = 0.0f;
    };
    // There are two separate triggers: a met challenge brings confetti without any stars, and
    // three stars bring it in the normal mode although met is false there.
    const Case cases[] = {
        {"challenge met", 2, 0, true, 0.3f},
        {"three stars", 0, 3, false, 1.966f},
        {"two stars", 0, 2, false, -1.0f},
        {"challenge missed", 2, 0, false, -1.0f},
    };
    // Reusing the screen also checks that show puts earlier confetti away: the two-star case
    // directly follows one that ended with confetti on.
    ResultScreenFtp* screen = makeScreen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        win(c.mode, c.stars, 0);
        // Taken after win, because the mode set there decides which challenge is the current one.
        LevelChallenge& challenge = GameState::instance()->currentChallenge();
        challenge.resetDefault();
        challenge.setResults(c.met ? 3 : 0, 0, false, 0);
        show(screen, c.stars);
        const float ended = timeUntil([&] { return !screen->resultAnimation->isTimelinePlaying(5); }, 2.0f);
        ASSERT_GT(ended, 0.0f);
        const float confetti = timeUntil([&] { return screen->confetti->isEnabled(); }, 3.0f);
        if (c.delay < 0.0f) {
            EXPECT_LT(confetti, 0.0f);
            continue;
        }
        ASSERT_GT(confetti, 0.0f);
        // Both times are read on the same clock, so their difference is the delay: an animation
        // that ends at 1.0 s with confetti at 1.3 s gives 0.3. Each time is known only to a frame,
        // hence the tolerance of two.
        EXPECT_NEAR(confetti - ended, c.delay, 2.0f * kFrame);
    }
}

TEST_F(ResultScreenFtpTest, ReplayAsksForAStartOrARestartByTheStoredScore)
{
    struct Case {
        const char* name = nullptr;
        int32_t mode = 0;
        int32_t storedScore = 0;
        int32_t event = 0;
    };
    // Zero is the only stored score that counts as never played; the last row shows that a single
    // point already turns a start into a restart.
    const Case cases[] = {
        {"normal, played", 0, 2500, ResultScreen::RESTART_NORMAL},
        {"fruit challenge, never played", 1, 0, ResultScreen::PLAY_FRUIT_CHALLENGE},
        {"fruit challenge, played", 1, 400, ResultScreen::RESTART_FRUIT_CHALLENGE},
        {"challenge, never played", 2, 0, ResultScreen::PLAY_CHALLENGE},
        {"challenge, played", 2, 1, ResultScreen::RESTART_CHALLENGE},
    };
    ResultScreenFtp* screen = makeScreen();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        setLevelScore(1, 3, c.mode, c.storedScore);
        // The level is won in the normal mode in every case, so the expected event can only come
        // from the hub button pressed and the score stored for that button's mode.
        win(0, 1, 0);
        show(screen, 1);
        events.clear();
        // The hub's three play events are consecutive in mode order, so adding the mode picks the
        // matching one.
        screen->onStartHubEvent(BlueStartHub::PLAY_NORMAL + c.mode);
        EXPECT_EQ(events, std::vector<int32_t>{c.event});
    }
    events.clear();
    screen->onStartHubEvent(BlueStartHub::NEXT);
    screen->onStartHubEvent(BlueStartHub::BACK);
    EXPECT_EQ(events, (std::vector<int32_t>{ResultScreen::NEXT, ResultScreen::BACK}));
}

/// The sibling-game banner from the feeder, with limits that let every showing through.
void offerSiblingGame(const char* parameters)
{
    const std::string xml = std::string("<remotedata><banner id=\"77\" type=\"no_media\" code=\"ironfray\">"
                                        "<url>https://ironfray.example.test/</url></banner>")
        + parameters + "</remotedata>";
    // The new document holds one reference, given up by release at the end. It has to live until
    // the banner system has gone through its root node.
    auto* document = new XMLDocument();
    document->init();
    document->parseData(
        ZData::createWithBytes(reinterpret_cast<const uint8_t*>(xml.data()), static_cast<int32_t>(xml.size())));
    IronfrayBannerSystem::instance()->cacheWithXMLNode(document->root);
    document->release();
}

/// The promotion on the screen, or null.
IronfrayCrossPromo* promotionOn(BaseElement* screen)
{
    for (int32_t i = 0; i < screen->childrenCount(); ++i) {
        // A null child is passed over as well, since a dynamic_cast of null gives null.
        if (auto* promo = dynamic_cast<IronfrayCrossPromo*>(screen->getChild(i)))
            return promo;
    }
    return nullptr;
}

void pressClose(IronfrayCrossPromo* promo)
{
    AnimatedButtonEx* button = promo->getCloseButton();
    // The handlers are copied first: a click closes the promotion and takes it off the screen,
    // which could change or destroy the button's own list in the middle of the loop.
    const auto handlers = button->clickHandlers;
    for (const auto& handler : handlers)
        (*handler)(button);
}

TEST_F(ResultScreenFtpTest, OneFollowUpActionPerShowComesBeforeTheChoice)
{
    const auto completedLevels = BannerPlayerFacts::completedLevels;
    // The lambda replaces a global source of player facts, so the function saved above is put back
    // at the end of the test.
    BannerPlayerFacts::completedLevels = [] { return 10; };
    offerSiblingGame("<bms_game_parameter_ironfray_levels_between_impressions>0"
                     "</bms_game_parameter_ironfray_levels_between_impressions>"
                     "<bms_game_parameter_ironfray_max_impressions_per_session>9"
                     "</bms_game_parameter_ironfray_max_impressions_per_session>"
                     "<bms_game_parameter_ironfray_max_impressions_per_day>9"
                     "</bms_game_parameter_ironfray_max_impressions_per_day>");
    // Clears the mark that closing the promotion sets. With it set, the first press would not be
    // met by the promotion.
    Preferences::instance->setBooleanForKey(
        false, ZString::createWithCString("PREFS_CROSS_PROMO_ALREADY_SHOWN"), false);
    ASSERT_TRUE(IronfrayBannerSystem::isCrossPromoAvailable());
    ResultScreenFtp* screen = makeScreen();
    win(0, 1, 0);
    show(screen, 1);
    events.clear();
    banners.clear();
    screen->onStartHubEvent(BlueStartHub::NEXT);
    EXPECT_TRUE(events.empty()) << "the promotion comes first";
    EXPECT_EQ(banners, std::vector<int32_t>{12});
    IronfrayCrossPromo* promo = promotionOn(screen);
    ASSERT_NE(promo, nullptr);
    EXPECT_TRUE(promo->isShown());
    pressClose(promo);
    EXPECT_EQ(promotionOn(screen), nullptr) << "a closed promotion leaves the screen";
    EXPECT_TRUE(IronfrayCrossPromo::wasAlreadyShown());
    // The show's one follow-up action is spent on the promotion, so the same button now passes its
    // choice on.
    screen->onStartHubEvent(BlueStartHub::NEXT);
    EXPECT_EQ(events, std::vector<int32_t>{ResultScreen::NEXT});
    // the next show offers the icon instead, once
    show(screen, 1);
    events.clear();
    screen->onStartHubEvent(BlueStartHub::BACK);
    EXPECT_TRUE(events.empty());
    ASSERT_NE(screen->crossPromoIcon, nullptr);
    EXPECT_TRUE(screen->crossPromoIcon->isEnabled());
    // The icon was this show's follow-up, so the second press goes through even though the icon is
    // still there.
    screen->onStartHubEvent(BlueStartHub::BACK);
    EXPECT_EQ(events, std::vector<int32_t>{ResultScreen::BACK});
    offerSiblingGame("");
    BannerPlayerFacts::completedLevels = completedLevels;
}

TEST_F(ResultScreenFtpTest, TheResultReachesTheBannersAfterTheLastMissionNotice)
{
    BaseElement* notice = putNoticeOnScreen();
    ResultScreenFtp* screen = makeScreen();
    win(0, 1, 0);
    banners.clear();
    show(screen, 1);
    // Only the value 3 is counted instead of comparing the whole list, so other banner events sent
    // during show do not disturb the check.
    EXPECT_EQ(std::count(banners.begin(), banners.end(), 3), 0);
    EXPECT_TRUE(MissionManager::instance()->hasListener(screen));
    endMissionBanner();
    EXPECT_EQ(std::count(banners.begin(), banners.end(), 3), 1);
    // The screen stops listening once it has sent the result; a later notice that ends cannot make
    // it send a second one.
    EXPECT_FALSE(MissionManager::instance()->hasListener(screen));

    view->removeChild(notice);
    banners.clear();
    show(screen, 1);
    EXPECT_EQ(std::count(banners.begin(), banners.end(), 3), 1) << "no notice: at once";
}

TEST_F(ResultScreenFtpTest, LeavingTheLevelDuringANoticeLeavesNoListenerBehind)
{
    putNoticeOnScreen();
    ResultScreenFtp* screen = makeScreen();
    win(0, 1, 0);
    show(screen, 1);
    ASSERT_TRUE(MissionManager::instance()->hasListener(screen));
    root->removeChild(screen);
    // Removal drops the parent's hold, and draining settles any pending autoreleases, so the
    // screen is really destroyed before the listener is looked for.
    ZAutoreleasePool::drain();
    EXPECT_FALSE(MissionManager::instance()->hasListener(screen));
    // the notices ending later must not reach the screen that is gone
    endMissionBanner();
}

TEST_F(ResultScreenFtpTest, ASelectedHatDressesTheCharacterAtOnce)
{
    ResultScreenFtp* screen = makeScreen();
    BaseElement* front = named(screen->character, "hat_front");
    ASSERT_NE(front, nullptr);
    // not the default hat: seasonal content alone dresses that one
    screen->onStateChanged(PurchaseHelper::makeItemId("hat2"), 2);
    EXPECT_EQ(front->childrenCount(), 1);
    EXPECT_EQ(named(screen->character, "hat_back")->childrenCount(), 1);
    // State 2 means selected and 1 does not. Neither the other state of the same hat nor a
    // selected item that is no hat may add to or remove the one already worn.
    screen->onStateChanged(PurchaseHelper::makeItemId("hat2"), 1);
    screen->onStateChanged(PurchaseHelper::makeItemId("candyskin1"), 2);
    EXPECT_EQ(front->childrenCount(), 1) << "only a selected hat dresses";
}

TEST_F(ResultScreenFtpTest, TheMissionsTutorialOpensTheCoinFruitsAnnouncementOnPackOneLevelSix)
{
    auto configuration = std::make_shared<mok2::coinfruits::Configuration>();
    mok2::coinfruits::Configuration::Values values;
    values.enabled = true;
    configuration->replace(values);
    NX3::Services::instance()->set<mok2::coinfruits::Configuration>(configuration);
    // Pack and level count from zero here, so {0, 5} is level six of the first pack.
    setCurrentPackAndLevel({0, 5});
    EXPECT_TRUE(ResultScreenFtp::isMissionsTutorialDue(0, 5));
    EXPECT_FALSE(ResultScreenFtp::isMissionsTutorialDue(0, 4));
    ResultScreenFtp* screen = makeScreen();
    win(0, 2, 0);
    // The false permits a hint offer, as the hint test below shows, so a hidden frame here is the
    // tutorial's doing.
    show(screen, 2, false);
    EXPECT_TRUE(screen->startHub->missionTutorial);
    EXPECT_EQ(screen->startHub->playedTab, 0);
    EXPECT_FALSE(screen->hintFrame->isEnabled()) << "no hint offer during the tutorial";
    // no coins: the hub's shown event, after its total, tries the follow-up at once
    step(1.5f);
    BaseElement* popup = nullptr;
    for (int32_t i = 0; i < screen->childrenCount(); ++i) {
        BaseElement* child = screen->getChild(i);
        if (child && std::string(child->className()) == "StartPopup")
            popup = child;
    }
    ASSERT_NE(popup, nullptr);
    // Set to true beforehand so that the reset made when the announcement closes can be seen; a
    // value that was false already would prove nothing.
    writePrefsBool(PREFS_FTP_MISSIONS_TUTORUAL_2ND_MEDAL_PLAYED, true);
    static_cast<Popup*>(popup)->hide();
    step(1.0f);
    EXPECT_FALSE(readPrefsBool(PREFS_FTP_MISSIONS_TUTORUAL_2ND_MEDAL_PLAYED));
    EXPECT_EQ(screen->startHub->tabLock, 3) << "the tutorial points at the second medal";
    // The services are shared between tests, so the enabled configuration is taken out again.
    NX3::Services::instance()->set<mok2::coinfruits::Configuration>(nullptr);
}

TEST_F(ResultScreenFtpTest, TheHintOfferNamesTheGoalOfTheMode)
{
    ResultScreenFtp* screen = makeScreen();
    for (int32_t mode : {0, 2}) {
        SCOPED_TRACE(mode);
        win(mode, 1, 0);
        GameState::instance()->currentChallenge().resetDefault();
        // Cleared before show and not after it, because the offer is reported by show itself.
        events.clear();
        show(screen, 1, false);
        EXPECT_TRUE(screen->hintFrame->isEnabled());
        EXPECT_EQ(events, std::vector<int32_t>{ResultScreen::HINT_OFFER_SHOWN});
        show(screen, 1, true);
        EXPECT_FALSE(screen->hintFrame->isEnabled()) << "no hint solution";
    }
}

} // namespace
