/*
 * Drives a whole map screen without a window: a test prepares progress, energy, preferences or
 * services, enters a screen, calls its handlers or sends touches, and reads the result from its
 * children, the sound log or the stored preferences. State has to be in place before the screen is
 * entered, since the tests check what entering makes of it. Updates are stepped by hand, so walks
 * and transitions advance when a test runs them. Services, static hooks and preferences outlive a
 * screen, so they are put back at the end of a test or in the fixture's tear-down.
 */
#include "game/shell/EnergyHelper.h"
#include "game/effects/AppertureTransition.h"
#include "game/effects/TutorialMask.h"
#include "game/features/coinfruits/Configuration.h"
#include "game/features/coinfruits/Popups.h"
#include "game/features/dailyspin/SpinToWinView.h"
#include "game/map/CartoonNode.h"
#include "game/map/ChestNode.h"
#include "game/map/GatesNode.h"
#include "game/map/LevelNode.h"
#include "game/map/screen/ChestElement.h"
#include "game/map/screen/GatesElement.h"
#include "game/map/screen/LevelElement.h"
#include "game/map/screen/MapElement.h"
#include "game/map/screen/MapGubbo.h"
#include "game/map/screen/MapSelectController.h"
#include "game/map/statusbar/StatusBar.h"
#include "game/menus/OutOfEnergyPopup.h"
#include "game/online/Mok2CloudAccessor.h"
#include "game/progression/achievements/Mok2AchievementsConfig.h"
#include "game/shell/GameProgress.h"
#include "game/shell/PreferenceValues.h"
#include "game/shell/view/AppLifecycleListener.h"
#include "game/store/screen/StoreF2pController.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/Timer.h"
#include "nxkit/core/XMLDocument.h"
#include "nxkit/core/ZData.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZNumber.h"
#include "nxkit/platform/host/CloudKeyValueStore.h"
#include "nxkit/platform/ios/CloudStorage.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Popup.h"
#include "nxkit/ui/TransformStack.h"
#include "nxkit/ui/WidgetHooks.h"
#include "tests/core/StoreTestFolder.h"
#include "tests/game/map/screen/MapScreenFixture.h"

#include <algorithm>
#include <functional>
#include <string>
#include <vector>

namespace {

// Adds to the map fixture a full energy store, a fresh cartoon question flag and a list of the
// entered screens. A test may enter several screens in a row; the earlier ones stay alive beside
// the newest until the tear-down, unless the test takes them off the list.
class MapSelectControllerTest : public MapScreenTest {
protected:
    void SetUp() override
    {
        // The base goes first: it registers the sound service, loads the art and parses the test
        // map whose nodes the tests look up by id.
        MapScreenTest::SetUp();
        EnergyHelper::resetEnergy(true);
        MapSelectController::cartoonQuestionShown = false;
    }

    void TearDown() override
    {
        // Gives back the reference taken in enter(). This comes before the base tear-down, which
        // drains the autorelease pool and then unloads the map and its services, so the screens go
        // while what they refer to is still there.
        for (MapSelectController* screen : screens)
            screen->release();
        screens.clear();
        // The hook may hold a lambda that refers to a local of the test just ended, so it must not
        // outlive the test.
        CartoonNode::showQuestionPopup = nullptr;
        // The flag is static and stands for a whole run of the game; without the reset one test's
        // question would silence the next test's.
        MapSelectController::cartoonQuestionShown = false;
        MapScreenTest::TearDown();
    }

    /// A new map screen, built and entered as the root builds it.
    MapSelectController* enter()
    {
        MapSelectController* screen = MapSelectController::create();
        // create() hands out an autoreleased screen, so this retain keeps it across a drain of the
        // pool. The list remembers that one release is owed.
        screen->retain();
        screens.push_back(screen);
        screen->initWithParent(nullptr);
        screen->onActivated();
        return screen;
    }

    // The cast is unchecked: the id must name a level of the map loaded at the moment, not a
    // chest, a gate or a cartoon.
    LevelNode* level(const char* id) { return static_cast<LevelNode*>(node(id)); }

    /// Updates in 1/60 s steps until the transition ends, recording each phase once.
    std::vector<std::string> runTransition(MapSelectController* screen)
    {
        std::vector<std::string> phases;
        // Unchecked too: the screen's transition has to be the aperture one.
        auto* iris = static_cast<AppertureTransition*>(screen->transition);
        // At most 120 steps of 1/60 s, two seconds of game time, so a transition that hangs ends
        // the loop and shows up as a list without its final "idle". The phase is read before the
        // activity check, which is how the closing "idle" gets into the list. On a screen with no
        // transition running the result is just "idle".
        for (int32_t i = 0; i < 120; ++i) {
            const char* phase = iris->getPhase() == AppertureTransition::Phase::Closing   ? "closing"
                                : iris->getPhase() == AppertureTransition::Phase::Opening ? "opening"
                                                                                         : "idle";
            // A phase lasts many steps; noting it when it differs from the last one turns closing,
            // closing, opening, idle into closing, opening, idle.
            if (phases.empty() || phases.back() != phase)
                phases.push_back(phase);
            if (!iris->isActive())
                break;
            screen->update(1.0f / 60.0f);
        }
        return phases;
    }

