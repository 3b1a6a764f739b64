/*
 * Checks the settings screen and those reached from it: language, about, reset, progress and
 * cloud, along with the paired image they use. Screens are opened on the test's root, pressed
 * through their button ids or touched at drawn positions, and judged by preferences, recorded
 * calls, log lines or pixels. Hooks, the sound service and the game service backend are replaced
 * for a test and put back at its end or in TearDown. The back-key test gives each screen a parent
 * view, because leaving shows up as a change of the parent's active child.
 */
#include "game/menus/AboutController.h"
#include "game/menus/CloudController.h"
#include "game/menus/ImagePair.h"
#include "game/menus/LanguageController.h"
#include "game/menus/ProgressController.h"
#include "game/menus/ResetController.h"
#include "game/menus/SettingsController.h"
#include "game/progression/achievements/Mok2LocalAchievements.h"
#include "game/shell/PlayerSettings.h"
#include "game/widgets/AnimatedTimedButton.h"
#include "game/widgets/AnimatedToggleButton.h"
#include "game/widgets/Mok2Processing.h"
#include "game/widgets/Mok2SocialGamingHelper.h"
#include "nxkit/app/SoundMgr.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/host/LocalGameCenterBackend.h"
#include "nxkit/platform/host/SignedOutGameCenterBackend.h"
#include "nxkit/platform/ios/GameCenter.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/ScrollableContainer.h"
#include "tests/game/menus/MenuFixture.h"

#include <algorithm>
#include <functional>
#include <memory>
#include <string>
#include <vector>

namespace {

const Pixel kBlack{0, 0, 0, 255};

/// The sounds asked for, with the real switch states.
class RecordedSounds : public SoundMgr {
public:
    using SoundMgr::play;
    // Notes the number and starts nothing. The using line above keeps the other play overloads
    // callable, which this declaration would otherwise hide.
    void play(int64_t number) override { played.push_back(number); }
    std::vector<int64_t> played;
};

struct LanguageListener : LanguageDelegate {
    // The text is copied at once, so the list doesn't depend on how long the ZString lives.
    void onLanguageChanged(ZString* language) override { told.push_back(language->getUtf8String()); }
    std::vector<std::string> told;
};

std::string locale()
{
    // The default is null, so a locale that was never stored comes back as an empty string and not
    // as a language code.
    ZString* stored = Preferences::instance->getStringForKey(Preferences::localeKey(), nullptr);
    return stored ? stored->getUtf8String() : std::string();
}

void setLocale(const char* code)
{
    Preferences::instance->setStringForKey(ZString::createWithUtf8(code), Preferences::localeKey(), false);
}

class SettingsScreensTest : public MenuTest {
protected:
    void TearDown() override
    {
        // Tests install lambdas here that hold references to their local counters. Left in place,
        // a hook would write to a variable that no longer exists.
        LanguageController::recreateLoadingController = nullptr;
        ResetController::refreshLocalAchievements = nullptr;
        MenuTest::TearDown();
    }

    /// The screen initialised without a parent and hung on the test's root, drawn once so touches find it.
    template <class Screen>
    Screen* open()
    {
        Screen* screen = Screen::create();
        screen->initWithParent(nullptr);
        root->addChild(screen);
        drawFrame();
        return screen;
    }

    /// Frames of 1/60 s on the screen alone, while a finger may be down.
    static void hold(BaseElement* element, float seconds)
    {
        // Adding 1/60 repeatedly drifts a little in float. The margin of 1e-4 stops that drift
        // from adding an extra frame, so 1 second gives 60 updates and 2.9 seconds 174.
        for (float t = 0.0f; t < seconds - 1e-4f; t += 1.0f / 60.0f)
            element->update(1.0f / 60.0f);
    }
};

} // namespace

TEST_F(SettingsScreensTest, FontsReloadOnlyAcrossFontGroups)
{
    struct Row {
        const char* from;
        const char* to;
        bool reload;
    };
    // The rows put en with ja, de with fr and tr with br. Crossing from en to de or from ja to it
    // reloads, and so does moving between ru and either fr or en, while staying on ru doesn't.
    const Row rows[] = {
        {"en", "ja", false}, {"ja", "en", false}, {"de", "fr", false}, {"tr", "br", false}, {"ru", "ru", false},
        {"en", "de", true},  {"fr", "ru", true},  {"ru", "en", true},  {"ja", "it", true},
    };
    for (const Row& row : rows)
        EXPECT_EQ(LanguageController::needsFontReload(row.from, row.to), row.reload) << row.from << " to " << row.to;
}

