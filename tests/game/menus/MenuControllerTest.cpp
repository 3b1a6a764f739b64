/*
 * Exercises the main menu as a whole: what opens when it becomes active, its buttons and links,
 * the character's reactions, the resource groups it keeps, and its ties to the cloud and the game
 * service. The fixture resets the shared state first and only then builds a menu under the root,
 * because much of what the menu does is settled while it is built or activated. Tests that need a
 * curtain or a game service therefore install it and build a second menu. Singletons and static
 * flags outlive a test, so whatever a test changes there is put back by the tear-down or at the
 * test's own end.
 */
#include "game/shell/PurchaseHelper.h"
#include "game/features/dailyrewards/DailySpinFtpController.h"
#include "game/features/dailyrewards/Module.h"
#include "game/widgets/screen/DailyRewardScreens.h"
#include "nxkit/core/Services.h"
#include "game/menus/MenuController.h"
#include "game/menus/SettingsController.h"
#include "game/online/DailySpinFtpConfig.h"
#include "game/online/FacebookNetworkManager.h"
#include "game/shell/GameProgress.h"
#include "game/shell/GameRandom.h"
#include "game/shell/MasterGameDesign.h"
#include "game/shell/PlayerSettings.h"
#include "game/shell/PreferenceKeys.h"
#include "game/video/NewVideoPopup.h"
#include "game/video/PlaylistInfo.h"
#include "game/video/VideoChannel.h"
#include "game/widgets/BaseElementHelper.h"
#include "game/widgets/BouncingButton.h"
#include "game/widgets/Mok2SocialGamingHelper.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/host/LocalGameCenterBackend.h"
#include "nxkit/platform/host/SignedOutGameCenterBackend.h"
#include "nxkit/platform/ios/GameCenter.h"
#include "nxkit/platform/ios/ZNative.h"
#include "nxkit/ui/Button.h"
#include "nxkit/ui/Popup.h"
#include "tests/core/RecordingLogObserver.h"
#include "tests/core/StoreTestFolder.h"
#include "tests/game/menus/CloudFixture.h"
#include "tests/game/menus/MenuFixture.h"
#include "tests/game/scene/SceneTestSupport.h"

#include <algorithm>
#include <filesystem>
#include <memory>
#include <string>
#include <vector>

namespace {

class MenuControllerTest : public MenuTest {
protected:
    void SetUp() override
    {
        MenuTest::SetUp();
        for (int64_t resource : {IMG_YOUTUBE_POPUP, IMG_YOUTUBE_PLAYER})
            ASSERT_NE(manager->loadResource(resource, true), nullptr) << resource;
        // These flags and the group list are static and would carry over from the test before, for
        // example a bounce already used up.
        MenuController::afterLoadInterstitialTried = false;
        MenuController::customizeBounceDone = false;
        MenuController::menuResourceGroups().clear();
        // With the first check marked as done, a test starts like a later run of the program;
        // tests about the first check set the mark back to false.
        setNewVideoCheckDone(true);
        // Emptied so that no feeder reply stored by an earlier test is read as this one's.
        std::filesystem::remove_all(ZNative::getCachesDirectory()->getUtf8String());
        std::filesystem::create_directories(ZNative::getCachesDirectory()->getUtf8String());
        channel = std::make_unique<VideoChannel>("mok2_f2p", "AppleAppStore", Preferences::instance);
        // Installed before the menu is created, so that the menu meets this channel from the
        // start.
        VideoChannel::setStandIn(channel.get());
        Preferences::instance->setBooleanForKey(false, PREFS_IS_FIRST_LAUNCH, false);
        // The gift is off by default, or activating the menu would open it in tests about other
        // things.
        DailySpinFtpConfig::instance()->setEnabled(false);
        mok2::dailyrewards::registerModule(NX3::Services::instance());
        menu = MenuController::create();
        menu->initWithParent(nullptr);
        root->addChild(menu);
    }