    std::vector<MapSelectController*> screens;
};

// The first direct child of type T or of a type derived from it, in child order; null if there is
// none. Grandchildren are not searched.
template <typename T>
T* findChild(BaseElement* parent)
{
    for (int32_t i = 0; i < parent->childrenCount(); ++i) {
        if (auto* found = dynamic_cast<T*>(parent->getChild(i)))
            return found;
    }
    return nullptr;
}

// Tells popups apart by their name, where the type alone would not do or does not matter.
bool hasChild(BaseElement* parent, const char* name)
{
    return parent->getChildWithName(ZString::createWithUtf8(name)) != nullptr;
}

} // namespace

TEST_F(MapSelectControllerTest, MapIsIdleOnlyWithNothingGoingOn)
{
    struct Case {
        const char* name = nullptr;
        std::function<void(MapSelectController*)> make;
        bool idle = false;
    };
    // The rows that leave the map idle matter as much as the others: an extra child or a hub that
    // was closed again must not block it.
    const Case cases[] = {
        {"nothing", [](MapSelectController*) {}, true},
        {"the character walks", [this](MapSelectController* s) { s->getWalker()->moveTo(level("1-3")); }, false},
        {"a transition runs", [](MapSelectController* s) { s->activateChild(MapSelectController::SpinView); }, false},
        {"an energy popup", [](MapSelectController* s) { s->showOutOfEnergyPopup(); }, false},
        {"a missions popup",
         [](MapSelectController* s) {
             // A plain element that has nothing of a missions popup but its name. The last row
             // adds the same kind of element without the name and stays idle, so it is the name
             // that makes the map busy.
             BaseElement* popup = BaseElement::create();
             popup->setName(ZString::createWithUtf8(MapSelectController::kMissionsPopupName));
             s->addChild(popup);
         },
         false},
        {"the start hub", [](MapSelectController* s) { s->showStartHub(0, 1); }, false},
        {"the start hub closed",
         [](MapSelectController* s) {
             s->showStartHub(0, 1);
             s->onStartHubEvent(BlueStartHub::CLOSE);
         },
         true},
        {"another child", [](MapSelectController* s) { s->addChild(BaseElement::create()); }, true},
    };
    for (const Case& c : cases) {
        // A fresh screen for each row, so a walk or popup of one row cannot make the next one
        // busy.
        MapSelectController* screen = enter();
        c.make(screen);
        EXPECT_EQ(screen->isMapIdle(), c.idle) << c.name;
    }
}

TEST_F(MapSelectControllerTest, StoreButtonOnlyOnceTheEighthLevelIsCompleted)
{
    // completed is the index of the last level won, counted from zero: 7 is level 1-8, and -1
    // means no level at all.
    struct Case {
        const char* name = nullptr;
        int32_t completed = 0;
        bool shown = false;
    };
    for (const Case& c : {Case{"fresh", -1, false}, Case{"up to 1-7", 6, false}, Case{"up to 1-8", 7, true}}) {
        // Writes false as well as true, so a row does not inherit progress from the one before.
        // For "up to 1-7" indices 0 to 6 become completed and index 7 is cleared; for -1 the
        // comparison fails for all eight.
        for (int32_t l = 0; l < 8; ++l)
            setLevelCompleted(0, l, l <= c.completed);
        MapSelectController* screen = enter();
        EXPECT_EQ(screen->getStoreButton()->visible, c.shown) << c.name;
    }
}

/// The achievements configuration as a section of the server's answer gives it.
static void applyAchievementsSection(const std::string& section)
{
    // The section is put under a root element because the configuration is handed the document's
    // root and finds its section below it.
    const std::string text = "<response>" + section + "</response>";
    // Made with new, so this function owns the document and releases it once the configuration has
    // been parsed.
    auto* document = new XMLDocument();
    document->init();
    document->parseData(ZData::createWithBytes(text.data(), static_cast<int32_t>(text.size())));
    Mok2AchievementsConfig::instance().parse(document->root);
    document->release();
}

