/*
 * Loads small levels written as inline XML into a real scene and checks how grabs tie ropes, drop
 * unreachable offsets, hide their backing, fade their knot and carry balloons. Each test must call
 * load() first, because that fills the scene lists that the helpers index. step(n) then advances
 * the simulation, and the checks wait for it wherever a result depends on physics or fading. Level
 * coordinates, lengths and offsets are doubled to pixels, so expected values are twice those in
 * the XML.
 */
#include "game/elements/Grab.h"

#include "game/elements/Balloon.h"
#include "game/elements/Rope.h"
#include "game/scene/BodyDescription.h"
#include "nxkit/ui/Timeline.h"
#include "tests/game/scene/LevelPlay.h"

#include <gtest/gtest.h>

#include <cmath>
#include <string>

namespace {

class GrabTest : public LevelPlayTest {
protected:
    // The cast is unchecked and the index follows the order in the level, so it must stay below
    // the number of grabs loaded.
    Grab* grab(int32_t i = 0) const { return static_cast<Grab*>(scene->getList(GameScene::GRABS)->objectAtIndex(i)); }
    // Counts ropes, not grabs: a grab whose target is unknown adds none, so the two indexes can
    // drift apart.
    Rope* rope(int32_t i = 0) const { return static_cast<Rope*>(scene->getList(GameScene::ROPES)->objectAtIndex(i)); }
};

} // namespace

// Without "target_id" the rope goes to the candy; lengths are doubled to pixels.
TEST_F(GrabTest, TiesItsRopeToTheCandy)
{
    // The box is declared after the grab that names it, so the tie has to work for an id that
    // comes later in the level.
    load(R"(<map><layer name="Objects">
      <candy id="candy" x="160" y="150"/>
      <grab x="160" y="50" length="100"/>
      <grab x="60" y="50" length="40" target_id="box" target_x="5" target_y="-3"/>
      <grab x="260" y="50" length="40" target_id="nobody"/>
      <rectangle id="box" x="60" y="100" width="20" height="20" body_type="dynamic" density="1"/>
    </layer></map>)");
    ASSERT_EQ(scene->getList(GameScene::GRABS)->count(), 3);
    EXPECT_STREQ(grab(0)->getTargetId()->getUtf8String().c_str(), "candy");
    EXPECT_FLOAT_EQ(grab(0)->getLength(), 200.0f);
    EXPECT_EQ(grab(0)->type, SingleBodyObject::TYPE_NONE);
    ASSERT_EQ(scene->getList(GameScene::ROPES)->count(), 2) << "no rope to an unknown id";
    EXPECT_EQ(grab(0)->getRope(), rope(0));
    EXPECT_EQ(rope(0)->getFirstBody(), grab(0)->body);
    EXPECT_EQ(rope(0)->getSecondBody(), candy()->body);
    // The rope measures itself in physics units: 200 px at 200 px per metre is 1.
    EXPECT_NEAR(rope(0)->getLength(), 1.0f, 1e-5f);
    EXPECT_EQ(grab(2)->getRope(), nullptr);
    // the offset on the target, doubled
    EXPECT_FLOAT_EQ(grab(1)->getTarget().x, 10.0f);
    EXPECT_FLOAT_EQ(grab(1)->getTarget().y, -6.0f);
    // The last rope point sits on the target plus its offset: 60 * 2 + 5 * 2 = 130 px.
    EXPECT_NEAR(rope(1)->pointPosition(rope(1)->getBodyCount() - 1).x, 130.0f, 0.01f);
    EXPECT_EQ(grab(0)->body->GetType(), b2_staticBody);
    step(60);
    // The grab is at 100 px and the rope is 200 px long, so the candy rests near 300; the
    // tolerance leaves room for stretch and swing.
    EXPECT_NEAR(candy()->y, 300.0f, 8.0f) << "hangs at the rope's length below the grab";
}

// An offset no point on the target can have is the target's centre; one within reach is kept.
// Before, the rope to a point 1e30 away drove its bodies and the candy to NaN within a second.
TEST_F(GrabTest, FarTargetOffsetsAreTheTargetsCentre)
{
    // Each axis is judged alone: 1e30 becomes 0 while the 20 beside it still doubles to 40, and
    // -1001 becomes 0 while -30 is kept as -60.
    load(R"(<map><layer name="Objects">
      <candy id="candy" x="100" y="150"/>
      <grab x="200" y="50" length="0" target_x="1e30" target_y="20"/>
      <grab x="60" y="50" length="40" target_x="-30" target_y="-1001"/>
    </layer></map>)");
    ASSERT_EQ(scene->getList(GameScene::ROPES)->count(), 2);
    EXPECT_FLOAT_EQ(grab(0)->getTarget().x, 0.0f);
    EXPECT_FLOAT_EQ(grab(0)->getTarget().y, 40.0f);
    EXPECT_FLOAT_EQ(grab(1)->getTarget().x, -60.0f);
    EXPECT_FLOAT_EQ(grab(1)->getTarget().y, 0.0f);
    // Finite offsets at load prove too little, since bad values would spread through the bodies
    // only as the simulation runs.
    step(60);
    EXPECT_TRUE(std::isfinite(candy()->x) && std::isfinite(candy()->y));
    for (int32_t i = 0; i < rope(0)->getBodyCount(); ++i)
        EXPECT_TRUE(std::isfinite(rope(0)->pointPosition(i).x) && std::isfinite(rope(0)->pointPosition(i).y)) << i;
}