TEST_F(SettingsScreensTest, AChosenLanguageIsStoredCheckedAndToldEvenWhenUnchanged)
{
    setLocale("en");
    int loadingRebuilt = 0;
    LanguageController::recreateLoadingController = [&loadingRebuilt] { ++loadingRebuilt; };
    LanguageListener listener;
    LanguageController* grid = open<LanguageController>();
    grid->languageDelegate = &listener;
    EXPECT_TRUE(grid->getChildWithName(ZString::createWithUtf8("en"))->visible);
    EXPECT_FALSE(grid->getChildWithName(ZString::createWithUtf8("de"))->visible);
    // Language buttons are numbered upwards from kFirstLanguage, and the second one is de.
    grid->onButtonPressed(LanguageController::kFirstLanguage + 1);
    EXPECT_EQ(locale(), "de");
    EXPECT_TRUE(grid->getChildWithName(ZString::createWithUtf8("de"))->visible);
    EXPECT_FALSE(grid->getChildWithName(ZString::createWithUtf8("en"))->visible);
    // Choosing de again changes nothing in the stored locale, yet the listener and the loading
    // hook have to be called a second time.
    grid->onButtonPressed(LanguageController::kFirstLanguage + 1);
    EXPECT_EQ(listener.told, (std::vector<std::string>{"de", "de"}));
    EXPECT_EQ(loadingRebuilt, 2);
    // the back button leaves without telling anyone
    grid->onButtonPressed(LanguageController::kBack);
    EXPECT_EQ(listener.told.size(), 2u);
}

TEST_F(SettingsScreensTest, FlagsOfTheBuildsLanguagesAndEnglishForAnyOther)
{
    EXPECT_EQ(getLanguageFlag(ZString::createWithUtf8("ru")), IMG_MENU_SETTINGS_lang_ru);
    EXPECT_EQ(getLanguageFlag(ZString::createWithUtf8("br")), IMG_MENU_SETTINGS_lang_br);
    // ko has no flag in this build and null has no code at all; both fall back to English, so
    // callers may pass a missing locale.
    EXPECT_EQ(getLanguageFlag(ZString::createWithUtf8("ko")), IMG_MENU_SETTINGS_lang_en);
    EXPECT_EQ(getLanguageFlag(nullptr), IMG_MENU_SETTINGS_lang_en);
}

TEST_F(SettingsScreensTest, AboutPressedTwiceAchievesCuriosityOnce)
{
    // The list is static and outlives a screen, so an entry left by an earlier test would make
    // this one count wrongly.
    SettingsController::onceAchieved().clear();
    SettingsController* settings = open<SettingsController>();
    settings->onButtonPressed(SettingsController::About);
    settings->onButtonPressed(SettingsController::About);
    const std::vector<std::string>& achieved = SettingsController::onceAchieved();
    EXPECT_EQ(std::count(achieved.begin(), achieved.end(), "acCuriosity"), 1);
    // Game Center is signed out here: both of its buttons at half opacity, not pressable
    for (BaseElement* button : {settings->getAchievementsButton(), settings->getLeaderboardsButton()}) {
        EXPECT_FLOAT_EQ(button->color.a, 0.5f);
        EXPECT_FALSE(button->hasFlag(BaseElement::FLAG_TOUCHABLE));
    }
}