TEST_F(MapSelectControllerTest, AchievementsButtonOnlyWhereTheConfigurationSwitchesItOnAndListsEntries)
{
    struct Case {
        const char* name = nullptr;
        const char* section = nullptr;
        bool shown = false;
    };
    // The two conditions are taken apart: the switch without a usable entry and an entry without
    // the switch both leave the button out. In the third row the entry is present in the text but
    // is expected not to count, which makes the row equal to the one with no entry.
    const Case cases[] = {
        {"switched on with an entry",
         R"(<achievements_config map_button="1"><achievement id="acAir10" kind="1" amount="5"/></achievements_config>)",
         true},
        {"switched on, no entry", R"(<achievements_config map_button="1"/>)", false},
        {"switched on, only a bad entry",
         R"(<achievements_config map_button="1"><achievement id="acAir10" level="99"/></achievements_config>)", false},
        {"an entry, not switched on", R"(<achievements_config><achievement id="acAir10"/></achievements_config>)", false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        applyAchievementsSection(c.section);
        MapSelectController* screen = enter();
        BaseElement* button = screen->getAchievementsButton();
        // The button is missing altogether rather than hidden when it is not wanted, so null is a
        // correct answer here and the placement checks below are skipped for it.
        ASSERT_EQ(button != nullptr, c.shown);
        if (!button)
            continue;
        EXPECT_EQ(button->parent, screen);
        BaseElement* home = screen->getHomeButton();
        EXPECT_GE(button->x, home->x + home->width) << "beside the home button, not over it";
        EXPECT_EQ(button->y, home->y);
    }
    // The configuration is a singleton; an empty section takes the button away again for the tests
    // that follow.
    applyAchievementsSection("<achievements_config/>");
}

TEST_F(MapSelectControllerTest, HubOpensOnTheFirstModeNotDone)
{
    struct Case {
        const char* name = nullptr;
        int32_t level = 0;
        std::vector<int32_t> done;
        bool missionsTutorial = false;
        int32_t tab = 0;
    };
    // The expected tab is the number of the first mode still open: with modes 0 and 1 done it is
    // 2. With all three done it falls back to 0, and with mode 1 alone done it is 0 as well, since
    // mode 0 is still open. Levels are indices, so 6 is 1-7 and 2 is 1-3; the early level and the
    // missions tutorial stay on tab 0 although mode 0 is done.
    const Case cases[] = {
        {"nothing done", 6, {}, false, 0},
        {"normal done", 6, {0}, false, 1},
        {"normal and fruit done", 6, {0, 1}, false, 2},
        {"everything done", 6, {0, 1, 2}, false, 0},
        {"fruit done only", 6, {1}, false, 0},
        {"one of the first four levels", 2, {0}, false, 0},
        {"the missions tutorial", 6, {0}, true, 0},
    };
    for (const Case& c : cases) {
        // Clears the three modes before it sets the listed ones, so the rows can reuse the same
        // level.
        setModesDone(0, c.level, c.done);
        EXPECT_EQ(MapSelectController::initialHubTab(0, c.level, c.missionsTutorial), c.tab) << c.name;
    }
}

TEST_F(MapSelectControllerTest, EveryHubEventButCloseOnTheFirstLevelPlaysTheIntro)
{
    ZString* intro = ZString::createWithUtf8("PREFS_PLAY_INTRO");
    // Ten events on two levels, twenty screens in all. The second level, index 1, is the
    // counter-check: none of the events may ask for the intro there.
    for (int32_t event = 0; event <= 9; ++event) {
        for (LevelRef place : {LevelRef{0, 0}, LevelRef{0, 1}}) {
            // Cleared for each pair, as the preference would otherwise keep the true of an earlier
            // event and hide a missing write.
            writePrefsBool(intro, false);
            setCurrentPackAndLevel(place);
            MapSelectController* screen = enter();
            screen->onStartHubEvent(event);
            // With place.level 0, CLOSE expects false and the other events true; with place.level
            // 1 it is false throughout.
            const bool expected = event != BlueStartHub::CLOSE && place.level == 0;
            EXPECT_EQ(readPrefsBool(intro), expected) << "event " << event << " on level index " << place.level;
        }
    }
}

TEST_F(MapSelectControllerTest, PlayingSpendsOneUnitOfEnergyAndStopsEverySoundAMomentLater)
{
    double now = 1000.0;
    // Time is the local variable now, so the delay passes when the test moves it and not while the
    // test runs.
    NX::Timer timers([&now] { return now; });
    // The static pointer refers to a local object and has to be cleared at the end of the test,
    // before that object is gone.
    MapSelectController::timers = &timers;
    MapSelectController* screen = enter();
    const int32_t before = EnergyHelper::getCurrentEnergy();
    // Without a unit to spend the press could not lower the count by one, and the check below
    // would mean nothing.
    ASSERT_GT(before, 0);
    screen->onStartHubEvent(BlueStartHub::PLAY_NORMAL);
    EXPECT_EQ(EnergyHelper::getCurrentEnergy(), before - 1);
    // Drops the sounds of entering and of the press, so that the log holds just what the timer
    // adds.
    sounds->log.clear();
    // First 0.01 s short of the delay, then 0.02 s on, which is 0.01 s past it: the stop must fall
    // between the two updates, neither at once nor late.
    now += MapSelectController::kStopSoundsDelay - 0.01;
    timers.update();
    EXPECT_TRUE(sounds->log.empty());
    now += 0.02;
    timers.update();
    EXPECT_EQ(sounds->log, std::vector<int64_t>{RecordingSounds::kAllStopped});
    // The timer object is about to leave its scope; a later screen must not find it here.
    MapSelectController::timers = nullptr;
}

TEST_F(MapSelectControllerTest, ReachingALevelWithoutEnergyOffersEnergy)
{
    for (bool empty : {false, true}) {
        EnergyHelper::resetEnergy(true);
        // Spends unit by unit down to zero in the second pass; in the first, empty is false and
        // the loop is not entered.
        while (empty && EnergyHelper::getCurrentEnergy() > 0)
            EnergyHelper::spendEnergyForLevel();
        MapSelectController* screen = enter();
        // Reports the arrival directly instead of walking there, so the outcome depends on the
        // energy alone. Level 1-2 has index 1, which is what the current level must become in both
        // passes.
        screen->onWalkFinished(screen->getMapElement()->getCharacter(), level("1-2"));
        EXPECT_EQ(hasChild(screen, OutOfEnergyPopup::kName), empty) << (empty ? "empty" : "with energy");
        EXPECT_EQ(getCurrentPackAndLevel().level, 1) << "the level becomes the current one";
        if (auto* popup = dynamic_cast<OutOfEnergyPopup*>(
                screen->getChildWithName(ZString::createWithUtf8(OutOfEnergyPopup::kName)))) {
            EXPECT_EQ(popup->getOptionButtons().size(), 2u) << "the video too: this build has ads";
        }
    }
}

TEST_F(MapSelectControllerTest, OneCartoonQuestionStopsOneWalkPerRun)
{
    int32_t questions = 0;
    // Counts the question and returns null in place of a popup. Nothing on the screen will answer
    // it, so the test reports the closing itself further down.
    CartoonNode::showQuestionPopup = [&questions](CartoonNode*, int32_t) {
        ++questions;
        return nullptr;
    };
    // Index 3 is 1-4, the goal of the walk. The way there leads over cartoon_1 and cartoon_2 in a
    // row, which gives a second question the chance to appear.
    setLevelUnlocked(0, 3, true);
    MapSelectController* screen = enter();
    MapGubboController* walker = screen->getWalker();
    walker->moveTo(level("1-4"));
    EXPECT_EQ(questions, 1);
    EXPECT_TRUE(walker->isStopped()) << "halted at the first cartoon";
    EXPECT_FALSE(screen->getMapElement()->getCharacter()->isJumping());
    screen->onCartoonQuestionClosed(static_cast<CartoonNode*>(node("cartoon_1")));
    EXPECT_EQ(questions, 1) << "the second cartoon does not stop the same walk";
    EXPECT_TRUE(screen->getMapElement()->getCharacter()->isJumping());
    run(screen, 1.0f);
    // Back to 1-1 before the next screen is entered, so that its walk passes both cartoons again.
    // The second before it lets the first walk run out.
    setGubboPlace(LevelRef{0, 0});
    MapSelectController* later = enter();
    later->getWalker()->moveTo(level("1-4"));
    EXPECT_EQ(questions, 1) << "nor does any later walk of the run";
}

TEST_F(MapSelectControllerTest, AvailableChestOnTheWayOpensAndHaltsTheWalkUntilItCloses)
{
    // Written before the screen is entered, so the chest is already waiting when the walk begins.
    // It lies between 1-2 and 1-3, hence the goal 1-3.
    prefs->setIntForKey(ChestNode::Available, ZString::createWithUtf8("MAP_CHEST_STATE_1"), false);
    MapSelectController* screen = enter();
    MapGubboController* walker = screen->getWalker();
    walker->moveTo(level("1-3"));
    auto* chest = static_cast<ChestNode*>(node("chest_1"));
    // No update has run since moveTo: the chest opens and the walk halts within that call.
    EXPECT_EQ(chest->getState(), ChestNode::Opened);
    EXPECT_TRUE(walker->isStopped());
    auto* element = dynamic_cast<ChestElement*>(chest->getView());
    ASSERT_NE(element, nullptr);
    EXPECT_TRUE(element->isOpenShown());
    BaseElement* treasure = element->getChestAnimation()->getChildWithName(ZString::createWithUtf8("treasure"));
    ASSERT_NE(treasure, nullptr);
    EXPECT_TRUE(treasure->visible) << "the reward lies in the chest while its popup shows";
    // Stands for the closing of the reward popup; it both hides the treasure and sets the halted
    // walk going again.
    screen->onChestClosed(chest);
    EXPECT_FALSE(treasure->visible);
    EXPECT_TRUE(screen->getMapElement()->getCharacter()->isJumping()) << "the walk goes on";
}

TEST_F(MapSelectControllerTest, LevelTapsWalkOnlyWhenTheMapIsIdle)
{
    MapSelectController* screen = enter();
    screen->onLevelNodePressed(level("1-2"));
    // The place is moved to index 1, level 1-2, as soon as the tap is taken, while the character
    // is still jumping. That is why the ignored second tap can be seen here: had it been taken,
    // the place would be index 2.
    EXPECT_EQ(getGubboPlace().level, 1);
    screen->onLevelNodePressed(level("1-3"));
    EXPECT_EQ(getGubboPlace().level, 1) << "a second tap during the jump is ignored";
    // Enough time for the jump to land; the character's own node is compared after it, as opposed
    // to the stored place.
    run(screen, 1.0f);
    EXPECT_EQ(screen->getMapElement()->getCharacter()->getCurrentNode(), node("1-2"));
}

TEST_F(MapSelectControllerTest, SpinViewOpensAndClosesThroughTheAperture)
{
    MapSelectController* screen = enter();
    screen->onButtonPressed(MapSelectController::Spin);
    // The view is swapped between closing and opening, so it can be looked up once the list has
    // ended in "idle".
    EXPECT_EQ(runTransition(screen), (std::vector<std::string>{"closing", "opening", "idle"}));
    auto* spin = dynamic_cast<SpinToWinView*>(screen->getActiveChildView());
    ASSERT_NE(spin, nullptr);
    EXPECT_FALSE(screen->isMapIdle());
    EXPECT_TRUE(readPrefsBool(ZString::createWithUtf8("PREFS_SPIN_TO_WIN_SPIN_OPENED")));
    // Back is pressed on the wheel's view, not on the map: the view has to report it to the
    // screen, which runs the same transition in reverse and drops the child.
    spin->onButtonPressed(SpinToWinView::Back);
    EXPECT_EQ(runTransition(screen), (std::vector<std::string>{"closing", "opening", "idle"}));
    EXPECT_EQ(screen->getChildView(MapSelectController::SpinView), nullptr) << "removed once closed";
    EXPECT_TRUE(screen->isMapIdle());
}

TEST_F(MapSelectControllerTest, WithoutItsFeaturesTheMapShowsNeitherTheSpinButtonNorTheCoinFruits)
{
    auto configuration = std::make_shared<mok2::coinfruits::Configuration>();
    mok2::coinfruits::Configuration::Values values;
    values.enabled = true;
    values.levelInterval = 0;
    configuration->replace(values);
    NX3::Services::instance()->set<mok2::coinfruits::Configuration>(configuration);
    // Takes out what the fixture registered, before the screen is entered and looks for it. The
    // event's configuration stays in place and switched on, so a missing popup below is due to the
    // missing feature and not to the event being off.
    NX3::Services::instance()->set<MapButtons>(nullptr);
    NX3::Services::instance()->set<CoinFruitsEvent>(nullptr);
    writePrefsBool(ZString::createWithUtf8("PREFS_COIN_FRUITS_EVENT_IS_CURRENTLY_ACTIVE"), false);
    setModesDone(0, 5, {});
    setCurrentPackAndLevel({0, 5});
    MapSelectController* screen = enter();
    WidgetHooks::rootView = [screen] { return static_cast<View*>(screen); };
    EXPECT_EQ(screen->getSpinButton(), nullptr);
    // Asks for the child directly, as there is no spin button to press; even then no view may be
    // made.
    screen->onChildWillActivate(MapSelectController::SpinView);
    EXPECT_EQ(screen->getChildView(MapSelectController::SpinView), nullptr);
    screen->showStartHub(0, 5);
    // The same level, lock and hub event as in the first row of the fruit tab test, where the
    // announcement does appear.
    screen->getStartHub()->tabLock = 3;
    screen->onStartHubEvent(BlueStartHub::TAB_FRUIT_CHALLENGE_SELECTED);
    EXPECT_EQ(findChild<mok2::coinfruits::StartPopup>(screen), nullptr) << "the event is on, but not in this game";
    WidgetHooks::rootView = nullptr;
    NX3::Services::instance()->set<mok2::coinfruits::Configuration>(nullptr);
}

TEST_F(MapSelectControllerTest, StoreRequestsOpenTheStoreAsChildZero)
{
    MapSelectController* screen = enter();
    screen->onStoreRequest(2, "map_test_source");
    // The store becomes the active child in the course of the transition, so it has to run before
    // the store is looked up.
    runTransition(screen);
    auto* store = dynamic_cast<StoreF2pController*>(screen->getActiveChildView());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getPlacement(), "map_test_source");
    EXPECT_EQ(store->getRequestedCategory(), 2);
    EXPECT_EQ(screen->getChildView(MapSelectController::StoreView), store);
    screen->onCoinsIndicatorPressed(screen->getStatusBar(), nullptr);
    EXPECT_EQ(screen->getActiveChildView(), store) << "not idle: the coins button does nothing";
}

