/*
 * Presses the buttons of a GameHud directly and checks three outcomes: the events sent to its
 * delegate, the lack events posted on the event bus and the state of its power list. Most tests
 * create the hud, bring it into a state with locks, a pointer or an open row, and then read which
 * buttons are touchable, dimmed or picked. Item counts, game mode and challenge limits are global
 * state that the hud reads, so tests set what they depend on. Time moves only when a test calls
 * update.
 */
#include "game/shell/EconomyEvents.h"
#include "game/shell/PurchaseHelper.h"
#include "game/level/hud/GameHud.h"
#include "game/level/hud/GameHudDelegate.h"
#include "game/level/hud/PowerList.h"
#include "game/scene/GameScene.h"
#include "game/widgets/AnimatedButtonEx.h"
#include "game/shell/FeatureSwitches.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/Text.h"
#include "tests/game/level/hud/HudFixture.h"

#include <functional>
#include <string>
#include <vector>

namespace {

// Stands in for the level: it keeps each event in order and does nothing with it, so a press has
// no effect beyond the hud itself.
struct RecordingHudDelegate : GameHudDelegate {
    void onHudEvent(int32_t eventId) override { events.push_back(eventId); }
    std::vector<int32_t> events;
};

void setCount(const char* item, int32_t count)
{
    PurchaseHelper::setAmount(PurchaseHelper::makeItemId(item), count);
}

class GameHudTest : public HudTest {
protected:
    void SetUp() override
    {
        HudTest::SetUp();
        lacks = NX3::getEventBus()->subscribeVoid<Events::BoostersLack>(
            [this](const Events::BoostersLack& lack) { posted.push_back(lack); });
    }

    GameHud* makeHud(GameScene* scene = nullptr)
    {
        // The reference from alloc goes to the autorelease pool and the root keeps the hud alive.
        // Removing it from the root and draining the pool is therefore enough to destroy it.
        GameHud* hud = GameHud::alloc()->initWith(&delegate, scene);
        hud->autorelease();
        root->addChild(hud);
        return hud;
    }

    /// Plays the row's slide to its end.
    void settle(GameHud* hud)
    {
        // 40 frames are about 0.67 s, each well below the 50 ms from which the hud skips a frame.
        for (int32_t i = 0; i < 40; ++i)
            hud->update(1.0f / 60.0f);
    }

    // A missing button counts as not touchable.
    static bool touchable(BaseElement* element) { return element && element->hasFlag(BaseElement::FLAG_TOUCHABLE); }