// Once activated the settings hear the game service's sign-in and sign-out notices: each one sets both game-service
// buttons to what the service says now (opaque and pressable only while signed in). A destroyed screen stops
// listening.
TEST_F(SettingsScreensTest, SignInAndSignOutNoticesSetTheGameServiceButtons)
{
    // Installed before the screen is opened, because the screen registers with this helper and the
    // test inspects its listeners.
    SocialGamingHelper::setInstance(std::make_unique<Mok2SocialGamingHelper>());
    Mok2SocialGamingHelper* helper = Mok2SocialGamingHelper::instance();
    SettingsController* settings = open<SettingsController>();
    EXPECT_EQ(helper->listeners.count(settings), 0u) << "not before its activation";
    settings->onActivated();
    ASSERT_EQ(helper->listeners.count(settings), 1u);
    // Both buttons must agree on opacity and touchability: 1.0 and touchable when usable, 0.5 and
    // not touchable otherwise.
    const auto expectButtons = [settings](bool usable) {
        for (BaseElement* button : {settings->getAchievementsButton(), settings->getLeaderboardsButton()}) {
            EXPECT_FLOAT_EQ(button->color.a, usable ? 1.0f : 0.5f);
            EXPECT_EQ(button->hasFlag(BaseElement::FLAG_TOUCHABLE), usable);
        }
    };
    expectButtons(false);

    struct Notice {
        const char* name;
        std::shared_ptr<NX3::Host::GameCenterBackend> service;
        // A pointer to the helper's member function, so that each row can send its own notice
        // through the same loop.
        void (Mok2SocialGamingHelper::*tell)();
        bool usable;
    };
    const Notice notices[] = {
        {"signed in", std::make_shared<NX3::Host::LocalGameCenterBackend>(), &Mok2SocialGamingHelper::scorerSignedIn,
         true},
        {"signed out", nullptr, &Mok2SocialGamingHelper::scorerSignedOut, false},
    };
    for (const Notice& notice : notices) {
        SCOPED_TRACE(notice.name);
        GameCenter::setBackend(notice.service);
        // The order matters: the new backend is set, the old game centre object is dropped, and
        // instance() then creates one that works with the new backend.
        GameCenter::cleanup();
        GameCenter::instance();
        // The service has already changed here but the buttons must still show the previous state.
        // This proves that the notice below updates them, and not the change of backend.
        expectButtons(!notice.usable);
        (helper->*notice.tell)();
        expectButtons(notice.usable);
    }
    // Taking the screen off the root may leave a last reference in the autorelease pool, so the
    // pool is drained before the listeners are checked.
    root->removeChild(settings);
    ZAutoreleasePool::drain();
    EXPECT_TRUE(helper->listeners.empty());
    GameCenter::cleanup();
}

TEST_F(SettingsScreensTest, TheGameServiceButtonsShowTheirScreenSignedInAndAskForTheServicesAppSignedOut)
{
    SettingsController* settings = open<SettingsController>();
    struct Case {
        const char* name;
        std::shared_ptr<NX3::Host::GameCenterBackend> service;
        int32_t button;
        const char* logged;
    };
    const char* kAskForTheApp = "No application opens \"gamecenter:\" on this platform";
    // Signed in, each button opens its own screen, 1 for achievements and 2 for leaderboards.
    // Signed out, both ask for the service's app, which this platform can't open, so the same log
    // line is expected twice.
    const Case cases[] = {
        {"achievements signed in", std::make_shared<NX3::Host::LocalGameCenterBackend>(),
         SettingsController::Achievements, "Local game service screen 1"},
        {"leaderboards signed in", std::make_shared<NX3::Host::LocalGameCenterBackend>(),
         SettingsController::Leaderboards, "Local game service screen 2"},
        {"achievements signed out", std::make_shared<NX3::Host::SignedOutGameCenterBackend>(),
         SettingsController::Achievements, kAskForTheApp},
        {"leaderboards signed out", std::make_shared<NX3::Host::SignedOutGameCenterBackend>(),
         SettingsController::Leaderboards, kAskForTheApp},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameCenter::setBackend(c.service);
        GameCenter::cleanup();
        GameCenter::instance();
        // A new observer for each case, so a line logged by an earlier case can't satisfy this
        // one.
        RecordingLogObserver log;
        settings->onButtonPressed(c.button);
        EXPECT_TRUE(log.contains(c.logged));
    }
    // The game centre object and backend are shared by the process, so neither is left for the
    // next test.
    GameCenter::cleanup();
    GameCenter::setBackend(nullptr);
}

TEST_F(SettingsScreensTest, TheResetActsOnlyAfterThreeSecondsHeldAndSwitchesCloudSaveOff)
{
    int refreshed = 0;
    ResetController::refreshLocalAchievements = [&refreshed] { ++refreshed; };
    ResetController* reset = open<ResetController>();
    auto* confirm = dynamic_cast<AnimatedTimedButton*>(reset->getChildWithName(ZString::createWithUtf8("confirm")));
    ASSERT_NE(confirm, nullptr);
    const NX::Touch finger = touchAt(confirm->drawX + confirm->width / 2, confirm->drawY + confirm->height / 2);
    // Turned on first, so that the reset switching it off can be seen.
    setCloudStorageOn(true);
    {
        SCOPED_TRACE("let go at 2.9 s: nothing");
        ASSERT_TRUE(confirm->onTouchDown(finger));
        // 174 frames of 1/60 s, just under the three seconds needed. The button is then released
        // on itself, so only the short hold can prevent the reset.
        hold(reset, 2.9f);
        confirm->onTouchUp(finger);
        EXPECT_EQ(refreshed, 0);
        EXPECT_TRUE(isCloudStorageOn());
    }
    {
        SCOPED_TRACE("held to 3.1 s and let go on it: the reset, once");
        ASSERT_TRUE(confirm->onTouchDown(finger));
        // 186 frames, safely past the limit. The count must be exactly 1 afterwards, so neither
        // the extra frames nor the release may run the reset again.
        hold(reset, 3.1f);
        confirm->onTouchUp(finger);
        EXPECT_EQ(refreshed, 1);
        EXPECT_FALSE(isCloudStorageOn());
    }
}