    void TearDown() override
    {
        VideoChannel::setStandIn(nullptr);
        channel.reset();
        DailySpinFtpConfig::instance()->setEnabled(false);
        // The services are shared by the whole process, so the screens registered in the set-up
        // are removed again.
        NX3::Services::instance()->set<DailyRewardScreens>(nullptr);
        MenuController::menuResourceGroups().clear();
        MenuTest::TearDown();
    }

    static bool hasGroup(const std::vector<int64_t>& group)
    {
        // Compares addresses, not contents: the caller must pass the GROUP_ object itself, as an
        // equal copy would not be found.
        const auto& groups = MenuController::menuResourceGroups();
        return std::find(groups.begin(), groups.end(), &group) != groups.end();
    }

    static void setNewVideoCheckDone(bool done)
    {
        Preferences::instance->setBooleanForKey(done, ZString::createWithUtf8("PREFS_NOT_FIRST_TIME_NEW_VIDEO_POPUP_KEY"),
                                                false);
    }

    /// Whether the new-video check ever ran: its first run only marks itself.
    static bool newVideoCheckDone()
    {
        return Preferences::instance->getBooleanForKey(
            ZString::createWithUtf8("PREFS_NOT_FIRST_TIME_NEW_VIDEO_POPUP_KEY"), false);
    }

    /// The feeder reply as the channel's last fetch stored it.
    static void storeFeederReply(const std::string& reply)
    {
        // The name is appended without a separator, so the directory string has to end in one.
        writeFileBytes(ZNative::getCachesDirectory()->getUtf8String() + "video_config", reply);
    }

    NewVideoPopup* shownNewVideoPopup()
    {
        // A popup marked for removal can still be among the children, so it is passed over; null
        // means that none is showing.
        for (int32_t i = 0; i < menu->childrenCount(); ++i)
            if (auto* popup = dynamic_cast<NewVideoPopup*>(menu->getChild(i)); popup && !popup->markedForRemoval)
                return popup;
        return nullptr;
    }

    /// A featured playlist of `count` cartoons "c1", "c2", ….
    static std::string featuredReply(int count)
    {
        std::string videos;
        std::string entries;
        // Numbers start at 1. A count of 2 gives the videos "c1" and "c2" with the video ids "vc1"
        // and "vc2", and a playlist that names "c1" and "c2"; a count of 0 gives an empty
        // playlist.
        for (int i = 1; i <= count; ++i) {
            const std::string id = "c" + std::to_string(i);
            videos += "<video id=\"" + id + "\" video_id=\"v" + id + "\"><text><en>Cartoon</en></text></video>";
            entries += "<v>" + id + "</v>";
        }
        return "<feeder>" + videos + "<playlist id=\"featured\" type=\"featured\"><videos>" + entries +
               "</videos></playlist></feeder>";
    }

    std::unique_ptr<VideoChannel> channel;
    MenuController* menu = nullptr;
};

} // namespace

TEST_F(MenuControllerTest, ADueDailyGiftBeatsTheInterstitialAndTheNewVideoCheck)
{
    struct Row {
        const char* name;
        bool giftDue;
        bool giftOpens;
        bool newVideoCheck;
    };
    // The new-video mark shows how far the activation got: it stays unset when the gift takes the
    // turn and is set when nothing opened before it.
    const Row rows[] = {
        {"a due gift opens; no interstitial try, no new-video check", true, true, false},
        {"no gift: the interstitial is tried, refused, so the new-video check runs", false, false, true},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // Cleared for each row, or the mark set by one row would pass for the next one's.
        setNewVideoCheckDone(false);
        // Closes the gift that the row before left open, since an open child would keep the menu
        // from going through its checks.
        menu->deactivateActiveChild();
        settle();
        DailySpinFtpConfig::instance()->setEnabled(row.giftDue);
        menu->onActivated();
        settle();
        // With no active child the cast gives null, which reads as no gift open.
        const bool giftOpen = dynamic_cast<DailySpinFtpController*>(menu->getActiveChildView()) != nullptr;
        EXPECT_EQ(giftOpen, row.giftOpens);
        EXPECT_EQ(newVideoCheckDone(), row.newVideoCheck);
        // Holds for both rows for different reasons: in the first, opening the gift switches the
        // configuration off; in the second it was never on.
        EXPECT_FALSE(DailySpinFtpConfig::instance()->isEnabled()) << "the gift opens once per configuration";
        menu->onDeactivated();
    }
}

