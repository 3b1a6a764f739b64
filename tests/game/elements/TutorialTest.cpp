/*
 * Tests the tutorial finger alone and the tutorial sensor inside a played level. The finger is
 * built without a scene and driven by hand through update, onTouchDown and timelineFinished. The
 * sensor tests load a room where a candy rests inside the sensor, step through its delay and read
 * which tutorial kinds the scene's delegate was asked for. Preferences::instance and the game mode
 * outlive a single test, so whoever changes them puts them back.
 */
#include "game/elements/TutorialFinger.h"
#include "game/elements/TutorialSensor.h"

#include "game/elements/Rope.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/ui/Timeline.h"
#include "tests/game/scene/LevelPlay.h"

#include <gtest/gtest.h>

namespace {

// Keeps each request in order, so a test can check both the kind asked for and that it was asked
// only once.
struct TutorialRequests : GameSceneDelegate {
    std::vector<int32_t> kinds;
    void startTutorial(int32_t kind) override { kinds.push_back(kind); }
};

// Answers one boolean key, true; everything else as the default.
struct OneTrueKey : Preferences {
    bool getBooleanForKey(ZString* key, bool defaultValue) override
    {
        // A null key also gets the caller's default.
        return key && key->getUtf8String() == name ? true : defaultValue;
    }
    std::string name;
};

// The finger is autoreleased, so the caller does not own it. The scene may be null, as in the
// finger tests.
TutorialFinger* makeFinger(GameScene* scene, const std::vector<std::pair<std::string, std::string>>& attributes,
                           bool swipe)
{
    TutorialFinger* finger = TutorialFinger::alloc();
    finger->initWith(scene, makeDescription(attributes), swipe);
    finger->autorelease();
    return finger;
}

// A candy resting on a floor inside the sensor, a rope beside it to swipe at.
const char* const kSensorRoom = R"(<map><layer name="Objects">
  <rectangle id="floor" x="160" y="300" width="320" height="20" body_type="static" friction="1"/>
  <candy id="candy" x="160" y="280"/>
  <tutorial_sensor x="160" y="280" width="60" height="60" delay="1" tutorial="balloons_1candy"/>
  <circle id="hook" x="40" y="40" radius="5" body_type="static"/>
  <circle id="weight" x="40" y="120" radius="5" body_type="dynamic"/>
  <rope_instance body1_id="hook" body2_id="weight" length="20"/>
</layer></map>)";

class TutorialSensorTest : public LevelPlayTest {
protected:
    void SetUp() override
    {
        LevelPlayTest::SetUp();
        scene->delegate = &requests;
    }
    void TearDown() override
    {
        // Detached before the base tear-down, so nothing the scene does while closing reaches the
        // recorder.
        scene->delegate = nullptr;
        // A failed ASSERT leaves a test at once and skips its own restore, so the saved instance
        // is put back here too.
        Preferences::instance = savedPreferences;
        LevelPlayTest::TearDown();
    }
    // Looked up on each call instead of being kept, because some tests load the room several
    // times.
    TutorialSensor* sensor() const
    {
        return static_cast<TutorialSensor*>(scene->getList(GameScene::TUTORIAL_SENSORS)->objectAtIndex(0));
    }

    TutorialRequests requests;
    // Read when the fixture is constructed, before a test can replace the instance.
    Preferences* savedPreferences = Preferences::instance;
};

} // namespace

// A finger touched before it showed is gone unseen; a shown one fades and
// leaves at the end of its gesture. Neither takes the touch.
TEST(TutorialFingerTest, ATouchBeforeTheDelayRemovesItUnseen)
{
    TutorialFinger* finger = makeFinger(nullptr, {{"x", "100"}, {"y", "50"}, {"delay", "1"}}, false);
    // Level units are doubled on the way in: 100 becomes 200 and 50 becomes 100.
    EXPECT_FLOAT_EQ(finger->x, 200.0f);
    EXPECT_FLOAT_EQ(finger->y, 100.0f);
    finger->update(0.5f);
    EXPECT_FALSE(finger->isStarted());
    EXPECT_FALSE(finger->onTouchDown(NX::Touch{}));
    EXPECT_TRUE(finger->markedForRemoval);
    // This brings the total to 1.5, past the delay of 1, yet the removed finger must not turn into
    // a dismissed one.
    finger->update(1.0f);
    EXPECT_FALSE(finger->isDismissed());
}