TEST_F(SettingsScreensTest, TheAboutColumnScrollsAtThirtyUnitsASecondUntilTouched)
{
    AboutController* about = open<AboutController>();
    ScrollableContainer* scroll = about->getScrollContainer();
    // One second of scrolling covers 30 units, so a range above 60 keeps the first check well
    // clear of the end.
    ASSERT_GT(scroll->getMaxScroll().y, 60.0f) << "the column is taller than the screen";
    hold(about, 1.0f);
    // 60 frames of half a unit each. The tolerance of 1 covers a frame more or less.
    EXPECT_NEAR(scroll->getScrollPosition().y, 30.0f, 1.0f);
    {
        SCOPED_TRACE("stops at the end");
        // Five units from the end a second would go 25 too far, so the position has to be held at
        // the maximum.
        scroll->setScrollPosition(0.0f, scroll->getMaxScroll().y - 5.0f);
        hold(about, 1.0f);
        EXPECT_FLOAT_EQ(scroll->getScrollPosition().y, scroll->getMaxScroll().y);
    }
    {
        SCOPED_TRACE("a touch stops it for good");
        // Away from both ends, so that if the column stands still afterwards, it is the touch that
        // stopped it and not a limit.
        scroll->setScrollPosition(0.0f, 10.0f);
        about->onTouchDown(touchAt(320.0f, 480.0f));
        about->onTouchUp(touchAt(320.0f, 480.0f));
        EXPECT_FALSE(about->isAutoScrolling());
        const float at = scroll->getScrollPosition().y;
        // The finger is already up again; scrolling must not resume after the release.
        hold(about, 1.0f);
        EXPECT_FLOAT_EQ(scroll->getScrollPosition().y, at);
    }
    EXPECT_NE(AboutController::versionLine().find("1.0.0 ("), std::string::npos) << AboutController::versionLine();
}

TEST_F(SettingsScreensTest, AnImagePairIsTwiceItsHalfWidthWhateverTheImagesWidth)
{
    const ResourceId half = IMG_MAIN_MENU_BUTTONS_mok2_candy_1;
    const float natural = Image::getQuadSize(half).x;
    struct Row {
        const char* name = nullptr;
        float width = 0.0f;
        float expectedHalf = 0.0f;
    };
    // A negative width asks for the image's own width. The other rows make each half narrower and
    // wider than that.
    const Row rows[] = {{"natural", -1.0f, natural}, {"narrower", natural / 2, natural / 2},
                        {"wider", natural * 2, natural * 2}};
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        // The previous pair would otherwise stay on the root and its pixels would spoil the checks
        // beside a narrower one.
        root->removeAllChildren();
        Image* left = nullptr;
        Image* right = nullptr;
        BaseElement* pair = createImagePair(half, row.width, &left, &right);
        ASSERT_NE(left, nullptr);
        ASSERT_NE(right, nullptr);
        EXPECT_FLOAT_EQ(pair->width, 2 * row.expectedHalf);
        // The right half is the same image mirrored, so its horizontal scale is the left one's
        // with the sign turned.
        EXPECT_FLOAT_EQ(right->scaleX, -left->scaleX);
        // Anchored by its top left corner, so the position below is where drawing begins: x = 100,
        // y = 400.
        pair->setAnchors(BaseElement::LEFT | BaseElement::TOP, BaseElement::LEFT | BaseElement::TOP);
        pair->setPosition(100.0f, 400.0f);
        root->addChild(pair);
        drawFrame();
        // drawn from x = 100 to 100 + 2 × the half width, on the pair's middle row, and nothing beside it
        const int y = static_cast<int>(400 + pair->height / 2);
        const int end = static_cast<int>(100 + 2 * row.expectedHalf);
        // With a half width of 50, end is 200 and the samples are 101, 150 and 198: just inside
        // the left edge, at the seam and just inside the right edge. A gap between the halves
        // would show as black at the seam.
        for (int x : {101, 100 + static_cast<int>(row.expectedHalf), end - 2})
            EXPECT_FALSE(samePixel(readPixel(x, y), kBlack)) << "x " << x;
        // Two pixels outside each edge, so rounding at the border doesn't decide the result.
        EXPECT_TRUE(samePixel(readPixel(98, y), kBlack)) << readPixel(98, y);
        EXPECT_TRUE(samePixel(readPixel(end + 2, y), kBlack)) << readPixel(end + 2, y);
    }
}

