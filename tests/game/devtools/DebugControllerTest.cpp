/*
 * Presses the debug screen's buttons by id and checks what they leave behind in the preferences,
 * the game progress, the cloud store, the achievements and a recording host. The fixture opens a
 * sample bundle, turns the debug switch on and puts its recorder into the static
 * DebugController::host before a test creates a screen. A press then shows either in the recorder
 * or in state read back through free functions and the preferences file. Much of that state is
 * process-wide, so SetUp and TearDown reset it between tests, and the table test resets more of it
 * between its rows.
 */
#include "game/devtools/screen/DebugController.h"

#include "game/devtools/screen/DebugScreenHost.h"
#include "game/features/dailyrewards/Module.h"
#include "game/shell/FeatureSwitches.h"
#include "game/shell/GameProgress.h"
#include "game/shell/PlayerSettings.h"
#include "game/shell/PurchaseHelper.h"
#include "game/widgets/screen/DailyRewardScreens.h"
#include "nxkit/core/PropertyStore.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ZArray.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/platform/host/CloudKeyValueStore.h"
#include "nxkit/platform/ios/Achievement.h"
#include "nxkit/platform/ios/CloudStorage.h"
#include "nxkit/text/Text.h"
#include "nxkit/ui/Button.h"
#include "nxkit/ui/ToggleButton.h"
#include "nxkit/ui/VBox.h"
#include "tests/app/SampleBundleResources.h"
#include "tests/core/StoreTestFolder.h"
#include "tests/game/map/MapTestSupport.h"
#include "tests/game/shell/ShellTestSupport.h"

#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

namespace {

// Records what the debug screen asks of the root controller.
class RecordingDebugHost : public DebugScreenHost {
public:
    void setLevelsMode(int32_t mode) override { levelsMode = mode; }
    void requestPushRegistration() override { ++pushRequests; }
    int32_t getLoadingPicture() const override { return picture; }
    void setLoadingPicture(int32_t next) override { picture = next; }

    // The rows expect 2 after playing server levels and 1 after starting with the intro, so the
    // initial 0 reads as "not asked".
    int32_t levelsMode = 0;
    int32_t pushRequests = 0;
    // Starts on the last index, 8 of the nine pictures, so the first step of the label has to wrap
    // to 0.
    int32_t picture = DebugController::kLoadingPictures - 1;
};

// A debug screen on the sample bundle with the switch on, its host recorded, the preferences in a file of the test.
class DebugControllerTest : public ShellPreferencesTest {
protected:
    void SetUp() override
    {
        // The base goes first because prefs and the path of the preferences file, which later
        // steps and helpers use, come from it.
        ShellPreferencesTest::SetUp();
        loadEmptyMap();
        manager = openSampleBundle(NX_BUNDLE_DIR);
        setDebugEnabledForTesting(true);
        DebugController::host = &host;
        // The cursor is static and outlives a screen, while the achievement tests count presses
        // from 0.
        DebugController::achievementCursor = 0;
        // the registry as at a launch: an earlier test's achievements, and the levels' own once made, stay otherwise
        Achievement::clearRegistry();
        mok2::dailyrewards::registerModule(NX3::Services::instance());
    }
    void TearDown() override
    {
        // The recorder is a member of this fixture, so the static pointer has to be gone before
        // the fixture is destroyed.
        DebugController::host = nullptr;
        // Services is one shared instance, so an entry left in it would be seen by later tests.
        NX3::Services::instance()->set<DailyRewardScreens>(nullptr);
        setDebugEnabledForTesting(false);
        CloudStorage::setStore(nullptr);
        closeSampleBundle(manager);
        loadEmptyMap();
        ShellPreferencesTest::TearDown();
    }

public:
    using ShellPreferencesTest::key;
    using ShellPreferencesTest::prefs;

