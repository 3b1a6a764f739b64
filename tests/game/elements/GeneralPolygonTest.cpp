/*
 * Covers general shapes: their pictures, bodies and lists, impact effects, scratches from swipes,
 * and fire. Pure choices such as the plank picture and the impact strength are tested by plain
 * calls, the rest on shapes that makeShape builds from key lists and hands to the scene. Where the
 * rows of a table need a scene, each row gets a new one, so rows cannot influence one another.
 * Descriptions are in level units; pictures, touches and flames use pixels, two to a unit.
 */
#include "game/elements/GeneralPolygon.h"

#include "game/effects/LevelEffects.h"
#include "game/effects/TexturedPolygon.h"
#include "game/scene/BodyDescription.h"
#include "game/scene/GameScene.h"
#include "tests/game/scene/SceneTestSupport.h"

#include <gtest/gtest.h>

namespace {

// The plank quads' sizes at the small resolution, in table order.
const b2Vec2 kPlankQuads[GeneralPolygon::PLANK_QUAD_COUNT] = {
    {90, 20}, {200, 20}, {291, 20}, {407, 20}, {124, 126}, {148, 148}, {104, 104}, {82, 82}};

// Keys left out fall to the shape's own defaults, which several cases rely on: the floor and the
// slab below give no body_type.
GeneralPolygon* makeShape(GameScene* scene, std::vector<std::pair<std::string, std::string>> keys)
{
    GeneralPolygon* shape = GeneralPolygon::create(scene, makeDescription(keys));
    scene->addToList(shape->isStatic() ? GameScene::STATIC_POLYGONS : GameScene::DYNAMIC_POLYGONS, shape);
    scene->addChild(shape);
    return shape;
}

NX::Touch touchAt(float x, float y)
{
    NX::Touch touch;
    touch.x = x;
    touch.y = y;
    return touch;
}

} // namespace

TEST(GeneralPolygon, PlankPictures)
{
    struct Case {
        const char* name;
        int32_t shape;
        float w, h;
        int32_t quad;
        float scaleX;
    };
    // Sizes are in pixels, and for a circle w is the diameter: radius 20 units is 40 px, hence 80.
    // A plank's picture is made 3.5 percent wider than the plank, 99 * 1.035 / 90 = 1.1385, and
    // the square's 10 px wider, (200 + 10) / 124. Widths 99 and 100 lie on either side of the step
    // from the first plank picture to the second.
    const Case cases[] = {
        {"square of 200", GeneralPolygon::RECTANGLE, 200, 200, GeneralPolygon::PLANK_SQUARE, 210.0f / 124.0f},
        {"short plank", GeneralPolygon::RECTANGLE, 99, 20, GeneralPolygon::PLANK_X1, 99 * 1.035f / 90},
        {"just over the first", GeneralPolygon::RECTANGLE, 100, 20, GeneralPolygon::PLANK_X2, 100 * 1.035f / 200},
        {"longest", GeneralPolygon::RECTANGLE, 600, 20, GeneralPolygon::PLANK_X4, 600 * 1.035f / 407},
        {"wheel of radius 20", GeneralPolygon::CIRCLE, 80, 0, GeneralPolygon::PLANK_CIRCLE_X3, 80.0f / 82},
        {"wheel of radius 50", GeneralPolygon::CIRCLE, 200, 0, GeneralPolygon::PLANK_CIRCLE_X1, 200.0f / 148},
        {"middle wheel", GeneralPolygon::CIRCLE, 100, 0, GeneralPolygon::PLANK_CIRCLE_X2, 100.0f / 104},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The quad sizes are passed in, so the choice can be tested without a scene.
        const GeneralPolygon::PlankPicture picture = GeneralPolygon::choosePlankPicture(c.shape, c.w, c.h, kPlankQuads);
        EXPECT_EQ(picture.quad, c.quad);
        EXPECT_FLOAT_EQ(picture.scaleX, c.scaleX);
    }
}

