/*
 * Hangs a booka from two ropes and checks the ways it can lose them or leave the level. The
 * fixture ties it between two hooks; the tests then cut the ropes by swipes, scare it directly or
 * by contact with a gubbo, or push it off the screen. A fright takes effect in two stages: type,
 * sensor flag, jump and the used-element bit change at once, while the ropes are let go in the
 * next scene update. Leaving without a fright keeps the type and sets no bit, which is how the
 * tests tell the two apart.
 */
#include "game/elements/Booka.h"

#include "game/elements/Gubbo.h"
#include "game/elements/Rope.h"
#include "game/scene/GameScene.h"
#include "game/scene/GameState.h"
#include "game/scene/LevelChallenge.h"
#include "game/scene/LevelNeighbours.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "tests/game/elements/RopePointDesign.h"
#include "tests/game/scene/SceneTestSupport.h"

#include <gtest/gtest.h>

#include <string>

namespace {

const float kBookaFrame = 1.0f / 60.0f;

Booka* addBooka(GameScene* scene, float x, float y)
{
    // These are level units, half a design pixel: (160, 150) becomes (320, 300), which is (1.6,
    // 1.5) m at 200 px a metre.
    Booka* booka = Booka::create(scene, makeDescription({{"shapeType", "circle"},
                                                         {"x", std::to_string(x)},
                                                         {"y", std::to_string(y)},
                                                         {"radius", "20"},
                                                         {"density", "1"},
                                                         {"body_type", "dynamic"},
                                                         {"gravityScale", "1"}}));
    scene->addToList(GameScene::BOOKAS, booka);
    scene->addChild(booka);
    return booka;
}

b2Body* addHook(GameScene* scene, float x, float y)
{
    b2BodyDef def;
    // A b2BodyDef is static unless told otherwise, so the hook stays put under the rope's pull;
    // without a fixture it collides with nothing.
    def.position.Set(x, y);
    return scene->getWorld()->CreateBody(&def);
}

/// A rope from the booka to a hook, in metres, told to the booka as the loader does.
Rope* tie(GameScene* scene, Booka* booka, b2Body* hook)
{
    // Body positions are in metres and the rope's length in pixels. Both hooks are 0.6 m to the
    // side and 0.7 m up, about 0.92 m away, so each rope gets some 184 px and starts out straight.
    const float length = (hook->GetPosition() - booka->body->GetPosition()).Length() * 200.0f;
    Rope* rope = Rope::create(scene, booka->body, hook, length, b2Vec2(0.0f, 0.0f), b2Vec2(0.0f, 0.0f));
    scene->addToList(GameScene::ROPES, rope);
    scene->addChild(rope);
    booka->attachRope(rope);
    return rope;
}

class BookaTest : public testing::Test {
protected:
    void SetUp() override
    {
        // The challenge lives in a singleton that outlasts a test, so bits set by an earlier one
        // would spoil the checks of usedElements.
        GameState::instance()->currentChallenge().usedElements = 0;
        ScreenSizeMgr::setScreenSize(640.0f, 960.0f);
        defineFallingRopePoints();
        scene = GameScene::create();
        booka = addBooka(scene, 160, 150);
        left = tie(scene, booka, addHook(scene, 1.0f, 0.8f));
        right = tie(scene, booka, addHook(scene, 2.2f, 0.8f));
    }

    GameScene* scene = nullptr;
    Booka* booka = nullptr;
    Rope* left = nullptr;
    Rope* right = nullptr;
};

} // namespace

TEST_F(BookaTest, HoldingPoseStaysWithOneRopeAndFadesWithTheLast)
{
    BaseElement* holding = booka->getHoldingContainer();
    EXPECT_TRUE(holding->isEnabled());
    // The left rope runs from (200, 160) to (320, 300) and crosses height 230 near x 260, inside
    // this swipe; the right one crosses it near 380 and is not touched.
    ASSERT_TRUE(left->testSwipe(200.0f, 230.0f, 300.0f, 230.0f));
    EXPECT_EQ(booka->getRopeCount(), 1u);
    EXPECT_FALSE(holding->isTimelinePlaying(0));
    ASSERT_TRUE(right->testSwipe(340.0f, 230.0f, 440.0f, 230.0f));
    EXPECT_TRUE(holding->isTimelinePlaying(0));
    for (int i = 0; i < 40; ++i)
        scene->update(kBookaFrame);
    EXPECT_FLOAT_EQ(holding->color.a, 0.0f);
    EXPECT_EQ(booka->getRopeCount(), 0u);
}