// A grab inside a static shape draws no backing.
TEST_F(GrabTest, CoveredGrabs)
{
    load(R"(<map><layer name="Objects">
      <rectangle id="wall" x="100" y="50" width="40" height="40" body_type="static"/>
      <rectangle id="crate" x="200" y="50" width="40" height="40" body_type="dynamic" density="1"/>
      <grab x="100" y="50" length="50"/>
      <grab x="200" y="50" length="50"/>
      <grab x="300" y="50" length="50"/>
    </layer></map>)");
    EXPECT_TRUE(grab(0)->isCovered());
    EXPECT_FALSE(grab(1)->isCovered()) << "a dynamic shape does not cover";
    EXPECT_FALSE(grab(2)->isCovered());
    grab(0)->drawPart(Grab::PART_BACKING);
    EXPECT_FALSE(grab(0)->view->getChild(0)->visible);
    grab(2)->drawPart(Grab::PART_BACKING);
    EXPECT_TRUE(grab(2)->view->getChild(0)->visible);
    EXPECT_FALSE(grab(2)->view->getChild(1)->visible);
    // The same grab is drawn again on purpose: this call must hide child 0, which the backing call
    // has just shown.
    grab(2)->drawPart(Grab::PART_KNOT_AND_TOP);
    EXPECT_FALSE(grab(2)->view->getChild(0)->visible);
    EXPECT_TRUE(grab(2)->view->getChild(2)->visible);
    EXPECT_TRUE(grab(2)->view->getChild(3)->visible);
}

// Cutting the rope fades the knot once, over a second.
TEST_F(GrabTest, TheKnotFadesAfterTheCut)
{
    load(R"(<map><layer name="Objects">
      <candy id="candy" x="160" y="150"/>
      <grab x="160" y="50" length="100"/>
    </layer></map>)");
    step(10);
    Grab* g = grab();
    // The knot is held across the cut and read long after getRope() has become null, so it must
    // outlive the rope.
    BaseElement* knot = g->getKnot();
    ASSERT_NE(knot, nullptr);
    EXPECT_FLOAT_EQ(knot->color.a, 1.0f);
    // Cutting at the point's own current position keeps the cut on the rope wherever the candy has
    // swung.
    const b2Vec2 at = rope()->pointPosition(3);
    rope()->cutAt(3, at.x, at.y);
    step(1);
    EXPECT_TRUE(g->isRopeCut());
    EXPECT_EQ(g->getRope(), nullptr);
    // This is 31 steps after the cut, about half of the 60-step fade, so wide bounds suffice.
    step(30);
    EXPECT_GT(knot->color.a, 0.05f);
    EXPECT_LT(knot->color.a, 0.95f);
    step(40);
    EXPECT_NEAR(knot->color.a, 0.0f, 1e-4f);
    // A fade that restarted every second would be about 11 steps in here, with alpha near 0.8.
    step(60);
    EXPECT_NEAR(knot->color.a, 0.0f, 1e-4f) << "faded once, not again";
}

// A grab's "balloons" fan out above it on ropes of its length, 0.5 rad apart about the vertical.
TEST_F(GrabTest, ItsBalloonsFanOutAboveItOnceTheLevelIsBuilt)
{
    // The unknown target keeps the grab from tying a rope of its own, so the three ropes counted
    // at the end are the balloons'.
    load(R"(<map><layer name="Objects">
      <grab x="160" y="300" length="50" balloons="3" target_id="nobody"/>
    </layer></map>)");
    ZArray<BaseElement>* balloons = scene->getList(GameScene::BALLOONS);
    ASSERT_EQ(balloons->nonNullCount, 3);
    const float angles[] = {-0.5f, 0.0f, 0.5f};
    for (int32_t i = 0; i < 3; ++i) {
        SCOPED_TRACE(i);
        auto* balloon = static_cast<Balloon*>(balloons->objectAtIndex(i));
        EXPECT_TRUE(balloon->isAlive());
        EXPECT_EQ(balloon->getAttachedBody(), grab()->body);
        const b2Vec2 at = kPixelsPerMetre * balloon->body->GetPosition();
        // For the last balloon, sin 0.5 is about 0.479 and cos 0.5 about 0.878, giving x 367.9 and
        // y 512.2; y grows downwards, so the subtraction puts it above the grab.
        EXPECT_NEAR(at.x, 320.0f + 100.0f * std::sin(angles[i]), 0.01f);
        EXPECT_NEAR(at.y, 600.0f - 100.0f * std::cos(angles[i]), 0.01f);
    }
    EXPECT_EQ(scene->getList(GameScene::ROPES)->nonNullCount, 3);
}