    // Builds a screen from the state of this moment: preferences, the debug switch and
    // royalBundleResetSwitch have to be set before the call. It is public, like the members after
    // it, because the case lambdas reach the fixture through a DebugControllerTest reference, and
    // that gives a derived test no access to protected members.
    DebugController* openScreen()
    {
        DebugController* screen = DebugController::create();
        screen->initWithParent(nullptr);
        return screen;
    }
    // Asks the live preferences, so a value that has not reached the file counts too. A missing
    // key reads as false.
    bool stored(const char* name) { return prefs->getBooleanForKey(key(name), false); }
    // What the user-defaults file holds, written or not by the press.
    bool written(const char* name)
    {
        // A new store is opened on the file for each question, going past the live preferences
        // object. The name is used bare here, without key(), and a value that is not a number
        // counts as false.
        const NX3::PropertyValue value = NX3::PropertyStore(path).get(name);
        return value.isNumber() && value.boolValue();
    }

    RecordingDebugHost host;
    ResourceMgr* manager = nullptr;
};

// One row of the id table: before prepares the state, the press of id follows, and check looks at
// the result.
struct DebugIdCase {
    const char* name = nullptr;
    int32_t id = 0;
    // May be empty; the loop tests it before the call.
    std::function<void(DebugControllerTest&)> before;
    // Has to be set in every row, since the loop calls it without a test and an empty
    // std::function throws.
    std::function<void(DebugControllerTest&, RecordingDebugHost&)> check;
};

} // namespace