TEST_F(BookaTest, ScaredItLetsEveryRopeGoAtTheNextFrameAndLeaves)
{
    booka->scare();
    EXPECT_EQ(booka->type, SingleBodyObject::TYPE_NONE);
    EXPECT_TRUE(booka->body->GetFixtureList()->IsSensor());
    // the jump is upwards
    EXPECT_LT(booka->body->GetLinearVelocity().y, 0.0f);
    // Still tied at this point: scare leaves the ropes alone until the next update. Link 0 is the
    // booka's end, as tie names its body first.
    EXPECT_NE(left->getLink(0), nullptr);
    EXPECT_EQ(GameState::instance()->currentChallenge().usedElements & Booka::USED_ELEMENT_BIT,
              Booka::USED_ELEMENT_BIT);
    scene->update(kBookaFrame);
    EXPECT_EQ(left->getLink(0), nullptr);
    EXPECT_EQ(right->getLink(0), nullptr);
    // the rest of each rope still hangs from its hook
    EXPECT_NE(left->getLink(left->getLinkCount() - 1), nullptr);
    for (int i = 0; i < 3; ++i)
        scene->update(kBookaFrame);
    // Four updates after the fright the booka is off the list, so from here on the test asks the
    // scene and not the booka.
    EXPECT_EQ(scene->getList(GameScene::BOOKAS)->nonNullCount, 0);
}

TEST_F(BookaTest, TheCharacterScaresItOnceByContact)
{
    // Gubbo::create takes just a position, so the design with its shape and body has to be in
    // place before the call.
    LevelNeighbours::setDesign("gubbo", makeDescription({{"shapeType", "rectangle"},
                                                         {"width", "56"},
                                                         {"height", "56"},
                                                         {"density", "4"},
                                                         {"body_type", "dynamic"},
                                                         {"gravityScale", "1"},
                                                         {"fixedRotation", "true"}}));
    Gubbo* gubbo = Gubbo::create(scene, 320.0f, 520.0f);
    scene->addToList(GameScene::GUBBOS, gubbo);
    scene->addChild(gubbo);
    // hold the character still and let the booka fall on it
    gubbo->body->SetType(b2_staticBody);
    ASSERT_TRUE(left->testSwipe(200.0f, 200.0f, 300.0f, 200.0f));
    ASSERT_TRUE(right->testSwipe(340.0f, 200.0f, 440.0f, 200.0f));
    int32_t frames = 0;
    // The type changes with the fright, which ends the loop; 120 frames, two seconds of falling,
    // are the limit, and reaching it means that the contact never scared the booka.
    while (booka->type == SingleBodyObject::TYPE_BOOKA && frames < 120) {
        scene->update(kBookaFrame);
        ++frames;
    }
    EXPECT_LT(frames, 120);
    EXPECT_NE(booka->getState(), Booka::IDLE);
    // no longer a booka to the character
    EXPECT_FALSE(gubbo->preSolve(gubbo, booka, nullptr));
}

TEST_F(BookaTest, PushedOffScreenItLeavesWithoutAFright)
{
    // -5 m is 1000 px left of the screen's edge, far enough to count as gone in a single update.
    booka->body->SetTransform(b2Vec2(-5.0f, 0.75f), 0.0f);
    scene->update(kBookaFrame);
    EXPECT_EQ(booka->getState(), Booka::GONE);
    EXPECT_EQ(booka->type, SingleBodyObject::TYPE_BOOKA);
    EXPECT_EQ(GameState::instance()->currentChallenge().usedElements, 0u);
}