TEST_F(MapSelectControllerTest, ASalePopupsCaptionOpensTheStoreAtItsOffer)
{
    MapSelectController* screen = enter();
    // The sender may be null. The two numbers are the category and the subcategory, and they must
    // arrive at the store in that order.
    screen->onSaleStoreRequest(nullptr, 2, 3);
    runTransition(screen);
    auto* store = dynamic_cast<StoreF2pController*>(screen->getActiveChildView());
    ASSERT_NE(store, nullptr);
    EXPECT_EQ(store->getPlacement(), "map_salepopup");
    EXPECT_EQ(store->getRequestedCategory(), 2);
    EXPECT_EQ(store->getRequestedSubCategory(), 3);
}

TEST_F(MapSelectControllerTest, MapWithoutAFirstLevelStillWorksWithoutTheCharacter)
{
    // Replaces the fixture's map before the screen is entered. With no 1-1 in it there is nowhere
    // to put the character, so neither a character nor a walker exists.
    loadMapDocument(mapDocument("<level id=\"2-1\" x=\"2\" y=\"20\"/>"));
    MapSelectController* screen = enter();
    EXPECT_EQ(screen->getMapElement()->getCharacter(), nullptr);
    EXPECT_EQ(screen->getWalker(), nullptr);
    EXPECT_TRUE(screen->isMapIdle());
    // From here to the end each call would normally involve the character. The test is that they
    // come through without one: a tap, the end of the queue, an update and leaving the screen.
    screen->onLevelNodePressed(level("2-1"));
    screen->onQueueFinished(ProcessingQueue::instance());
    screen->update(0.1f);
    EXPECT_TRUE(log.contains("the map has no level for the character"));
    screen->onDeactivated();
}