TEST(TutorialFingerTest, AShownFingerFadesAndLeavesAtTheEndOfItsGesture)
{
    TutorialFinger* finger = makeFinger(nullptr, {{"delay", "0.2"}}, false);
    EXPECT_FLOAT_EQ(finger->getAnimation()->color.a, 0.0f) << "invisible while it waits";
    finger->update(0.3f);
    ASSERT_TRUE(finger->isStarted());
    EXPECT_FLOAT_EQ(finger->getAnimation()->color.a, 1.0f);
    // the gesture repeats until a touch
    finger->timelineFinished(nullptr);
    EXPECT_FALSE(finger->markedForRemoval);
    EXPECT_FALSE(finger->onTouchDown(NX::Touch{}));
    EXPECT_TRUE(finger->isDismissed());
    EXPECT_FALSE(finger->markedForRemoval) << "it stays until its gesture ends";
    // The touch only dismisses the finger; the next update starts the fade and the one after it
    // lowers the alpha.
    finger->update(0.1f);
    EXPECT_TRUE(finger->isFading());
    finger->update(0.2f);
    EXPECT_LT(finger->getFader()->color.a, 1.0f);
    // The same call left the finger in place before the touch; now that it is dismissed, the end
    // of the gesture removes it.
    finger->timelineFinished(nullptr);
    EXPECT_TRUE(finger->markedForRemoval);
}

TEST(TutorialFingerTest, ASwipeIsTurnedAndShiftedAlongItsOwnAxis)
{
    TutorialFinger* swipe = makeFinger(nullptr, {{"angle", "90"}}, true);
    EXPECT_EQ(swipe->getKind(), TutorialFinger::SWIPE);
    EXPECT_FLOAT_EQ(swipe->getAnimation()->rotation, 90.0f);
    EXPECT_FLOAT_EQ(swipe->getAnimation()->x, TutorialFinger::SWIPE_SHIFT);
    // The centre is moved back by as much as the picture is moved forward, so the swipe turns
    // about the finger's own position and the shift turns with it.
    EXPECT_FLOAT_EQ(swipe->getAnimation()->rotationCenterX, -TutorialFinger::SWIPE_SHIFT);
    TutorialFinger* tap = makeFinger(nullptr, {{"angle", "90"}}, false);
    // A tap ignores the angle attribute.
    EXPECT_FLOAT_EQ(tap->getAnimation()->rotation, 0.0f);
}

TEST_F(TutorialSensorTest, TheCandyRestingInsideAsksForTheBalloonTutorial)
{
    struct Case {
        const char* name;
        bool shownBefore;
        int32_t kind;
    };
    for (const Case& c : {Case{"first time", false, 5}, Case{"shown before", true, 4}}) {
        SCOPED_TRACE(c.name);
        // on the heap, so its release frees the keys its cache holds
        auto* preferences = new OneTrueKey();
        // With the name "none" the balloon key gets the caller's default, which gives the
        // first-time kind 5 instead of 4.
        preferences->name = c.shownBefore ? "TUTORIAL_1CANDY_BALLOONS_SHOWN" : "none";
        Preferences::instance = preferences;
        requests.kinds.clear();
        // Both cases use the same scene, so the state left by the first is cleared.
        scene->tutorialState = 0;
        load(kSensorRoom);
        ASSERT_NE(sensor(), nullptr);
        step(5);
        ASSERT_TRUE(sensor()->isCountingDown());
        EXPECT_TRUE(scene->isTutorialCountingDown());
        // touches are swallowed while it counts: a swipe across the rope cuts nothing
        swipe(0, 0.0f, 200.0f, 160.0f);
        EXPECT_EQ(scene->getRopesCut(), 0);
        step(70);
        EXPECT_EQ(requests.kinds, std::vector<int32_t>{c.kind});
        EXPECT_TRUE(sensor()->isDone());
        // As many frames again as the sensor needed to fire, so a repeated request would show.
        step(70);
        EXPECT_EQ(requests.kinds.size(), 1u) << "once";
        // The very swipe that cut nothing during the countdown, so the earlier 0 came from
        // swallowed touches and not from a missed rope.
        swipe(0, 0.0f, 200.0f, 160.0f);
        EXPECT_EQ(scene->getRopesCut(), 1) << "touches count again";
        Preferences::instance = savedPreferences;
        // Released only after the saved instance is back, so the global never points at a freed
        // object.
        preferences->release();
    }
}