TEST_F(DebugControllerTest, EveryIdHasItsEffectAndEveryPressWritesThePreferences)
{
    // from false whatever the build's defaults: a developer build starts some of them on
    auto flipsOn = [](const char* label, int32_t id, const char* name) {
        // Both lambdas copy the name pointer, because they are stored in the row and run after
        // flipsOn has returned.
        return DebugIdCase{label, id,
                           [name](DebugControllerTest& test) {
                               test.prefs->setBooleanForKey(false, test.key(name), false);
                           },
                           [name](DebugControllerTest& test, RecordingDebugHost&) {
                               // Two different questions: the live value has flipped, and the
                               // press has also saved it.
                               EXPECT_TRUE(test.stored(name));
                               EXPECT_TRUE(test.written(name)) << "written to the file at once";
                           }};
    };
    const std::vector<DebugIdCase> cases = {
        {"debug information", DebugController::DebugInfo, [](DebugControllerTest&) { setDebugInformation(false); },
         [](DebugControllerTest&, RecordingDebugHost&) { EXPECT_TRUE(isDebugInformationOn()); }},
        flipsOn("start into server levels", DebugController::StartInGame, "START_IN_GAME_ON"),
        flipsOn("levels built-in", DebugController::LocalLevels, "USE_LOCAL_LEVELS"),
        flipsOn("map from server", DebugController::FetchMap, "FETCH_MAP"),
        flipsOn("store from server", DebugController::FetchStore, "FETCH_STORE"),
        {"play server levels", DebugController::PlayServerLevels, nullptr,
         [](DebugControllerTest&, RecordingDebugHost& host) { EXPECT_EQ(host.levelsMode, 2); }},
        {"unlock packs", DebugController::UnlockPacks,
         [](DebugControllerTest& test) { test.prefs->setBooleanForKey(true, test.key("PREFS_PLAY_INTRO"), false); },
         [](DebugControllerTest& test, RecordingDebugHost& host) {
             // One press has three effects: it asks for push registration once, opens the levels
             // and turns off the intro flag that was set beforehand.
             EXPECT_EQ(host.pushRequests, 1);
             EXPECT_TRUE(isLevelUnlocked(6, 23));
             EXPECT_FALSE(test.stored("PREFS_PLAY_INTRO"));
         }},
        {"start game with intro", DebugController::StartWithIntro,
         [](DebugControllerTest&) { setCurrentPackAndLevel({2, 5}); },
         [](DebugControllerTest& test, RecordingDebugHost& host) {
             // The row starts from pack 2, level 5, so the two zeros below show a jump back to the
             // start and not merely an initial state.
             EXPECT_EQ(host.levelsMode, 1);
             EXPECT_EQ(getCurrentPack(), 0);
             EXPECT_EQ(getCurrentLevel(), 0);
             EXPECT_TRUE(test.written("PREFS_PLAY_INTRO"));
         }},
        {"reset purchases", DebugController::ResetPurchases,
         [](DebugControllerTest&) { PurchaseHelper::setAmount(PurchaseHelper::makeItemId("hints"), 4); },
         [](DebugControllerTest&, RecordingDebugHost&) {
             // Four hints were put in beforehand, so 0 can only come from the reset.
             EXPECT_EQ(PurchaseHelper::getAmount(PurchaseHelper::makeItemId("hints")), 0);
         }},
        {"achievements without a registry", DebugController::Achievements, nullptr,
         [](DebugControllerTest&, RecordingDebugHost&) { EXPECT_EQ(DebugController::achievementCursor, 0u); }},
        {"reset icloud", DebugController::ResetCloud,
         [](DebugControllerTest&) {
             // The store lives in a fresh folder and stays set for the rows that follow, until
             // TearDown takes it away.
             CloudStorage::setStore(std::make_shared<NX3::Host::CloudKeyValueStore>(
                 (freshTestFolder() / "cloud.nxps").string(), "device-a"));
             ZDictionary* progress = ZDictionary::create();
             progress->setObjectForKey(ZString::createWithUtf8("1"), ZString::createWithUtf8("pack0"));
             CloudStorage::writeProgress(progress);
             // Without progress to begin with, the null expected after the press would prove
             // nothing. A failed ASSERT leaves just this lambda, so the press and the check still
             // run.
             ASSERT_NE(CloudStorage::readProgress(), nullptr);
         },
         [](DebugControllerTest&, RecordingDebugHost&) { EXPECT_EQ(CloudStorage::readProgress(), nullptr); }},
        {"reset cross promo shown flag", DebugController::ResetCrossPromo,
         [](DebugControllerTest& test) {
             // The flag is true in the file before the press, so reading false afterwards shows
             // that the reset was saved too.
             test.prefs->setBooleanForKey(true, test.key("PREFS_CROSS_PROMO_ALREADY_SHOWN"), true);
         },
         [](DebugControllerTest& test, RecordingDebugHost&) {
             // Holds whether the press stores false or removes the key, since written() answers
             // false to both.
             EXPECT_FALSE(test.written("PREFS_CROSS_PROMO_ALREADY_SHOWN"));
         }},
        {"complete all levels", DebugController::CompleteAllLevels, nullptr,
         [](DebugControllerTest&, RecordingDebugHost&) {
             EXPECT_TRUE(isLevelCompleted(0, 0));
             EXPECT_TRUE(isLevelCompleted(6, 23));
         }},
        {"an unknown id only writes", 5,
         [](DebugControllerTest& test) { test.prefs->setBooleanForKey(true, test.key("FETCH_MAP"), false); },
         [](DebugControllerTest& test, RecordingDebugHost& host) {
             EXPECT_TRUE(test.written("FETCH_MAP"));
             EXPECT_EQ(host.levelsMode, 0);
         }},
    };
    for (const DebugIdCase& row : cases) {
        SCOPED_TRACE(row.name);
        // The order matters: the store is emptied first, then relaunch() runs, and the row's own
        // preparation comes after both, so it is not wiped and the new screen sees it.
        NX3::PropertyStore::standard()->removeAll();
        relaunch();
        // Assigning to the member keeps its address, so DebugController::host stays valid while
        // the counts go back to their initial values.
        host = RecordingDebugHost();
        if (row.before)
            row.before(*this);
        DebugController* screen = openScreen();
        screen->onButtonPressed(row.id);
        row.check(*this, host);
    }
}

TEST_F(DebugControllerTest, TheFourthMedalsPressChangesNothing)
{
    DebugController* screen = openScreen();
    screen->onButtonPressed(DebugController::Medals);
    // A single press already gives three stars and unlocks the level, so the later presses have
    // just the stored count to move.
    EXPECT_EQ(getLevelStars(0, 0), 3);
    EXPECT_EQ(getLevelStars(6, 23), 3);
    EXPECT_TRUE(isLevelUnlocked(6, 23));
    // Counting starts at 2 because the first press was made above; the loop ends with the fourth.
    for (int32_t press = 2; press <= 4; ++press)
        screen->onButtonPressed(DebugController::Medals);
    // Four presses leave a count of 3, so the count stops there.
    EXPECT_EQ(prefs->getIntForKey(key("DEV_PREFS_ADD_STARS_MEDALS"), 0), 3);
    EXPECT_EQ(getLevelStars(6, 23), 3);
}