TEST_F(MapSelectControllerTest, TappedGateOffersItsPopupOnceTheLevelBeforeItIsCompleted)
{
    MapSelectController* screen = enter();
    // Gives the gate's popup a root to be shown on. The lambda holds this screen, so the hook is
    // cleared before the test ends.
    WidgetHooks::rootView = [screen] { return static_cast<View*>(screen); };
    auto* gate = static_cast<GatesNode*>(node("gates_1"));
    auto* element = dynamic_cast<GatesElement*>(gate->getView());
    ASSERT_NE(element, nullptr);
    // Nothing has been drawn yet, so the drawn position must be worked out before the middle of
    // the gate can be taken from it.
    element->calculateDrawPosition(false);
    NX::Touch tap;
    tap.x = element->drawX + element->width / 2.0f;
    tap.y = element->drawY + element->height / 2.0f;
    EXPECT_TRUE(element->onTouchDown(tap)) << "a touch on a gate is always taken";
    EXPECT_FALSE(hasChild(screen, GatesNode::kPopupName)) << "1-5 is not completed";

    // Index 4 is 1-5, the level in front of the gate. From here on it is the jump to 1-2 that
    // keeps the popup away.
    setLevelCompleted(0, 4, true);
    screen->onLevelNodePressed(level("1-2"));
    element->onTouchDown(tap);
    EXPECT_FALSE(hasChild(screen, GatesNode::kPopupName)) << "not while the character jumps";
    run(screen, 1.0f);
    // After the second of updates the jump is over; an open start hub would still keep the map
    // from being idle, so it is closed before the gate is tapped again.
    screen->onStartHubEvent(BlueStartHub::CLOSE);

    element->onTouchDown(tap);
    auto* popup = dynamic_cast<Popup*>(screen->getChildWithName(ZString::createWithUtf8(GatesNode::kPopupName)));
    ASSERT_NE(popup, nullptr);
    EXPECT_EQ(popup->delegate, static_cast<PopupDelegate*>(gate)) << "its buttons come back to the gate";
    // Removed so that the name found at the end can belong only to the popup of the second way in.
    screen->removeChild(popup);

    auto* behind = dynamic_cast<LevelElement*>(level("1-6")->getView());
    ASSERT_NE(behind, nullptr);
    ASSERT_NE(behind->getLockedLook(), nullptr);
    // The locked look is an element of its own with its own touch area, so the tap is aimed at its
    // middle and sent to it, not to the level's element.
    behind->getLockedLook()->calculateDrawPosition(true);
    tap.x = behind->getLockedLook()->drawX + behind->getLockedLook()->width / 2.0f;
    tap.y = behind->getLockedLook()->drawY + behind->getLockedLook()->height / 2.0f;
    EXPECT_TRUE(behind->getLockedLook()->onTouchDown(tap));
    EXPECT_TRUE(hasChild(screen, GatesNode::kPopupName)) << "the locked level behind the gate hands the tap on";
    WidgetHooks::rootView = nullptr;
}