TEST_F(TutorialSensorTest, TheCountdownRestartsWhenTheCandyLeaves)
{
    load(kSensorRoom);
    step(30);
    ASSERT_TRUE(sensor()->isCountingDown());
    // The timer runs down from the delay of 1.
    EXPECT_LT(sensor()->getTimer(), 0.6f);
    // lifted out of the sensor, then dropped back in
    b2Body* candyBody = candy()->body;
    // A metre is 100 level units, so the candy goes to (160, 100), well above the sensor around y
    // 280.
    candyBody->SetTransform(b2Vec2(1.6f, 1.0f), 0.0f);
    step(2);
    EXPECT_FALSE(sensor()->isCountingDown());
    // -1 marks a timer that is not running.
    EXPECT_EQ(sensor()->getTimer(), -1.0f);
    step(40);
    ASSERT_TRUE(sensor()->isCountingDown()) << "back on the floor, inside";
    EXPECT_GT(sensor()->getTimer(), 0.5f) << "counting from the whole delay again";
    EXPECT_TRUE(requests.kinds.empty());
}

TEST_F(TutorialSensorTest, ADisabledOrOtherSensorNeverFires)
{
    struct Case {
        const char* name;
        std::string room;
        bool disable;
    };
    std::string other = kSensorRoom;
    // 15 is the length of "balloons_1candy", so just the attribute's value is replaced.
    other.replace(other.find("balloons_1candy"), 15, "something_else");
    for (const Case& c : {Case{"disabled", kSensorRoom, true}, Case{"another tutorial", other, false}}) {
        SCOPED_TRACE(c.name);
        requests.kinds.clear();
        load(c.room);
        if (c.disable)
            sensor()->disable();
        // Far longer than the 75 frames within which the enabled sensor fires in the first test.
        step(120);
        EXPECT_FALSE(sensor()->isCountingDown());
        EXPECT_TRUE(requests.kinds.empty());
    }
}

// A player who chose any power-up is past the balloon tutorial: the sensor
// stays off for the rest of the level, even once the mode is left.
TEST_F(TutorialSensorTest, AnyPowerUpModeTurnsTheSensorOffForGood)
{
    struct Case {
        const char* name;
        int32_t mode;
        bool fires;
    };
    const Case cases[] = {
        {"no power-up", GameScene::POWER_UP_NONE, true},
        {"candy rain", GameScene::POWER_UP_CANDY_RAIN, false},
        {"balloons", GameScene::POWER_UP_BALLOONS, false},
        {"teleport", GameScene::POWER_UP_TELEPORT, false},
        {"bomb", GameScene::POWER_UP_BOMB, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        requests.kinds.clear();
        load(kSensorRoom);
        scene->setPowerUpMode(c.mode, false);
        // The mode is left at once, before any frame runs, so a sensor that only looked at the
        // current mode while counting would still fire. The first case makes the same two calls
        // with no power-up and must fire.
        scene->setPowerUpMode(GameScene::POWER_UP_NONE, false);
        EXPECT_EQ(sensor()->isDone(), !c.fires);
        step(120);
        EXPECT_EQ(requests.kinds.size(), c.fires ? 1u : 0u);
    }
}

TEST_F(TutorialSensorTest, InAChallengeTheSceneKeepsItsTutorialKind)
{
    GameState::instance()->setGameMode(2);
    load(kSensorRoom);
    // Set after loading and before the countdown ends; the request must carry this 2 and not the 5
    // or 4 of ordinary play.
    scene->tutorialState = 2;
    step(80);
    EXPECT_EQ(requests.kinds, std::vector<int32_t>{2});
    // The game state is shared by all tests. The check above is an EXPECT, so this line runs even
    // when it fails.
    GameState::instance()->setGameMode(0);
}