TEST_F(MenuControllerTest, WithoutTheDailyRewardsFeatureADueGiftStaysDueAndNothingOpens)
{
    // Without the registered screens the menu has nothing to open the gift with.
    NX3::Services::instance()->set<DailyRewardScreens>(nullptr);
    DailySpinFtpConfig::instance()->setEnabled(true);
    EXPECT_FALSE(menu->tryShowDailyGift());
    // The direct call above is repeated through the activation, the way the menu gets there in the
    // program; both must leave the gift due.
    menu->onActivated();
    settle();
    EXPECT_EQ(menu->getActiveChildView(), nullptr);
    EXPECT_TRUE(DailySpinFtpConfig::instance()->isEnabled()) << "kept for when the feature is back";
    menu->onDeactivated();
}

TEST_F(MenuControllerTest, AGiftArrivingWhileTheSettingsAreOpenWaitsForThemToClose)
{
    menu->onButtonPressed(MenuController::Settings);
    settle();
    ASSERT_NE(dynamic_cast<SettingsController*>(menu->getActiveChildView()), nullptr);
    DailySpinFtpConfig::instance()->setEnabled(true);
    // Refused because a child is open. The configuration must stay enabled, or the gift would be
    // lost.
    EXPECT_FALSE(menu->tryShowDailyGift());
    EXPECT_TRUE(DailySpinFtpConfig::instance()->isEnabled());
    // Closing the settings is all the test does here: the menu has to look for the due gift by
    // itself when it gets control back.
    menu->getActiveChildView()->deactivate();
    settle();
    EXPECT_NE(dynamic_cast<DailySpinFtpController*>(menu->getActiveChildView()), nullptr);
    EXPECT_FALSE(DailySpinFtpConfig::instance()->isEnabled());
}

// The menu opens the debug screen and the store without naming their controllers: each still comes up as the
// menu's own child at its index, and leaving it gives the menu back.
TEST_F(MenuControllerTest, TheDebugAndCustomizeButtonsOpenTheirScreensAsTheMenusChildren)
{
    struct Case {
        int32_t button;
        int32_t child;
        const char* screen;
    };
    for (const Case& c : {Case{MenuController::Debug, MenuController::DebugChild, "DebugController"},
                          Case{MenuController::Customize, MenuController::StoreChild, "StoreF2pController"}}) {
        menu->onButtonPressed(c.button);
        settle();
        View* shown = menu->getActiveChildView();
        ASSERT_NE(shown, nullptr) << c.screen;
        // Checks both ways to the same view, as the active child and as the child at its index, so
        // a screen opened under a wrong index fails.
        EXPECT_EQ(shown, menu->getChildView(c.child)) << c.screen;
        EXPECT_STREQ(shown->className(), c.screen);
        // Closed before the next case, so that the next button is pressed with the menu in front
        // again.
        shown->deactivate();
        settle();
        EXPECT_EQ(menu->getActiveChildView(), nullptr) << c.screen;
    }
}