TEST_F(DebugControllerTest, TheLoadingLabelGoesRoundTheNineVariants)
{
    DebugController* screen = openScreen();
    // An assertion and not an expectation, since the next line goes through the pointer.
    ASSERT_NE(screen->getLoadingLabel(), nullptr);
    // DEFAULT belongs to index 8, where the recorder starts.
    EXPECT_EQ(screen->getLoadingLabel()->getString()->getUtf8String(), "Loading:DEFAULT");
    screen->nextLoadingPicture();
    // One step from 8 wraps to 0, whose label is GUBBO.
    EXPECT_EQ(screen->getLoadingLabel()->getString()->getUtf8String(), "Loading:GUBBO");
    EXPECT_EQ(host.picture, 0) << "the loading screen's setting follows";
    // Clicks 2 to 9 are eight more steps, from index 0 to 8, which closes the round of nine.
    for (int32_t click = 2; click <= DebugController::kLoadingPictures; ++click)
        screen->nextLoadingPicture();
    EXPECT_EQ(screen->getLoadingLabel()->getString()->getUtf8String(), "Loading:DEFAULT");
    EXPECT_EQ(host.picture, 8);
}

TEST_F(DebugControllerTest, TheColumnListsTogglesThenButtonsAndTheSwitchOffLeavesItEmpty)
{
    // Stored before the screen is created, because the toggle takes its first state from the
    // preferences.
    prefs->setBooleanForKey(true, key("USE_LOCAL_LEVELS"), false);
    DebugController* screen = openScreen();
    VBox* column = screen->getColumn();
    ASSERT_NE(column, nullptr);
    // The positions used below follow from this count: toggles at 0 to 4, buttons at 5 to 24 and
    // the tail at 25.
    ASSERT_EQ(column->childrenCount(), 5 + 20 + 1) << "five toggles, twenty buttons and the tail";
    auto* localLevels = dynamic_cast<ToggleButton*>(column->getChild(2));
    ASSERT_NE(localLevels, nullptr);
    EXPECT_TRUE(localLevels->isToggled()) << "the stored value shows";
    // A toggle holds two buttons and shows one of them; the text is the first child of the visible
    // one. Without a label the answer is an empty string, so a comparison fails instead of going
    // through a null pointer.
    auto shownText = [](ToggleButton* toggle) {
        Button* shown = toggle->firstButton->visible ? toggle->firstButton : toggle->secondButton;
        auto* label = dynamic_cast<Text*>(shown->getChild(0));
        return label && label->getString() ? label->getString()->getUtf8String() : std::string();
    };
    EXPECT_EQ(shownText(localLevels), "levels built-in") << "a toggle is the big-font text of its state";
    localLevels->onButtonPressed(1);
    EXPECT_EQ(shownText(localLevels), "levels from server");
    EXPECT_FALSE(dynamic_cast<ToggleButton*>(column->getChild(1))->isToggled());
    EXPECT_EQ(column->getChild(5)->name->getUtf8String(), ">> NEW MENU <<");
    EXPECT_EQ(column->getChild(24)->name->getUtf8String(), "Reset cross promo shown flag");
    EXPECT_FLOAT_EQ(column->getChild(25)->height, 100.0f);

    // The switch counts when a screen is built, so a second screen is opened to see the empty
    // state.
    setDebugEnabledForTesting(false);
    // Asked for after the column checks, so those still run in a build that has to skip the rest.
    if (isDebugEnabled())
        GTEST_SKIP() << "a developer build cannot turn its debug switch off";
    DebugController* empty = openScreen();
    EXPECT_EQ(empty->childrenCount(), 0);
    EXPECT_EQ(empty->getColumn(), nullptr);
}