TEST(GeneralPolygon, KindsAndLists)
{
    GameScene* scene = GameScene::create();
    GeneralPolygon* wall =
        makeShape(scene, {{"shapeType", "rectangle"}, {"width", "50"}, {"height", "20"}, {"body_type", "static"}});
    GeneralPolygon* rock = makeShape(scene, {{"shapeType", "polygon"}, {"polygon", "20,0,20,20"}, {"body_type", "dynamic"}});
    GeneralPolygon* broken = makeShape(scene, {{"shapeType", "triangle"}});
    EXPECT_EQ(wall->type, SingleBodyObject::TYPE_GENERAL_POLYGON);
    EXPECT_EQ(wall->isStatic(), 1);
    EXPECT_EQ(wall->getShapeType(), GeneralPolygon::RECTANGLE);
    ASSERT_NE(wall->getTexturedPolygon(), nullptr);
    // Two triangles with three corners each cover a rectangle, hence 6.
    EXPECT_EQ(wall->getTexturedPolygon()->getTriangles().size(), 6u);
    EXPECT_EQ(rock->isStatic(), 0);
    EXPECT_EQ(rock->getView(), nullptr);
    // a tag that gives no shape is listed without body, view or contacts
    EXPECT_EQ(broken->body, nullptr);
    EXPECT_EQ(broken->getView(), nullptr);
    // The broken shape stays in the scene during these steps, so the update has to cope with an
    // entry that has no body.
    for (int i = 0; i < 5; ++i)
        scene->update(1.0f / 60.0f);
    ZDictionary* design = wall->getDesign();
    // The design keeps the value as it was written, 50 level units, and not the 100 px it stands
    // for on screen.
    EXPECT_TRUE(descriptionString(design, "width")->isEqualToString(ZString::createWithCString("50")));
}

TEST(GeneralPolygon, ImpactsOnStaticShapesAreFilteredAndRestingRaisesNone)
{
    GameScene* scene = GameScene::create();
    // The floor's top is at y 390 and the ball's underside starts at 115, so it drops 275 units,
    // or 2.75 m. The first hit has to come within the first 60 frames for the count of 1 below.
    GeneralPolygon* floor = makeShape(
        scene, {{"shapeType", "rectangle"}, {"x", "160"}, {"y", "400"}, {"width", "300"}, {"height", "20"}});
    makeShape(scene, {{"shapeType", "circle"},
                      {"x", "160"},
                      {"y", "100"},
                      {"radius", "15"},
                      {"body_type", "dynamic"},
                      {"density", "1"},
                      {"gravityScale", "1"},
                      {"restitution", "0.2"}});
    for (int i = 0; i < 60; ++i)
        scene->update(1.0f / 60.0f);
    // the first hit raises an effect; the small bounces near it within a second do not
    EXPECT_EQ(floor->getImpactCount(), 1);
    // Two more seconds outlast the filter, so one later bounce may still count; a resting ball
    // that raised an effect at each step would go far beyond 2.
    for (int i = 0; i < 120; ++i)
        scene->update(1.0f / 60.0f);
    EXPECT_LE(floor->getImpactCount(), 2);
}

TEST(GeneralPolygon, ImpactStrengthIsAlwaysFullAsWritten)
{
    // The strength does not grow with the impulse. What the impulse decides is whether an effect
    // appears at all: 0.04 is refused below, 0.05 accepted.
    for (float impulse : {0.05f, 0.1f, 0.15f, 0.5f, 3.0f})
        EXPECT_EQ(impactStrength(impulse), 1.0f) << impulse;
    EXPECT_FALSE(createImpactEffect(BaseElement::create(), b2Vec2(0, 0), b2Vec2(0, -1), 0.04f));
    EXPECT_TRUE(createImpactEffect(BaseElement::create(), b2Vec2(0, 0), b2Vec2(0, -1), 0.05f));
}