TEST_F(MenuControllerTest, TheFacebookButtonIsOfferedToALoggedOutPlayerOfAgeAndPressesOnItsSecondClip)
{
    FacebookNetworkManager* social = FacebookNetworkManager::instance();
    struct Case {
        const char* player;
        int32_t age;
        bool loggedIn;
        bool offered;
    };
    // The last row repeats the first after the two refusals, to show that the offer comes back and
    // is not switched off for good.
    for (const Case& c : {Case{"of age, logged out", 30, false, true}, Case{"under age", 5, false, false},
                          Case{"logged in", 30, true, false}, Case{"of age again", 30, false, true}}) {
        setUserAge(c.age);
        if (c.loggedIn)
            social->onLoggedIn("token");
        else
            social->logout();
        // Sent in each row, the logged-in one included, so the button has to follow the player's
        // age and login and not merely the kind of notice.
        menu->onLoggedOut(social);
        EXPECT_EQ(menu->getFacebookButton()->isEnabled(), c.offered) << c.player;
    }
    settle();
    BaseElement* face = menu->getFacebookButton()->getChild(0);
    // Taken from the box as drawn on the screen, so the touch lands on the button wherever the
    // layout has put it.
    const Rect box = menu->getFacebookButton()->drawnScreenBox();
    const NX::Touch touch = touchAt(box.x + box.width / 2.0f, box.y + box.height / 2.0f);
    root->onTouchDown(touch);
    EXPECT_TRUE(face->isTimelinePlaying(2)) << "clip 2 is the press, clip 1 the idle";
    // Cancelled, not lifted, so the touch ends without counting as a press and no login starts.
    root->onTouchCancel(touch);
}

TEST_F(MenuControllerTest, TheCustomizeButtonBouncesAtTheThirdGestureOncePerProcess)
{
    menu->onCharacterGesture();
    menu->onCharacterGesture();
    EXPECT_FALSE(menu->getCustomizeButton()->bouncing);
    menu->onCharacterGesture();
    EXPECT_TRUE(menu->getCustomizeButton()->bouncing);
    // a second menu of the same process never bounces
    MenuController* second = MenuController::create();
    // The second menu starts its own count of gestures, but the flag that the bounce was used is
    // static. Five gestures are more than the three that set off the first bounce.
    second->initWithParent(nullptr);
    for (int i = 0; i < 5; ++i)
        second->onCharacterGesture();
    EXPECT_FALSE(second->getCustomizeButton()->bouncing);
}

TEST_F(MenuControllerTest, AHatSelectedWhileTheMenuShowsIsWornAtOnce)
{
    menu->getCharacter()->playAnimation(InteractiveGubbo::Idle);
    // The menu is not told directly: changing the item's state has to reach it, and the Head
    // animation shows that it did.
    PurchaseHelper::setState(PurchaseHelper::makeItemId("hat2"), PurchaseHelper::Selected, true);
    EXPECT_EQ(menu->getCharacter()->playingAnimation(), InteractiveGubbo::Head);
    // another item changes nothing
    menu->getCharacter()->playAnimation(InteractiveGubbo::Idle);
    // The same change of state for something that is not a hat, so the reaction must depend on the
    // kind of item.
    PurchaseHelper::setState(PurchaseHelper::makeItemId("fingertrace2"), PurchaseHelper::Selected, true);
    EXPECT_EQ(menu->getCharacter()->playingAnimation(), InteractiveGubbo::Idle);
}

TEST_F(MenuControllerTest, ResourceGroupsAreKeptAfterPlayAndTheCartoonsAndDroppedOtherwise)
{
    MenuController::preloadResources();
    for (const std::vector<int64_t>* group : {&GROUP_main_menu, &GROUP_menu_background, &GROUP_menu_music,
                                              &GROUP_end_game_popup, &GROUP_daily_spin, &GROUP_map_common})
        EXPECT_TRUE(hasGroup(*group));
    EXPECT_FALSE(hasGroup(GROUP_cross_promotion)) << "developer builds only";
    // Called twice on purpose: the six groups checked above must still be six entries, not twelve.
    MenuController::preloadResources();
    EXPECT_EQ(MenuController::menuResourceGroups().size(), 6u) << "each group once";
    // Confirming play takes the music off the list, and this has to be seen before the
    // deactivation, which empties the list whatever was on it.
    menu->onPlayConfirmed();
    EXPECT_FALSE(hasGroup(GROUP_menu_music)) << "the music plays on over the map";
    EXPECT_TRUE(hasGroup(GROUP_menu_background));
    menu->onDeactivated();
    EXPECT_TRUE(MenuController::menuResourceGroups().empty());
}