TEST_F(MapSelectControllerTest, FruitTabOfTheSixthLevelAnnouncesCoinFruitsWhileTheEventWantsIt)
{
    auto configuration = std::make_shared<mok2::coinfruits::Configuration>();
    NX3::Services::instance()->set<mok2::coinfruits::Configuration>(configuration);
    struct Case {
        const char* name = nullptr;
        LevelRef level;
        bool enabled = false;
        bool active = false;
        bool fruitDone = false;
        bool shown = false;
    };
    // The first row meets all the conditions and each of the others breaks one of them: the level,
    // the switch, the event not yet running, the challenge not yet done.
    const Case cases[] = {
        {"sixth level, event on and not running", {0, 5}, true, false, false, true},
        {"another level", {0, 4}, true, false, false, false},
        {"event off", {0, 5}, false, false, false, false},
        {"event already running", {0, 5}, true, true, false, false},
        {"fruit challenge done", {0, 5}, true, false, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        mok2::coinfruits::Configuration::Values values;
        values.enabled = c.enabled;
        // The configuration was registered once above; replacing its values changes what the
        // service gives out, with no new registration per row.
        configuration->replace(values);
        writePrefsBool(ZString::createWithUtf8("PREFS_COIN_FRUITS_EVENT_IS_CURRENTLY_ACTIVE"), c.active);
        // An empty list still clears the fruit challenge, which matters because four rows share
        // the sixth level.
        setModesDone(c.level.pack, c.level.level, c.fruitDone ? std::vector<int32_t>{1} : std::vector<int32_t>{});
        setCurrentPackAndLevel(c.level);
        MapSelectController* screen = enter();
        WidgetHooks::rootView = [screen] { return static_cast<View*>(screen); };
        // Sent first with no hub open. In the first row the other conditions are already met, so
        // this shows that the hub itself is needed.
        screen->onStartHubEvent(BlueStartHub::TAB_FRUIT_CHALLENGE_SELECTED);
        EXPECT_EQ(findChild<mok2::coinfruits::StartPopup>(screen), nullptr) << "no hub open";
        screen->showStartHub(c.level.pack, c.level.level);
        BlueStartHub* hub = screen->getStartHub();
        // Any value but 0 would do for the check below, which sees the lock drop to 0 after the
        // popup has closed.
        hub->tabLock = 3;
        screen->onStartHubEvent(BlueStartHub::TAB_FRUIT_CHALLENGE_SELECTED);
        auto* popup = findChild<mok2::coinfruits::StartPopup>(screen);
        EXPECT_EQ(popup != nullptr, c.shown);
        if (popup) {
            popup->hide();
            // hide() lets the popup close over time, so it takes updates before the hub hears that
            // it is gone.
            run(screen, 1.0f);
            EXPECT_EQ(hub->tabLock, 0) << "the hub points at its play button once the popup is gone";
        }
        WidgetHooks::rootView = nullptr;
    }
    NX3::Services::instance()->set<mok2::coinfruits::Configuration>(nullptr);
}

TEST_F(MapSelectControllerTest, AScreenDroppedWithoutLeavingStopsListeningToTheApplication)
{
    // A copy taken before entering; the difference to the list afterwards is what this screen has
    // added, however many listeners were there already.
    const AppLifecycleListeners before = appLifecycleListeners();
    MapSelectController* screen = enter();
    std::vector<AppLifecycleListener*> added;
    for (AppLifecycleListener* listener : appLifecycleListeners()) {
        if (std::count(before.begin(), before.end(), listener) == 0)
            added.push_back(listener);
    }
    ASSERT_EQ(added.size(), 1u) << "the entered screen listens";
    // The screen leaves the list first, or the tear-down would release it a second time.
    // onDeactivated is deliberately not called: the listener has to go with the destruction alone.
    screens.clear();
    screen->release();
    // The release gives back the retain of enter(); the reference from create() is still in the
    // pool, and the screen is destroyed when that goes as well.
    ZAutoreleasePool::drain();
    // The listener is compared by its address and not followed, as it may no longer exist.
    EXPECT_EQ(std::count(appLifecycleListeners().begin(), appLifecycleListeners().end(), added.front()), 0)
        << "a pause would reach a freed screen";
}

// Opening the spin marks it opened and puts that in the cloud copy at once, so another device shows the spin button.
TEST_F(MapSelectControllerTest, OpeningTheSpinSavesItToTheCloud)
{
    // A cloud store in a fresh folder, so the copy starts empty. The store and the preference that
    // turns the cloud on are in place before the accessor is first asked for here.
    CloudStorage::setStore(std::make_shared<NX3::Host::CloudKeyValueStore>(
        (freshTestFolder() / "cloud-kvs.nxps").string(), "device-A"));
    Preferences::instance->setBooleanForKey(true, ZString::createWithUtf8("PREFS_CLOUD_STORAGE_ON"), false);
    Mok2CloudAccessor::instance();
    // Reads the cloud copy anew at each call. No progress yet, no such key or a value that is not
    // a number all count as not opened.
    const auto cloudSpinOpened = [] {
        ZDictionary* progress = CloudStorage::readProgress();
        auto* value = progress ? dynamic_cast<ZNumber*>(
                                     progress->objectForKey(ZString::createWithUtf8("PREFS_SPIN_TO_WIN_SPIN_OPENED")))
                               : nullptr;
        return value && value->intValue() != 0;
    };
    MapSelectController* screen = enter();
    ASSERT_FALSE(cloudSpinOpened());
    screen->onButtonPressed(MapSelectController::Spin);
    // No transition has been run: the copy must be written by the press itself, not once the wheel
    // is on view.
    EXPECT_TRUE(cloudSpinOpened());
    Preferences::instance->setBooleanForKey(false, ZString::createWithUtf8("PREFS_CLOUD_STORAGE_ON"), false);
    CloudStorage::setStore(nullptr);
}

// A spin button hidden before it was ever drawn kept its first place, the top left corner, and took the taps there.
TEST_F(MapSelectControllerTest, TheScreensPiecesStackFromTheMapUpToTheTutorialMask)
{
    // Index 7 is 1-8, which brings the store button; index 11 together with the preference brings
    // the spin button. The pieces must exist before their order can be compared.
    setLevelCompleted(0, 7, true);
    setLevelCompleted(0, 11, true);
    writePrefsBool(ZString::createWithUtf8("PREFS_SPIN_TO_WIN_SPIN_OPENED"), true);
    MapSelectController* screen = enter();
    const std::vector<BaseElement*> bottomToTop = {static_cast<BaseElement*>(screen->getMapElement()),
        static_cast<BaseElement*>(screen->getStatusBar()), screen->getHomeButton(), screen->getStoreButton(),
        screen->getExtraLevelsLayer(), screen->getSpinButton(), static_cast<BaseElement*>(screen->getTutorialMask())};
    // The index of each piece among the screen's children. A higher index is drawn later and so
    // lies on top; other children may stand between the pieces, since only the order counts.
    std::vector<int32_t> places;
    for (BaseElement* piece : bottomToTop) {
        ASSERT_NE(piece, nullptr);
        ASSERT_EQ(piece->parent, screen);
        for (int32_t i = 0; i < screen->childrenCount(); ++i) {
            if (screen->getChild(i) == piece)
                places.push_back(i);
        }
    }
    // One place per piece: a piece listed twice among the children would make the count too high.
    ASSERT_EQ(places.size(), bottomToTop.size());
    EXPECT_TRUE(std::is_sorted(places.begin(), places.end())) << testing::PrintToString(places);
}

TEST_F(MapSelectControllerTest, OnlyAShownSpinButtonOpensTheWheel)
{
    // Tries one tap on a new screen, so a wheel opened by one point cannot answer for the next.
    const auto tapOpensTheWheel = [this](float x, float y) {
        MapSelectController* screen = enter();
        // The screen is drawn once from a clean transform before the tap, because touches are
        // matched against the positions that drawing leaves behind.
        TransformStack::instance.reset();
        screen->draw();
        NX::Touch touch;
        touch.x = x;
        touch.y = y;
        screen->onTouchDown(touch);
        // Down and up at the same point make the full press a button waits for. If it opened
        // nothing, the transition is idle and runTransition returns after its first look.
        screen->onTouchUp(touch);
        runTransition(screen);
        return dynamic_cast<SpinToWinView*>(screen->getActiveChildView()) != nullptr;
    };
    setLevelCompleted(0, 0, true);
    // the points of the top left corner: the coins icon and the map under it
    for (const Vector& p : {Vector{20, 40}, Vector{40, 90}, Vector{70, 100}, Vector{50, 40}, Vector{95, 40}}) {
        SCOPED_TRACE(testing::Message() << "one level won, tap at " << p.x << "," << p.y);
        EXPECT_FALSE(tapOpensTheWheel(p.x, p.y));
    }
    setLevelCompleted(0, 11, true);
    writePrefsBool(ZString::createWithUtf8("PREFS_SPIN_TO_WIN_SPIN_OPENED"), true);
    // This screen is there to be measured: its drawn button gives the middle to tap. The tap
    // itself goes to another new screen with the same progress and so the same layout.
    MapSelectController* shown = enter();
    TransformStack::instance.reset();
    shown->draw();
    BaseElement* button = shown->getSpinButton();
    ASSERT_TRUE(button->visible);
    const float x = button->drawX + button->width / 2.0f;
    const float y = button->drawY + button->height / 2.0f;
    EXPECT_TRUE(tapOpensTheWheel(x, y)) << "twelve levels won: the button at " << x << "," << y;
    // The button is on show now, yet a tap in the corner must still miss it, which ties the
    // button's touch area to where it is drawn.
    EXPECT_FALSE(tapOpensTheWheel(20, 40)) << "the top left corner stays the status bar's";
}