TEST(GeneralPolygon, StraightSwipesScratchCurvedOnesDoNot)
{
    struct Case {
        const char* name;
        std::vector<b2Vec2> path;
        int32_t scratches;
    };
    // The slab's left edge is at x 200. In the second row a touch lands exactly there, so the
    // first segment has no length inside the slab and the swipe leaves no mark; the first row goes
    // from 150 to 250 and crosses the edge cleanly.
    const Case cases[] = {
        {"straight across", {{150, 500}, {250, 500}, {350, 500}, {450, 500}, {550, 500}}, 1},
        {"stopping on the edge leaves a zero-length segment", {{150, 500}, {200, 500}, {300, 500}, {450, 500}}, 0},
        {"curved", {{250, 470}, {300, 490}, {350, 530}, {360, 480}}, 0},
        {"outside", {{100, 100}, {300, 100}, {500, 100}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameScene* scene = GameScene::create();
        // a slab from x 200 to 500 px and y 460 to 540 px
        GeneralPolygon* slab = makeShape(
            scene, {{"shapeType", "rectangle"}, {"x", "175"}, {"y", "250"}, {"width", "150"}, {"height", "40"}});
        slab->onTouchDown(touchAt(c.path[0].x, c.path[0].y));
        // The first point is the press and the last the release, so five points make three moves;
        // the i + 1 keeps the last one out of the loop.
        for (size_t i = 1; i + 1 < c.path.size(); ++i)
            slab->onTouchMove(touchAt(c.path[i].x, c.path[i].y));
        slab->onTouchUp(touchAt(c.path.back().x, c.path.back().y));
        EXPECT_EQ(slab->getTexturedPolygon()->getScratchCount(), c.scratches);
        // marks expire after three seconds
        slab->getTexturedPolygon()->update(3.1f);
        EXPECT_EQ(slab->getTexturedPolygon()->getScratchCount(), 0);
    }
}

TEST(GeneralPolygon, JoinedShapesBurnOnceEach)
{
    GameScene* scene = GameScene::create();
    std::vector<GeneralPolygon*> ring;
    // The centres are 40 units apart and the radius is 10, which leaves 20 units between
    // neighbours, so the fire has to travel along the joints and not by touch.
    for (int i = 0; i < 4; ++i)
        ring.push_back(makeShape(scene, {{"shapeType", "circle"},
                                         {"x", std::to_string(50 + 40 * i)},
                                         {"y", "100"},
                                         {"radius", "10"},
                                         {"body_type", "dynamic"},
                                         {"density", "1"}}));
    GeneralPolygon* apart = makeShape(
        scene, {{"shapeType", "circle"}, {"x", "300"}, {"y", "300"}, {"radius", "10"}, {"body_type", "dynamic"}});
    for (int i = 0; i < 4; ++i) {
        b2DistanceJointDef joint;
        // For i = 3 the modulo leads back to shape 0 and closes the ring. Following the joints
        // therefore returns to shapes that already burn, and the spread has to stop there or it
        // would never end.
        joint.Initialize(ring[i]->body, ring[(i + 1) % 4]->body, ring[i]->body->GetPosition(),
                         ring[(i + 1) % 4]->body->GetPosition());
        scene->getWorld()->CreateJoint(&joint);
    }
    ring[2]->burnByFireball();
    for (GeneralPolygon* shape : ring)
        EXPECT_TRUE(shape->isBurning());
    EXPECT_FALSE(apart->isBurning());
    for (int i = 0; i < 10; ++i)
        scene->update(1.0f / 60.0f);
    // The four joined shapes have burnt away; the one left is the shape without a joint.
    EXPECT_EQ(scene->getList(GameScene::DYNAMIC_POLYGONS)->nonNullCount, 1);
}

TEST(GeneralPolygon, FlamesByShape)
{
    struct Case {
        const char* name;
        std::vector<std::pair<std::string, std::string>> keys;
        size_t flames;
    };
    // A rectangle of 100 by 50 units is 200 by 100 px, so 4 by 2 cells of 50 px make 8, and half
    // of them get a flame. The 10 by 10 one is a single cell and still gets its flame.
    const Case cases[] = {
        {"circle: centre and a ring of five", {{"shapeType", "circle"}, {"radius", "20"}}, 6},
        {"rectangle 200 by 100: half of the 4 by 2 cells", {{"shapeType", "rectangle"}, {"width", "100"}, {"height", "50"}},
         4},
        {"small rectangle: one cell", {{"shapeType", "rectangle"}, {"width", "10"}, {"height", "10"}}, 1},
        {"polygon: none", {{"shapeType", "polygon"}, {"polygon", "20,0,20,20"}}, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        GameScene* scene = GameScene::create();
        // The table is const, so the position is added to a copy. It puts the centre at (200, 200)
        // px, from which the bounds below are measured.
        auto keys = c.keys;
        keys.push_back({"x", "100"});
        keys.push_back({"y", "100"});
        GeneralPolygon* shape = makeShape(scene, keys);
        const std::vector<b2Vec2> flames = shape->flamePositions();
        EXPECT_EQ(flames.size(), c.flames);
        // every flame lies on the shape's own area (within a ring of 0.7 r or the box)
        for (const b2Vec2& p : flames) {
            // The limits are half the size of the larger rectangle, 100 by 50 px. The circle's
            // radius is 40 px, so its ring at 0.7 r lies 28 px out, within both.
            EXPECT_LE(std::fabs(p.x - 200.0f), 100.0f);
            EXPECT_LE(std::fabs(p.y - 200.0f), 50.0f);
        }
    }
}