TEST_F(MenuControllerTest, TheBackKeyAsksToLeaveOnceAndNoLeavesTheQuestion)
{
    ASSERT_EQ(menu->getPromoBanner(), nullptr) << "no curtain system in this fixture";
    EXPECT_TRUE(menu->onKeyDown(0));
    Popup* question = menu->getExitQuestion();
    ASSERT_NE(question, nullptr);
    // The key still counts as handled while the question is open, and the pointer must stay the
    // same, so no second popup is stacked on the first.
    EXPECT_TRUE(menu->onKeyDown(0));
    EXPECT_EQ(menu->getExitQuestion(), question) << "one question at a time";
    // The popup's two notices are sent by hand in the order of a real answer: first the button,
    // then the dismissal. After both the menu must have let go of the question, so that the next
    // back key can ask again.
    menu->popupCustomButtonPressed(question, MenuController::ExitNo);
    menu->popupDismissed(question);
    EXPECT_EQ(menu->getExitQuestion(), nullptr);
}

TEST_F(MenuControllerTest, AStoreLinkEndsTheBounceForTheProcessAndOtherLinksDoNothing)
{
    // A link of the same form but to another place, to show that the target matters and not just
    // the prefix.
    menu->onLinkPressed("lk:hints");
    EXPECT_FALSE(MenuController::customizeBounceDone);
    menu->onLinkPressed("lk:greenshop");
    EXPECT_TRUE(MenuController::customizeBounceDone);
    // Three gestures would start the bounce in a fresh process; here the link has already used it
    // up.
    for (int i = 0; i < 3; ++i)
        menu->onCharacterGesture();
    EXPECT_FALSE(menu->getCustomizeButton()->bouncing);
}

TEST_F(MenuControllerTest, AnAcceptedNewVideoIsRememberedForTheChannel)
{
    setNewVideoCheckDone(false);
    // The first check takes "c1" to "c5" as known. The later reply adds only "c6", so that is the
    // one the popup has to offer.
    storeFeederReply(featuredReply(5));
    menu->onActivated();
    EXPECT_TRUE(newVideoCheckDone());
    EXPECT_EQ(shownNewVideoPopup(), nullptr) << "the first check ever only marks what is there";
    menu->onDeactivated();
    // Written between two activations, because the menu looks at the stored reply when it is
    // activated.
    storeFeederReply(featuredReply(6));
    menu->onActivated();
    NewVideoPopup* popup = shownNewVideoPopup();
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->getVideo()->getId(), "c6");
    // Calls what the popup's watch button leads to. The id remembered is the feeder's "c6", not
    // the video id "vc6" from the same entry.
    menu->onWatchVideo(popup);
    EXPECT_TRUE(Preferences::instance->getBooleanForKey(PREFS_PLAYER_POPUP_LINK_VIDEO_EXIST, false));
    EXPECT_EQ(Preferences::instance->getStringForKey(PREFS_PLAYER_POPUP_LINK_VIDEO, nullptr)->getUtf8String(), "c6");
}

namespace {

/// A menu under the curtain, whose butterfly the character can watch; the design is the bundle's.
MenuController* menuWithCurtain(ResourceMgr* manager, BaseElement* root)
{
    for (int64_t resource : {IMG_BUTTERFLY, IMG_PROMO, FL_BUTTERFLY})
        EXPECT_NE(manager->loadResource(resource, true), nullptr) << resource;
    XMLNode* design = parseLevel(readTextFile(NX_BUNDLE_DIR "/maps/!_MasterGameDesignDocument.xml"));
    // The design has to be loaded before the menu is created, since the curtain is there or not
    // from the start. It stays in the singleton, so a test that uses this helper must load an
    // empty design at its end.
    MasterGameDesign::instance()->xmlLoaded(design, MasterGameDesign::getDocumentName(), true);
    MenuController* withCurtain = MenuController::create();
    withCurtain->initWithParent(nullptr);
    root->addChild(withCurtain);
    return withCurtain;
}

} // namespace

