/*
 * Checks what an element works out for drawing: its position from anchors and parents, the matrix
 * and colour it pushes on the shared TransformStack, the blend calls around its content, and its
 * bounding rectangle. Most tests walk a table and build a fresh element for each row. preDraw
 * pushes and postDraw pops, so the tests check that the stacks are back at one entry afterwards.
 * Where quads or blend calls matter, a RecordingGLState is set up before draw and its log is
 * compared.
 */
#include "nxkit/ui/BaseElement.h"

#include "RecordingGLState.h"
#include "UiTestSupport.h"
#include "nxkit/ui/RectangleElement.h"

#include <string>
#include <vector>

namespace {

using BaseElementDrawTest = UiTest;

// The expected place is the parent's anchor point plus the position minus the child's own anchor
// point. For centre on centre that is 320 + 0 - 50 = 270 across and 480 + 0 - 25 = 455 down.
struct DrawPositionCase {
    const char* name = nullptr;
    // With -1 the position is absolute and the parent's place and size play no part.
    int8_t parentAnchor = 0;
    int8_t anchor = 0;
    Vector position;
    Vector size;
    // Counts only with CUSTOM in parentAnchor, as an offset into the parent: 5 + 1 = 6 and 6 + 2 =
    // 8 in the table, with RIGHT and BOTTOM ignored.
    Vector parentAnchorPoint;
    // Counts only with CUSTOM in anchor, as the point of the child that lands on the position: 100
    // - 10 = 90 and 100 - 20 = 80.
    Vector anchorPoint;
    Vector expected;
};

// Parent: 640×960 drawn at (0, 0). The child's previous draw position is (77, 88).
const DrawPositionCase kDrawPositionCases[] = {
    {"absolute, own anchor centre", -1, BaseElement::CENTER, {10, 20}, {100, 50}, {}, {}, {-40, -5}},
    {"parent centre, own centre", BaseElement::CENTER, BaseElement::CENTER, {0, 0}, {100, 50}, {}, {}, {270, 455}},
    {"parent right alone keeps the old drawY", BaseElement::RIGHT, 9, {-10, 5}, {10, 10}, {}, {}, {630, 88}},
    {"parent custom ignores the other flags", BaseElement::CUSTOM | BaseElement::RIGHT | BaseElement::BOTTOM, 9,
     {1, 2}, {10, 10}, {5, 6}, {}, {6, 8}},
    {"own custom anchor", -1, BaseElement::CUSTOM | BaseElement::CENTER, {100, 100}, {10, 10}, {}, {10, 20}, {90, 80}},
    {"bottom-right on bottom-right", BaseElement::RIGHT | BaseElement::BOTTOM, BaseElement::RIGHT | BaseElement::BOTTOM,
     {0, 0}, {50, 30}, {}, {}, {590, 930}},
    {"left wins within an axis", BaseElement::LEFT | BaseElement::RIGHT | BaseElement::TOP, BaseElement::LEFT | BaseElement::RIGHT | BaseElement::TOP,
     {3, 4}, {50, 30}, {}, {}, {3, 4}},
};

TEST_F(BaseElementDrawTest, AnchorsAndParentAnchorsGiveTheDrawPosition)
{
    for (const DrawPositionCase& c : kDrawPositionCases) {
        SCOPED_TRACE(c.name);
        BaseElement* parent = BaseElement::create();
        parent->setSize(640.0f, 960.0f);
        BaseElement* child = BaseElement::create();
        parent->addChild(child);
        child->setAnchors(c.anchor, c.parentAnchor);
        child->setPosition(c.position.x, c.position.y);
        child->setSize(c.size.x, c.size.y);
        child->parentAnchorX = c.parentAnchorPoint.x;
        child->parentAnchorY = c.parentAnchorPoint.y;
        child->anchorX = c.anchorPoint.x;
        child->anchorY = c.anchorPoint.y;
        // Values that show when an axis is left alone. A parent anchor of RIGHT gives x as 640 -
        // 10 = 630 but has no vertical flag, so y keeps this 88.
        child->drawX = 77.0f;
        child->drawY = 88.0f;
        child->calculateDrawPosition(false);
        EXPECT_FLOAT_EQ(child->drawX, c.expected.x);
        EXPECT_FLOAT_EQ(child->drawY, c.expected.y);
    }
}

TEST_F(BaseElementDrawTest, UpdatingParentsFirst)
{
    BaseElement* grandparent = BaseElement::create();
    BaseElement* parent = BaseElement::create();
    BaseElement* child = BaseElement::create();
    grandparent->addChild(parent);
    parent->addChild(child);
    grandparent->setPosition(100.0f, 200.0f);
    // 9 is left and top on both sides, so the draw position is simply the parent's plus the
    // element's own.
    parent->setAnchors(9, 9);
    parent->setPosition(10.0f, 20.0f);
    child->setAnchors(9, 9);
    child->setPosition(1.0f, 2.0f);

    // With false the parent's draw position is used as it stands. It has not been worked out yet,
    // so only the child's own 1 counts.
    child->calculateDrawPosition(false);
    EXPECT_FLOAT_EQ(child->drawX, 1.0f);
    // With true the ancestors are brought up to date first: 100 + 10 + 1 = 111 and 200 + 20 + 2 =
    // 222.
    child->calculateDrawPosition(true);
    EXPECT_FLOAT_EQ(child->drawX, 111.0f);
    EXPECT_FLOAT_EQ(child->drawY, 222.0f);

    grandparent->setPosition(0.0f, 0.0f);
    // The grandparent's own draw position has to be renewed before the recursive call, because the
    // positions below are built on it: 0 + 10 + 1 = 11.
    grandparent->calculateDrawPosition(false);
    grandparent->updateDrawPositionsRecursive(true);
    EXPECT_FLOAT_EQ(child->drawX, 11.0f);
    EXPECT_FLOAT_EQ(child->drawY, 22.0f);
}

struct MatrixCase {
    const char* name = nullptr;
    float rotation = 0.0f;
    Vector scale;
    // Applied inside the scale, so it is scaled as well: 10 at scale 2 moves the points by 20, and
    // -50 becomes -30.
    Vector translate;
    // A skew turns one axis and keeps its length. For x 45, the point (0, 0) lies 50 above the
    // centre and lands at x 50 - 50 + 50 * sin 45 = 35.36 and y 50 - 50 * cos 45 = 14.64.
    Vector skew;
    // Whether preDraw adds a matrix. With no rotation, scale, translation or skew it adds none,
    // and the stack keeps its single base entry.
    bool pushes = false;
    Vector origin;
    Vector corner;
};

// A 100×100 element drawn at (0, 0): where its points (0, 0) and (100, 100) land.
const MatrixCase kMatrixCases[] = {
    {"identity pushes nothing", 0, {1, 1}, {0, 0}, {0, 0}, false, {0, 0}, {100, 100}},
    {"rotation 90 about the centre", 90, {1, 1}, {0, 0}, {0, 0}, true, {100, 0}, {0, 100}},
    {"scale 2 about the centre", 0, {2, 2}, {0, 0}, {0, 0}, true, {-50, -50}, {150, 150}},
    {"translation inside the scale", 0, {2, 2}, {10, 0}, {0, 0}, true, {-30, -50}, {170, 150}},
    {"translation alone", 0, {1, 1}, {10, 5}, {0, 0}, true, {10, 5}, {110, 105}},
    {"skew x 45", 0, {1, 1}, {0, 0}, {45, 0}, true, {35.355339f, 14.644661f}, {64.644661f, 85.355339f}},
};

TEST_F(BaseElementDrawTest, PreDrawPushesTheElementTransform)
{
    TransformStack& stack = TransformStack::instance;
    for (const MatrixCase& c : kMatrixCases) {
        SCOPED_TRACE(c.name);
        BaseElement* e = BaseElement::create();
        e->setSize(100.0f, 100.0f);
        e->setRotation(c.rotation);
        e->setScale(c.scale.x, c.scale.y);
        e->setTranslate(c.translate.x, c.translate.y);
        e->skewX = c.skew.x;
        e->skewY = c.skew.y;
        e->preDraw();
        EXPECT_EQ(stack.matrices.size(), c.pushes ? 2u : 1u);
        // Compared before postDraw, which takes the pushed matrix off again.
        EXPECT_TRUE(e->cachedTransform == stack.topMatrix());
        const Vector origin = e->cachedTransform.transformPoint(Vector{0.0f, 0.0f});
        const Vector corner = e->cachedTransform.transformPoint(Vector{100.0f, 100.0f});
        EXPECT_NEAR(origin.x, c.origin.x, 1e-4f);
        EXPECT_NEAR(origin.y, c.origin.y, 1e-4f);
        EXPECT_NEAR(corner.x, c.corner.x, 1e-4f);
        EXPECT_NEAR(corner.y, c.corner.y, 1e-4f);
        // Must take off just what preDraw pushed, which is no matrix at all in the identity case.
        // The stack is shared, so a leftover entry would shift the rows that follow.
        e->postDraw();
        EXPECT_EQ(stack.matrices.size(), 1u);
        EXPECT_EQ(stack.colors.size(), 1u);
    }
}

struct ColorCase {
    const char* name = nullptr;
    bool premultiply = false;
    // The element's own share, before it is multiplied by the colour below it on the stack.
    RGBAColor pushed;
};

TEST_F(BaseElementDrawTest, PreDrawPushesTheColourPremultipliedByDefault)
{
    const ColorCase cases[] = {
        {"premultiplied", true, {0.5f, 0.25f, 0.0f, 0.5f}},
        {"straight", false, {1.0f, 0.5f, 0.0f, 0.5f}},
    };
    TransformStack& stack = TransformStack::instance;
    for (const ColorCase& c : cases) {
        SCOPED_TRACE(c.name);
        BaseElement* e = BaseElement::create();
        e->color = RGBAColor{1.0f, 0.5f, 0.0f, 0.5f};
        e->premultiplyColor = c.premultiply;
        // Colours multiply down the stack, so alpha ends at 0.5 * 0.5 = 0.25. Premultiplying uses
        // the element's own alpha alone: red becomes 1 * 0.5 = 0.5 and is not halved again by the
        // alpha below.
        stack.pushColor(1.0f, 1.0f, 1.0f, 0.5f);
        e->preDraw();
        const RGBAColor top = stack.currentColor();
        EXPECT_FLOAT_EQ(top.r, c.pushed.r);
        EXPECT_FLOAT_EQ(top.g, c.pushed.g);
        EXPECT_FLOAT_EQ(top.b, c.pushed.b);
        EXPECT_FLOAT_EQ(top.a, c.pushed.a * 0.5f);
        e->postDraw();
        // Removes the colour the test pushed itself; postDraw has only removed the element's.
        stack.popColor();
        EXPECT_EQ(stack.colors.size(), 1u);
    }
}

TEST_F(BaseElementDrawTest, ChildrenInheritOrSkipTransformAndColour)
{
    RecordingGLState gl;
    struct PassCase {
        const char* name = nullptr;
        bool passTransformations;
        bool passColor;
    };
    const PassCase cases[] = {{"both passed", true, true}, {"neither passed", false, false}};
    for (const PassCase& c : cases) {
        SCOPED_TRACE(c.name);
        // One recorder serves both cases, so the quad of the first has to go before the second is
        // counted.
        gl.quads.clear();
        BaseElement* parent = BaseElement::create();
        parent->setSize(100.0f, 100.0f);
        parent->setRotation(90.0f);
        parent->color = RGBAColor{1.0f, 1.0f, 1.0f, 0.5f};
        parent->passTransformationsToChildren = c.passTransformations;
        parent->passColorToChildren = c.passColor;
        RectangleElement* child = RectangleElement::create();
        child->setAnchors(9, 9);
        child->setPosition(10.0f, 0.0f);
        child->setSize(5.0f, 5.0f);
        parent->addChild(child);
        BaseElement* hidden = RectangleElement::create();
        // The hidden child would record a second quad if it were drawn, which the count of 1 rules
        // out.
        hidden->visible = false;
        parent->addChild(hidden);

        parent->draw();
        ASSERT_EQ(gl.quads.size(), 1u);
        const RecordingGLState::QuadDraw& quad = gl.quads[0];
        // anchored to the parent's draw position either way
        EXPECT_FLOAT_EQ(quad.quad.corners[0].x, 10.0f);
        // Corners are recorded untransformed, with the matrix on top of the stack kept beside
        // them. Turned by 90 degrees about the parent's centre (50, 50), the corner (10, 0) lands
        // at (100, 10).
        const Vector lands = quad.top.transformPoint(quad.quad.corners[0]);
        EXPECT_NEAR(lands.x, c.passTransformations ? 100.0f : 10.0f, 1e-4f);
        EXPECT_NEAR(lands.y, c.passTransformations ? 10.0f : 0.0f, 1e-4f);
        EXPECT_FLOAT_EQ(quad.color.a, c.passColor ? 0.5f : 1.0f);
        // Red is halved as well, because the parent's white is premultiplied by its alpha of 0.5
        // before it is passed on.
        EXPECT_FLOAT_EQ(quad.color.r, c.passColor ? 0.5f : 1.0f);
        EXPECT_EQ(TransformStack::instance.matrices.size(), 1u);
        EXPECT_EQ(TransformStack::instance.colors.size(), 1u);
    }
}

struct BlendCase {
    const char* name = nullptr;
    int8_t mode;
    // The factors in force before drawing, which decide what is restored. SRC_ALPHA with
    // ONE_MINUS_SRC_ALPHA is put back as "func 0" and ONE with ONE_MINUS_SRC_ALPHA as "func 1".
    // ONE with ZERO matches no known mode, so nothing is put back.
    uint32_t startSource;
    uint32_t startDestination;
    // The calls in order, so entries before "quad" set the mode and entries after it restore the
    // old one.
    std::vector<std::string> calls;
    bool enabledAfter;
};

TEST_F(BaseElementDrawTest, BlendingIsSetAroundTheElementAndRestored)
{
    const BlendCase cases[] = {
        {"unchanged", 7, BlendFactor::SRC_ALPHA, BlendFactor::ONE_MINUS_SRC_ALPHA, {"quad"}, true},
        {"additive over normal", 2, BlendFactor::SRC_ALPHA, BlendFactor::ONE_MINUS_SRC_ALPHA,
         {"func 2", "quad", "func 0"}, true},
        {"multiply over premultiplied", 5, BlendFactor::ONE, BlendFactor::ONE_MINUS_SRC_ALPHA,
         {"func 5", "quad", "func 1"}, true},
        {"disabled over normal", 6, BlendFactor::SRC_ALPHA, BlendFactor::ONE_MINUS_SRC_ALPHA,
         {"disable", "quad", "enable", "func 0"}, true},
        {"additive over an unknown pair is not restored", 2, BlendFactor::ONE, BlendFactor::ZERO,
         {"func 2", "quad"}, true},
        {"a mode outside the table changes nothing", 9, BlendFactor::ONE, BlendFactor::ZERO, {"quad"}, true},
    };
    for (const BlendCase& c : cases) {
        SCOPED_TRACE(c.name);
        // A new recorder for each case, so that its calls hold nothing from the row before.
        RecordingGLState gl;
        gl.source = c.startSource;
        gl.destination = c.startDestination;
        // The row with mode 6 starts with blending already off. Ending with it on shows that the
        // enable call after the quad is made whatever the state was before.
        gl.blendEnabled = c.mode != 6;
        BaseElement* parent = BaseElement::create();
        parent->blendingMode = c.mode;
        // The parent records no quad of its own. The logged one is the child's, which shows that
        // the mode of an element covers its children too.
        parent->addChild(RectangleElement::create());
        parent->draw();
        EXPECT_EQ(gl.calls, c.calls);
        EXPECT_EQ(gl.blendEnabled, c.enabledAfter);
    }
}

TEST_F(BaseElementDrawTest, RectangleDrawsItsQuadInItsColour)
{
    RecordingGLState gl;
    RectangleElement* rect = RectangleElement::create();
    rect->setPosition(10.0f, 20.0f);
    rect->setSize(30.0f, 40.0f);
    rect->rectColor = RGBAColor{0.0f, 0.0f, 0.0f, 0.5f};
    rect->filled = 0;
    rect->draw();
    ASSERT_EQ(gl.quads.size(), 1u);
    const RecordingGLState::QuadDraw& quad = gl.quads[0];
    EXPECT_FALSE(quad.filled);
    // Corner 1 is on the right edge at 10 + 30 = 40, and corner 2 is on the bottom edge at 20 + 40
    // = 60.
    EXPECT_FLOAT_EQ(quad.quad.corners[1].x, 40.0f);
    EXPECT_FLOAT_EQ(quad.quad.corners[2].y, 60.0f);
    EXPECT_FLOAT_EQ(quad.color.r, 0.0f);
    EXPECT_FLOAT_EQ(quad.color.a, 0.5f);

    // The copy has to carry over the rectangle's own fields as well as those of the base element,
    // such as the width.
    RectangleElement* copy = static_cast<RectangleElement*>(rect->copy(false, false, false));
    EXPECT_STREQ(copy->className(), "RectangleElement");
    EXPECT_EQ(copy->filled, 0);
    EXPECT_FLOAT_EQ(copy->rectColor.a, 0.5f);
    EXPECT_FLOAT_EQ(copy->width, 30.0f);
}

// The expected rectangle is upright and encloses the turned element. A square of 100 turned by 45
// degrees about its centre (60, 70) reaches half its diagonal, 70.71, to each side, so it is
// 141.42 wide. A quarter turn maps the square onto itself.
struct BoundsCase {
    const char* name = nullptr;
    float rotation = 0.0f;
    Rect expected;
};

TEST_F(BaseElementDrawTest, BoundingRectHoldsTheRotation)
{
    const BoundsCase cases[] = {
        {"no rotation", 0.0f, {10, 20, 100, 100}},
        {"quarter turn", 90.0f, {10, 20, 100, 100}},
        {"eighth turn", 45.0f, {60.0f - 70.7107f, 70.0f - 70.7107f, 141.4214f, 141.4214f}},
    };
    for (const BoundsCase& c : cases) {
        SCOPED_TRACE(c.name);
        BaseElement* e = BaseElement::create();
        e->setPosition(10.0f, 20.0f);
        e->setSize(100.0f, 100.0f);
        e->setRotation(c.rotation);
        // Nothing is drawn in this test, so the draw position is worked out by hand before the
        // rectangle is asked for.
        e->calculateDrawPosition(false);
        const Rect r = e->getBoundingRect();
        // the table's resolution is about 0.35 degrees
        EXPECT_NEAR(r.x, c.expected.x, 0.5f);
        // An angle off by 0.35 degrees moves a corner at distance 70.71 by about 0.43, which stays
        // within the 0.5 allowed.
        EXPECT_NEAR(r.y, c.expected.y, 0.5f);
        EXPECT_NEAR(r.width, c.expected.width, 0.5f);
        EXPECT_NEAR(r.height, c.expected.height, 0.5f);
    }
}

} // namespace