TEST_F(DebugControllerTest, AchievementsGoRoundTheRegistryAndUnlockCompletesEveryKind)
{
    // One achievement of each kind goes into the registry that SetUp emptied. The release gives
    // back the count from new; from here on the test reaches the objects through getAll().
    for (const auto& [name, kind] : {std::pair{"debug.once", Achievement::ReachedOnce},
                                     std::pair{"debug.counted", Achievement::Counted},
                                     std::pair{"debug.percent", Achievement::Percent}})
        (new Achievement())->initWithId(ZString::createWithCString(name), -1, kind, 4, ResourceId())->release();
    // The size is read back, so the round fits whatever is registered: with three achievements the
    // cursor goes 1, 2 and then 0.
    const uint32_t registered = static_cast<uint32_t>(Achievement::getAll()->count());
    DebugController* screen = openScreen();
    for (uint32_t press = 1; press < registered; ++press) {
        screen->onButtonPressed(DebugController::Achievements);
        EXPECT_EQ(DebugController::achievementCursor, press);
    }
    screen->onButtonPressed(DebugController::Achievements);
    EXPECT_EQ(DebugController::achievementCursor, 0u) << "past the last, the first again";

    // A single press covers the whole registry, wherever the cursor stands.
    screen->onButtonPressed(DebugController::UnlockAchievements);
    for (int32_t i = 0; i < Achievement::getAll()->count(); ++i)
        EXPECT_TRUE(Achievement::getAll()->objectAtIndex(i)->isCompleted())
            << Achievement::getAll()->objectAtIndex(i)->identifier->getUtf8String();
}

TEST_F(DebugControllerTest, DailySpinOpensAsChildZeroAndLeavesWhenItCloses)
{
    DebugController* screen = openScreen();
    screen->onButtonPressed(DebugController::DailySpin);
    ASSERT_NE(screen->getChildView(0), nullptr);
    EXPECT_STREQ(screen->getChildView(0)->className(), "DailySpinFtpController");
    // Calls the parent's callback directly, in place of a closing animation or a tap in the child.
    screen->onChildDeactivated(0);
    EXPECT_EQ(screen->getChildView(0), nullptr);
}

TEST(DebugControllerDeathTest, NativeCrashAbortsTheProcess)
{
    // EXPECT_DEATH runs the press in a child process, so the test program itself survives. The
    // screen is created but not initialised, and the empty pattern accepts any error output.
    EXPECT_DEATH(DebugController::create()->onButtonPressed(DebugController::NativeCrash), "");
}

TEST_F(DebugControllerTest, RoyalBundleResetShowsOnlyWithTheStoresSwitchAndClearsTheBoughtFlag)
{
    // The same 26 entries as in the column test: five toggles, twenty buttons and the tail.
    EXPECT_EQ(openScreen()->getColumn()->childrenCount(), 26) << "off in the shipped configuration";
    prefs->setBooleanForKey(true, key("royalbundle"), false);
    DebugController::royalBundleResetSwitch = true;
    DebugController* screen = openScreen();
    // Turned off as soon as the screen is built and before any assertion, so a failing check
    // cannot leave the static switch on for other tests.
    DebugController::royalBundleResetSwitch = false;
    VBox* column = screen->getColumn();
    ASSERT_EQ(column->childrenCount(), 27);
    // The extra button takes index 25, where the tail stands in the shorter column.
    auto* reset = dynamic_cast<::Button*>(column->getChild(25));
    ASSERT_NE(reset, nullptr);
    EXPECT_EQ(reset->name->getUtf8String(), "Reset Royal Bundle Purchase");
    EXPECT_EQ(reset->delegate, nullptr) << "its own click handler, no id action";
    // With no delegate to receive an id, the test has to run the registered handlers itself,
    // handing them the button as a click would.
    for (const ::Button::ClickHandler& handler : reset->clickHandlers)
        (*handler)(reset);
    EXPECT_FALSE(stored("royalbundle"));
}