TEST_F(MenuControllerTest, UnderTheCurtainSomeIdleMomentsWatchTheButterfly)
{
    MenuController* withCurtain = menuWithCurtain(manager, root);
    ASSERT_NE(withCurtain->getPromoBanner(), nullptr);
    InteractiveGubbo* gubbo = withCurtain->getCharacter();
    std::string seen;
    // Seeded once before the loop, so the 40 rounds draw different numbers but the same ones in
    // each run.
    GameRandom::seed(11);
    for (int i = 0; i < 40; ++i) {
        // the butterfly's flight and rest take their time
        advance(1.5f);
        gubbo->playAnimation(InteractiveGubbo::Idle);
        // The end of Idle is the moment at which the next animation is drawn, so each round
        // reports it once.
        gubbo->timelineFinished(gubbo->getCharacter()->getTimeline(InteractiveGubbo::Idle));
        const int32_t next = gubbo->playingAnimation();
        // 'i' stands for whatever is neither the butterfly nor a look around; the two checks below
        // need only one 'B' and one 'L' somewhere in the 40 letters.
        seen += next == InteractiveGubbo::Butterfly ? 'B' : next == InteractiveGubbo::LookAround ? 'L' : 'i';
    }
    EXPECT_NE(seen.find('B'), std::string::npos) << seen;
    EXPECT_NE(seen.find('L'), std::string::npos) << seen;
    // the next tests' menus have no curtain
    MasterGameDesign::instance()->xmlLoaded(parseLevel("<design/>"), MasterGameDesign::getDocumentName(), true);
}

// The fault: the last of the eleven idle draws also asked for the butterfly; only draws 1 to 9 do.
TEST_F(MenuControllerTest, OnlyIdleDrawsOneToNineCallTheButterfly)
{
    MenuController* withCurtain = menuWithCurtain(manager, root);
    // Without a curtain no draw could bring the butterfly, and the row for draw 10 would pass
    // without testing anything.
    ASSERT_NE(withCurtain->getPromoBanner(), nullptr);
    InteractiveGubbo* gubbo = withCurtain->getCharacter();
    // Finds a seed by trial: it tries 1, 2, 3 and so on until the first number below 11 is the
    // wanted draw. Only 0 to 10 can come up, so asking for 11 or more would loop for ever.
    const auto seedDrawing = [](uint32_t draw) {
        for (uint32_t seed = 1;; ++seed) {
            GameRandom::seed(seed);
            if (GameRandom::below(11) == draw)
                return seed;
        }
    };
    // The two sides of the upper limit: 9 is the last draw that may call the butterfly, 10 the
    // first that may not.
    const struct {
        uint32_t draw;
        bool butterfly;
    } rows[] = {{10, false}, {9, true}};
    for (const auto& row : rows) {
        SCOPED_TRACE(row.draw);
        const uint32_t seed = seedDrawing(row.draw);
        int32_t butterflies = 0;
        // One round is not enough, because the butterfly may still be flying or resting. For draw
        // 9 a single hit in 40 will do, for draw 10 all 40 must miss.
        for (int i = 0; i < 40; ++i) {
            // the butterfly's flight and rest take their time
            advance(1.5f);
            gubbo->playAnimation(InteractiveGubbo::Idle);
            // Seeded right before the finish and not earlier, because the seed was chosen for its
            // first number, and advancing or playing could use that one up.
            GameRandom::seed(seed);
            gubbo->timelineFinished(gubbo->getCharacter()->getTimeline(InteractiveGubbo::Idle));
            butterflies += gubbo->playingAnimation() == InteractiveGubbo::Butterfly ? 1 : 0;
        }
        EXPECT_EQ(butterflies > 0, row.butterfly) << butterflies;
    }
    // Loads an empty design into the singleton, so that menus built by later tests have no
    // curtain.
    MasterGameDesign::instance()->xmlLoaded(parseLevel("<design/>"), MasterGameDesign::getDocumentName(), true);
}