    RecordingHudDelegate delegate;
    std::vector<Events::BoostersLack> posted;
    // Declared after posted and so destroyed before it, while the list that the handler writes to
    // still exists.
    NX3::Subscription lacks;
};

TEST_F(GameHudTest, TapsBecomeEventsAfterTheHudsOwnPart)
{
    // A button id is pressed after setUp; events are what the delegate must receive, lackTypes
    // what the bus must carry, and picked whether a power-up ends up selected.
    struct Case {
        const char* name = nullptr;
        std::function<void(GameHud*)> setUp;
        int32_t button = 0;
        std::vector<int32_t> events;
        std::vector<int32_t> lackTypes;
        bool picked = false;
    };
    // An owned item sends its button's own id, a lacking one a different id together with a lack
    // event: balloons are 9 or 14 with type 2, hints 7 or 15 with type 3. Under a lock the
    // delegate hears nothing, yet the pick or the lack event still takes place.
    const Case kCases[] = {
        {"balloons owned: picked", [](GameHud*) { setCount("balloons", 2); }, 9, {9}, {}, true},
        {"balloons unlimited: picked",
         [](GameHud*) { setCount("balloons_UNLIMITED", 1); }, 9, {9}, {}, true},
        {"balloons lacking", nullptr, 9, {14}, {2}, false},
        {"teleports lacking", nullptr, 10, {16}, {4}, false},
        {"bombs lacking", nullptr, 11, {17}, {5}, false},
        {"bombs owned under the store tutorial: picked, nothing sent",
         [](GameHud* hud) {
             setCount("bombs", 1);
             hud->setStoreTutorialLock(true);
         },
         11, {}, {}, true},
        {"bombs lacking under the store tutorial: posted, nothing sent",
         [](GameHud* hud) { hud->setStoreTutorialLock(true); }, 11, {}, {5}, false},
        {"hint owned", [](GameHud*) { setCount("hints", 1); }, 7, {7}, {}, false},
        {"hint lacking", nullptr, 7, {15}, {3}, false},
        {"hint paid in another mode", [](GameHud*) { setHintUsed(1, 3, 2); }, 7, {15}, {3}, false},
        {"hint already paid in this level and mode", [](GameHud*) { setHintUsed(1, 3, 0); }, 7, {7}, {}, false},
        {"hint while a power-up runs: posted, nothing sent",
         [](GameHud* hud) {
             setCount("hints", 5);
             hud->setPowerUpState(false, true);
         },
         7, {}, {3}, false},
        {"expand", nullptr, 0, {0}, {}, false},
        {"expand while a power-up runs", [](GameHud* hud) { hud->setPowerUpState(false, true); }, 0, {}, {}, false},
        {"expand under the store tutorial: toggles, sends nothing",
         [](GameHud* hud) { hud->setStoreTutorialLock(true); }, 0, {}, {}, false},
        {"store", nullptr, 12, {12}, {}, false},
        {"store under the store tutorial", [](GameHud* hud) { hud->setStoreTutorialLock(true); }, 12, {12}, {},
         false},
        {"store while a power-up runs", [](GameHud* hud) { hud->setPowerUpState(false, true); }, 12, {}, {}, false},
        {"cancel", nullptr, 18, {18}, {}, false},
        {"cancel while a power-up runs", [](GameHud* hud) { hud->setPowerUpState(false, true); }, 18, {}, {},
         false},
        {"pause", nullptr, 1, {1}, {}, false},
        {"restart", nullptr, 2, {2}, {}, false},
        {"pause under the store tutorial", [](GameHud* hud) { hud->setStoreTutorialLock(true); }, 1, {}, {},
         false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Counts are stored outside the hud and survive it, so each case starts from none; a
        // leftover item would turn a lacking case into an owned one.
        for (const char* item : {"balloons", "balloons_UNLIMITED", "hints", "bombs", "teleports"})
            setCount(item, 0);
        GameHud* hud = makeHud();
        if (c.setUp)
            c.setUp(hud);
        // Cleared after setUp, so that anything the preparation sends is not taken for the result
        // of the press.
        delegate.events.clear();
        posted.clear();
        // The call goes past the touch flags, so this checks that the hud itself refuses a locked
        // button and does not rely on the button being untouchable.
        hud->onButtonPressed(c.button);
        EXPECT_EQ(delegate.events, c.events);
        std::vector<int32_t> types;
        for (const Events::BoostersLack& lack : posted)
            types.push_back(lack.type);
        EXPECT_EQ(types, c.lackTypes);
        EXPECT_EQ(hud->getPowerList()->isSelected(), c.picked);
        // The selected id is compared only when something is selected.
        if (c.picked) {
            EXPECT_EQ(hud->getPowerList()->getSelectedId(), c.button);
        }
        // The old hud is destroyed before the next case creates its own, so that two never exist
        // at once.
        root->removeChild(hud);
        ZAutoreleasePool::drain();
    }
}

TEST_F(GameHudTest, LackingBalloonsPostOneEventWithPackLevelAndMode)
{
    // Mode, pack and level differ from one another and from the lack type, so a mix-up of fields
    // in the event would show.
    GameState::instance()->setGameMode(2);
    setCurrentPackAndLevel({4, 17});
    GameHud* hud = makeHud();
    EXPECT_EQ(hud->getGameMode(), 2);
    hud->onButtonPressed(9);
    ASSERT_EQ(posted.size(), 1u);
    EXPECT_EQ(posted[0].type, 2);
    EXPECT_EQ(posted[0].pack, 4);
    EXPECT_EQ(posted[0].level, 17);
    EXPECT_EQ(posted[0].gameMode, 2);
    EXPECT_EQ(delegate.events, std::vector<int32_t>{14});
    EXPECT_FALSE(hud->getPowerList()->isSelected());
}

TEST_F(GameHudTest, APickedPowerUpIsPutBackFromTheCollapsedRow)
{
    setCount("balloons", 3);
    GameHud* hud = makeHud();
    PowerList* row = hud->getPowerList();
    hud->onButtonPressed(9);
    ASSERT_TRUE(row->isSelected());
    // While a power-up is picked, the expand button serves as cancel and carries the id 18 instead
    // of its own 0.
    EXPECT_TRUE(row->getExpandButton()->isCancelMode());
    EXPECT_EQ(row->getExpandButton()->buttonId, 18);
    delegate.events.clear();
    // The press on 10 only cancels: no event for the teleports is sent, and the row ends with
    // nothing selected.
    hud->onButtonPressed(10);
    EXPECT_EQ(delegate.events, std::vector<int32_t>{18}) << "a second power-up puts the first back";
    EXPECT_FALSE(row->isSelected());
    EXPECT_FALSE(row->getExpandButton()->isCancelMode());
}

TEST_F(GameHudTest, TouchabilityFollowsTheRowLocksAndPointer)
{
    struct Case {
        const char* name = nullptr;
        std::function<void(GameHud*)> setUp;
        std::vector<int32_t> touchable;
        bool pauseAndRestart = false;
    };
    // Opens the row and lets the slide finish; during the slide none of the row's buttons are
    // touchable, as the "moving" case shows.
    auto expandRow = [this](GameHud* hud) {
        hud->expandPowerList();
        settle(hud);
    };
    const Case kCases[] = {
        {"collapsed, the level has a hint: the front hint button and expand",
         [](GameHud* hud) { hud->setHintsAvailable(true); }, {0, 7}, true},
        {"collapsed, no hint: expand only", nullptr, {0}, true},
        {"collapsed with balloons picked", [](GameHud* hud) {
             setCount("balloons", 1);
             hud->getPowerList()->selectPowerUp(9);
             // One update lets the row lay itself out for the pick before the flags are read.
             hud->update(1.0f / 60.0f);
         },
         {0, 9, 10, 11}, true},
        {"moving", [](GameHud* hud) {
             hud->expandPowerList();
             // A single frame leaves the row in the middle of its slide.
             hud->update(1.0f / 60.0f);
         },
         {}, true},
        {"expanded", [&](GameHud* hud) {
             hud->setHintsAvailable(true);
             expandRow(hud);
         },
         {0, 7, 9, 10, 11, 12}, true},
        {"expanded while a power-up runs", [&](GameHud* hud) {
             hud->setHintsAvailable(true);
             expandRow(hud);
             // No update follows, so the flags have to change within this call. The same goes for
             // the lock and the pointer in the next two cases.
             hud->setPowerUpState(false, true);
         },
         {9, 10, 11}, false},
        {"expanded under the store tutorial: the pointer's store button only", [&](GameHud* hud) {
             expandRow(hud);
             hud->setStoreTutorialLock(true);
         },
         {12}, false},
        {"expanded with the pointer on the balloons", [&](GameHud* hud) {
             expandRow(hud);
             hud->setPointerTarget(GameHud::POINTER_BALLOONS, true);
         },
         {9}, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        setCount("balloons", 0);
        GameHud* hud = makeHud();
        if (c.setUp)
            c.setUp(hud);
        std::vector<int32_t> open;
        // The comparison below depends on order, and the expected lists are in ascending id.
        for (const auto& [id, button] : hud->getPowerList()->getButtons()) {
            if (touchable(button))
                open.push_back(id);
        }
        EXPECT_EQ(open, c.touchable);
        EXPECT_EQ(touchable(hud->getPauseButton()), c.pauseAndRestart);
        EXPECT_EQ(touchable(hud->getRestartButton()), c.pauseAndRestart);
        root->removeChild(hud);
        ZAutoreleasePool::drain();
    }
}

TEST_F(GameHudTest, LocksDimTheButtonsTheyLockAndReleaseThem)
{
    GameHud* hud = makeHud();
    PowerList* row = hud->getPowerList();
    // Pause, restart, store and expand are all dimmed to half, while the power-ups keep full
    // brightness.
    hud->setPowerUpState(true, true);
    EXPECT_FLOAT_EQ(hud->getRestartButton()->color.a, 0.5f);
    EXPECT_FLOAT_EQ(hud->getPauseButton()->color.a, 0.5f);
    EXPECT_FLOAT_EQ(row->getButton(12)->color.a, 0.5f);
    EXPECT_FLOAT_EQ(row->getExpandButton()->color.a, 0.5f);
    EXPECT_FLOAT_EQ(row->getButton(9)->color.a, 1.0f) << "the power-ups stay lit while one runs";
    hud->setPowerUpState(false, false);
    EXPECT_FLOAT_EQ(hud->getRestartButton()->color.a, 1.0f);
    EXPECT_FLOAT_EQ(row->getButton(12)->color.a, 1.0f);

    // The lock also moves the pointer to the store button, and releasing it must clear that
    // pointer again.
    hud->setStoreTutorialLock(true);
    EXPECT_FLOAT_EQ(row->getButton(9)->color.a, 0.5f);
    EXPECT_FLOAT_EQ(row->getButton(12)->color.a, 1.0f) << "the store is what the tutorial points at";
    EXPECT_EQ(hud->getPointerTarget(), row->getButton(12));
    EXPECT_FALSE(hud->isOverlayShown()) << "the store tutorial brings no overlay";
    hud->setStoreTutorialLock(false);
    EXPECT_EQ(hud->getPointerTarget(), nullptr);
    EXPECT_FLOAT_EQ(row->getButton(9)->color.a, 1.0f);
}

TEST_F(GameHudTest, APointerOpensTheRowOverTheOverlayAndATapDismissesIt)
{
    GameHud* hud = makeHud();
    hud->setPointerTarget(GameHud::POINTER_HINT, true);
    EXPECT_TRUE(hud->isOverlayShown());
    // Setting the target shows the overlay at once, but the collapsed row opens only with the next
    // update.
    hud->update(1.0f / 60.0f);
    EXPECT_TRUE(hud->isPowerListOpen()) << "a pointer target opens the collapsed row";
    // The earlier target must survive the ignored kind, so the pointer still rests on the hint
    // button, 7.
    hud->setPointerTarget(2, true);
    EXPECT_EQ(hud->getPointerTarget(), hud->getPowerList()->getButton(7)) << "kind 2 is ignored";
    NX::Touch touch{};
    touch.x = 320.0f;
    touch.y = 480.0f;
    drawFrame();
    EXPECT_TRUE(hud->getOverlay()->onTouchDown(touch));
    EXPECT_EQ(hud->getPointerTarget(), nullptr);
    // The tap clears the target immediately, while the overlay stays until its fade has run out.
    settle(hud);
    EXPECT_FALSE(hud->isOverlayShown()) << "the fade-out's end hides the overlay";
}

TEST_F(GameHudTest, ANinetySecondTimerCountsDownToZeroAndPulsesOnce)
{
    GameState::instance()->setGameMode(2);
    LevelChallenge::challengeInstance().timer = 90;
    GameScene* scene = GameScene::create();
    GameHud* hud = makeHud(scene);
    EXPECT_TRUE(hud->getChallengeBox()->visible);
    auto shown = [hud] { return hud->getTimerText()->getString()->getUtf8String(); };
    hud->startTimer();
    EXPECT_EQ(shown(), "1:30");
    int32_t pulses = 0;
    std::string beforeZero;
    // Runs 5 s past the 90 s limit, so that a countdown that does not stop at zero would show up.
    while (scene->getTime() < 95.0f) {
        scene->update(GameScene::FIXED_STEP);
        // Read just before the hud's update, so that only a frame in which the pulse starts is
        // counted, not each frame in which it plays.
        const bool wasPulsing = hud->getTimerText()->isTimelinePlaying(0);
        hud->update(1.0f / 60.0f);
        if (!wasPulsing && hud->getTimerText()->isTimelinePlaying(0))
            ++pulses;
        if (scene->getTime() < 90.0f)
            beforeZero = shown();
        else
            EXPECT_EQ(shown(), "0:00") << "at " << scene->getTime();
        ASSERT_EQ(shown().find('-'), std::string::npos) << "never a negative time";
    }
    // The remaining time is rounded up: with a fraction of a second left the text still says 0:01,
    // and 0:00 appears only when the time is up.
    EXPECT_EQ(beforeZero, "0:01");
    EXPECT_EQ(pulses, 1);

    hud->stopTimer();
    // The larger limit would change the text if the stopped timer still read it on update.
    LevelChallenge::challengeInstance().timer = 200;
    hud->update(1.0f / 60.0f);
    EXPECT_EQ(shown(), "0:00") << "a stopped timer freezes";
    hud->refreshTimerOnce();
    // A refresh computes the text anew even while stopped: about 95 s have passed, and 200 - 95 =
    // 105 s is 1:45.
    EXPECT_EQ(shown(), "1:45");
}

TEST_F(GameHudTest, FramesOfFiftyMillisecondsOrMoreAreSkipped)
{
    GameHud* hud = makeHud();
    PowerList* row = hud->getPowerList();
    BaseElement* balloons = row->getButton(9);
    hud->expandPowerList();
    const float start = balloons->x;
    // Exactly 0.05 is already too long, while 0.049 below is accepted. A skipped frame is dropped
    // whole, not shortened, so the row stays where it was.
    hud->update(0.05f);
    hud->update(0.2f);
    EXPECT_FLOAT_EQ(balloons->x, start);
    // The state asked for changes with the call to expand, but the state shown follows only with
    // the first accepted frame.
    EXPECT_EQ(row->getState(), PowerList::STATE_EXPANDING);
    EXPECT_EQ(row->shownState, PowerList::STATE_NONE) << "not even laid out";
    hud->update(0.049f);
    EXPECT_NE(balloons->x, start);
    EXPECT_EQ(row->shownState, PowerList::STATE_EXPANDING);
}

TEST_F(GameHudTest, FruitChallengeShowsCountSlashGoal)
{
    GameState::instance()->setGameMode(1);
    LevelChallenge::fruitChallengeInstance().minFruits = 4;
    GameHud* hud = makeHud();
    EXPECT_TRUE(hud->getChallengeBox()->visible);
    EXPECT_FALSE(hud->getTimerText()->parent->visible);
    hud->onFruitsChanged(2);
    EXPECT_EQ(hud->getFruitText()->getString()->getUtf8String(), "2/4");
    // Two of four fruits change the count without a pulse; that is kept for reaching the goal.
    EXPECT_FALSE(hud->getFruitText()->isTimelinePlaying(0));
    hud->onFruitsChanged(4);
    EXPECT_TRUE(hud->getFruitText()->isTimelinePlaying(0)) << "the goal reached pulses";
    // No update comes between the mode change and the check, so the box must follow the mode
    // directly.
    GameState::instance()->setGameMode(0);
    EXPECT_FALSE(hud->getChallengeBox()->visible) << "normal mode has no box";
}

TEST_F(GameHudTest, TheCaptionReadsLevelAndTheMapNumber)
{
    GameHud* hud = makeHud();
    auto* caption = dynamic_cast<Text*>(hud->getLevelCaption());
    ASSERT_NE(caption, nullptr);
    EXPECT_EQ(caption->getString()->getUtf8String(), "Level 0") << "no map node: 0";
    EXPECT_FALSE(caption->hasFlag(BaseElement::FLAG_TOUCHABLE));
}

TEST_F(GameHudTest, DebugHintButtonsFollowTheSolutionsUnderTheDebugSwitch)
{
    EXPECT_EQ(makeHud()->getDebugButton(0), nullptr) << "none with the switch off";
    setDebugEnabledForTesting(true);
    GameHud* hud = makeHud();
    // The switch matters only while the hud is being created: the buttons stay after it is off
    // again. Turning it off here also keeps it from reaching later tests.
    setDebugEnabledForTesting(false);
    ASSERT_NE(hud->getDebugButton(2), nullptr);
    // Bit i stands for debug button i, so 0b101 gives buttons 0 and 2 a solution and leaves 1
    // without.
    hud->setDebugHintColors(0b101);
    for (int32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        const bool has = i != 1;
        EXPECT_EQ(hud->getDebugButton(i)->hasFlag(BaseElement::FLAG_TOUCHABLE), has);
        EXPECT_FLOAT_EQ(hud->getDebugButton(i)->color.g, has ? 1.0f : 0.0f) << "red without a solution";
    }
    // Debug presses reach the delegate under their own ids, with no part played by the hud.
    hud->onButtonPressed(GameHud::DEBUG_HINT_2);
    hud->onButtonPressed(GameHud::DEBUG_NEXT);
    EXPECT_EQ(delegate.events, (std::vector<int32_t>{6, 19}));
}

} // namespace