TEST_F(SettingsScreensTest, TheSwitchesFollowTheSoundStateAndMusicSwitchedOnPlaysAtOnce)
{
    auto* sounds = new RecordedSounds();
    sounds->init();
    // The object is reference counted, so the shared pointer gives it back with release() and not
    // with delete.
    NX3::Services::instance()->set<SoundMgr>(std::shared_ptr<SoundMgr>(sounds, [](SoundMgr* m) { m->release(); }));
    sounds->enable(SoundMgr::kAudio);
    sounds->disable(SoundMgr::kMusic);
    SettingsController* settings = open<SettingsController>();
    // A toggled switch means off, so isToggled() is the opposite of the sound state.
    EXPECT_FALSE(settings->getSoundToggle()->isToggled()) << "effects on: the switch shows on";
    EXPECT_TRUE(settings->getMusicToggle()->isToggled()) << "music off: the switch shows off";
    settings->onButtonPressed(SettingsController::Music);
    EXPECT_TRUE(sounds->isEnabled(SoundMgr::kMusic));
    // Comparing the full list shows that the menu music was started once and that opening the
    // screen started nothing.
    EXPECT_EQ(sounds->played, std::vector<int64_t>{SND_MUSIC_MENU});
    settings->onButtonPressed(SettingsController::Music);
    EXPECT_FALSE(sounds->isEnabled(SoundMgr::kMusic));
    EXPECT_EQ(sounds->played.size(), 1u) << "switched off: nothing starts";
    settings->onButtonPressed(SettingsController::Sound);
    EXPECT_FALSE(sounds->isEnabled(SoundMgr::kEffects));
    // The recorder must not remain as the sound service for later tests. The raw pointer isn't
    // used after this.
    NX3::Services::instance()->set<SoundMgr>(nullptr);
}

TEST_F(SettingsScreensTest, TheBackKeyLeavesEachScreenButTheBusyOverlayHoldsProgressCloudAndSettings)
{
    struct Row {
        const char* name = nullptr;
        // Each screen is made in its own turn of the loop. The casts give the different classes
        // the one return type the row needs.
        std::function<View*()> make;
        bool heldWhileBusy = false;
    };
    const Row rows[] = {
        {"settings", [] { return static_cast<View*>(SettingsController::create()); }, true},
        {"progress", [] { return static_cast<View*>(ProgressController::create()); }, true},
        {"cloud", [] { return static_cast<View*>(CloudController::create()); }, true},
        {"language", [] { return static_cast<View*>(LanguageController::create()); }, false},
        {"reset", [] { return static_cast<View*>(ResetController::create()); }, false},
        {"about", [] { return static_cast<View*>(AboutController::create()); }, false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        root->removeAllChildren();
        View* parent = View::create();
        root->addChild(parent);
        View* screen = row.make();
        screen->initWithParent(parent);
        // The key can be seen to work only if the screen is the parent's active child, so it is
        // added, activated and given time to settle first.
        parent->addChildViewWithIndex(screen, 0);
        parent->activateChild(0);
        settle();
        ASSERT_EQ(parent->getActiveChildView(), screen);
        Mok2ProcessingSupervisor::instance().show();
        // The key counts as handled even when the overlay keeps the screen open, so nothing else
        // gets to react to it.
        EXPECT_TRUE(screen->onKeyDown(0)) << "always handled";
        settle();
        // With the overlay up, settings, progress and cloud stay active, while language, reset and
        // about leave all the same.
        EXPECT_EQ(parent->getActiveChildView() == screen, row.heldWhileBusy);
        // Hidden whether or not the screen has left, because the supervisor is shared and the next
        // row must begin without the overlay.
        Mok2ProcessingSupervisor::instance().hide();
        // Screens held back by the overlay get the key once more. Now that it is gone they have to
        // leave, so the hold was temporary.
        if (parent->getActiveChildView() == screen) {
            EXPECT_TRUE(screen->onKeyDown(0));
            settle();
            EXPECT_EQ(parent->getActiveChildView(), nullptr);
        }
    }
}