namespace {

// Counts the element itself and then its whole subtree, so a button added twice gives 2 instead of
// passing as found. The element must not be null.
int32_t countButtonsWithId(BaseElement* element, int32_t id)
{
    auto* button = dynamic_cast<Button*>(element);
    int32_t found = button && button->buttonId == id ? 1 : 0;
    for (int32_t i = 0; i < element->childrenCount(); ++i)
        found += countButtonsWithId(element->getChild(i), id);
    return found;
}

/// A new menu on the test's root, built over the game service now installed.
MenuController* menuOver(BaseElement* root)
{
    MenuController* menu = MenuController::create();
    menu->initWithParent(nullptr);
    root->addChild(menu);
    return menu;
}

} // namespace

// The scorer button and the menu's sign-in listening exist only while a game service is installed: without one
// (the program's default) there is neither. With the local service the button sits at the bottom left and opens
// the service's achievements while signed in, else asks for the service's own application.
TEST_F(MenuControllerTest, TheScorerButtonComesWithAGameServiceAndOpensItsAchievements)
{
    // The fixture's menu was built before this, with no game service installed, so it serves as
    // the case without a button.
    SocialGamingHelper::setInstance(std::make_unique<Mok2SocialGamingHelper>());
    Mok2SocialGamingHelper* helper = Mok2SocialGamingHelper::instance();
    settle();
    ASSERT_EQ(countButtonsWithId(menu, MenuController::Settings), 1);
    EXPECT_EQ(countButtonsWithId(menu, MenuController::Scorer), 0) << "no service: no button";
    EXPECT_EQ(menu->getScorerButton(), nullptr);
    EXPECT_EQ(helper->listeners.count(menu), 0u) << "no service: the menu does not listen";

    struct Case {
        const char* name;
        std::shared_ptr<NX3::Host::GameCenterBackend> service;
        const char* logged;
    };
    // The log line tells the cases apart: the local service reports the screen it opened, while
    // the signed-out one leads to an attempt to open another application.
    const Case cases[] = {
        {"signed in", std::make_shared<NX3::Host::LocalGameCenterBackend>(), "Local game service screen 1"},
        {"signed out", std::make_shared<NX3::Host::SignedOutGameCenterBackend>(),
         "No application opens \"gamecenter:\" on this platform"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The service is in place before the menu is built, because an existing menu does not gain
        // the button afterwards.
        GameCenter::setBackend(c.service);
        GameCenter::cleanup();
        MenuController* withService = menuOver(root);
        settle();
        ASSERT_EQ(countButtonsWithId(withService, MenuController::Scorer), 1);
        BaseElement* button = withService->getScorerButton();
        ASSERT_NE(button, nullptr);
        // The button's middle is compared, its position plus half its size, so it has to lie left
        // of 320 and below 720 whatever its size.
        EXPECT_LT(button->drawX + button->width / 2.0f, 320.0f);
        EXPECT_GT(button->drawY + button->height / 2.0f, 720.0f);
        EXPECT_EQ(helper->listeners.count(withService), 1u);
        // Created just before the press, so lines logged while the menu was being built cannot
        // satisfy the check.
        RecordingLogObserver log;
        withService->onButtonPressed(MenuController::Scorer);
        EXPECT_TRUE(log.contains(c.logged));
        // Removing the menu and draining the pool destroys it. The list must then be empty, or the
        // next sign-in would call a menu that is gone.
        root->removeChild(withService);
        ZAutoreleasePool::drain();
        EXPECT_EQ(helper->listeners.size(), 0u) << "a destroyed menu stops listening";
    }
    GameCenter::cleanup();
    // The service is shared by the process, so it is taken away again for the tests that expect
    // none.
    GameCenter::setBackend(nullptr);
}

// A sign-in heard by the menu brings the cloud copy in step with this device's progress, without taking the cloud's
// over; with cloud save off it leaves the cloud alone.
TEST_F(MenuControllerTest, ASignInNoticeSynchronisesTheCloudWithoutApplyingIt)
{
    SocialGamingHelper::setInstance(std::make_unique<Mok2SocialGamingHelper>());
    GameCenter::setBackend(std::make_shared<NX3::Host::LocalGameCenterBackend>());
    GameCenter::cleanup();
    useCloudFilledElsewhere();
    // Built after the helper and the service, so that it listens for the sign-in; the fixture's
    // own menu came too early for that.
    MenuController* listening = menuOver(root);
    // The order matters: with cloud save off the cloud has to stay as it was. Run the other way
    // round, the progress would already be there and the second round would prove little.
    for (const bool cloudOn : {false, true}) {
        SCOPED_TRACE(cloudOn ? "cloud save on" : "cloud save off");
        setCloudStorageOn(cloudOn);
        // Read anew in each round, so the comparison covers this sign-in alone and does not depend
        // on how much the cloud held to begin with.
        const int32_t before = CloudStorage::readProgress()->count();
        Mok2SocialGamingHelper::instance()->scorerSignedIn();
        if (cloudOn)
            EXPECT_GT(CloudStorage::readProgress()->count(), before) << "this device's progress reached the cloud";
        else
            EXPECT_EQ(CloudStorage::readProgress()->count(), before);
        EXPECT_FALSE(isLevelCompleted(0, 1)) << "the other device's win is not applied here";
    }
    // The menu goes before the cloud store and the service are reset, so that it is not listening
    // while they change.
    root->removeChild(listening);
    CloudStorage::setStore(nullptr);
    GameCenter::cleanup();
    GameCenter::setBackend(nullptr);
}

// The worn hat stands on the crown of the menu character's head, clear of its eyes, in the blue the store sells it in.
TEST_F(MenuControllerTest, TheWornHatSitsOnTheCharactersHeadInTheStoresBlue)
{
    ASSERT_NE(manager->loadResource(IMG_GUBBO, true), nullptr);
    PurchaseHelper::setState(PurchaseHelper::makeItemId("hat3"), PurchaseHelper::Selected, true);
    menu->getCharacter()->playAnimation(InteractiveGubbo::Idle);
    settle();
    // Gives the character time to settle into its idle pose before the frame is drawn, since the
    // samples below assume where the head is.
    advance(1.0f);
    drawFrame();
    keepScreenshot("menu-hat");
    BaseElement* body = menu->getCharacter()->getCharacter()->getChildWithName(ZString::createWithUtf8("body"));
    ASSERT_NE(body, nullptr);
    // The samples are measured from the middle of the body and not from the screen, so they follow
    // the character if the layout moves it.
    const Vector centre = BaseElementHelper::getCenter(body);
    const auto x = static_cast<int32_t>(centre.x);
    const auto y = static_cast<int32_t>(centre.y);
    // the sample art's hat blue (assets/art.txt) and the character's green
    const Pixel hatBlue{0x3E, 0x6F, 0xD1, 255};
    const Pixel bodyGreen{0x5C, 0xA8, 0x38, 255};
    // y grows downwards, so subtracting goes up. With the body's middle at (320, 600) the hat is
    // read at (320, 495), the skin between the eyes at (320, 572) and the white of an eye at (275,
    // 565). A hat sitting too low would cover the last two, one too high would miss the first.
    EXPECT_PIXEL(readPixel(x, y - 105), hatBlue, 8) << "the hat's crown above the head";
    EXPECT_PIXEL(readPixel(x, y - 28), bodyGreen, 8) << "nothing of it between the eyes";
    EXPECT_PIXEL(readPixel(x - 45, y - 35), (Pixel{255, 255, 255, 255}), 8) << "the eyes show below the brim";
}
