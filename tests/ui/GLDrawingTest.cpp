/*
 * Checks the curve and ellipse helpers as plain arithmetic, and the quad batch by reading back the
 * vertex arrays it collects. The batch and the transform stack are shared objects, so the batch
 * test sets up the stack first and closes its batch at the end. Quads take matrix and colour from
 * the stack as they are added, which is why the stack can be popped before the arrays are read.
 */
#include "nxkit/ui/GLDrawing.h"

#include "nxkit/ui/DrawBatch.h"
#include "nxkit/ui/TransformStack.h"

#include <gtest/gtest.h>

#include <vector>

TEST(GLDrawing, BezierPointIsDeCasteljau)
{
    const Vector three[] = {{0, 0}, {1, 2}, {2, 0}};
    const Vector two[] = {{0, 0}, {4, 8}};
    struct Case {
        const char* name = nullptr;
        const Vector* points = nullptr;
        int32_t count = 0;
        float t = 0.0f;
        Vector expected;
    };
    // At 0.5 the quadratic first blends to {0.5, 1} and {1.5, 1}, whose middle is {1, 1}. The line
    // at 0.25 gives {4 * 0.25, 8 * 0.25} = {1, 2}. A single control point yields {0, 0}, not the
    // point {1, 2} itself.
    const Case kCases[] = {
        {"quadratic at the middle", three, 3, 0.5f, {1, 1}},
        {"quadratic at the start", three, 3, 0.0f, {0, 0}},
        {"quadratic at the end", three, 3, 1.0f, {2, 0}},
        {"line at a quarter", two, 2, 0.25f, {1, 2}},
        {"one point gives the origin", three + 1, 1, 0.5f, {0, 0}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        const Vector p = bezierPoint(c.points, c.count, c.t);
        EXPECT_FLOAT_EQ(p.x, c.expected.x);
        EXPECT_FLOAT_EQ(p.y, c.expected.y);
    }
}

TEST(GLDrawing, CirclePointsStartAtAngleZero)
{
    float points[8]{};
    ellipsePoints(4, 0.0f, 0.0f, 1.0f, 1.0f, points);
    const float kExpected[8] = {1, 0, 0, 1, -1, 0, 0, -1};
    for (int i = 0; i < 8; ++i)
        EXPECT_NEAR(points[i], kExpected[i], 1e-6f) << i;
    // Two points lie half a turn apart: x is 10 + 3 = 13, then 10 - 3 = 7.
    ellipsePoints(2, 10.0f, 20.0f, 3.0f, 5.0f, points);
    EXPECT_FLOAT_EQ(points[0], 13.0f);
    EXPECT_FLOAT_EQ(points[1], 20.0f);
    EXPECT_NEAR(points[2], 7.0f, 1e-5f);
}

TEST(DrawBatch, AppendsQuadsOfOneTextureTransformedByTheTopMatrix)
{
    TransformStack& stack = TransformStack::instance;
    // the stack is shared by every test in the binary: start from the identity, whatever ran before
    stack.reset();
    stack.pushMatrix();
    stack.translate(10.0f, 20.0f);
    stack.pushColor(1.0f, 0.5f, 1.0f, 0.25f);
    Quad2D positions;
    positions.corners[0] = {0, 0};
    positions.corners[1] = {4, 0};
    positions.corners[2] = {0, 2};
    positions.corners[3] = {4, 2};
    Quad2D coords = positions;

    beginDrawBatch();
    // one texture: both stay collected for a single draw
    drawTexturedQuad(coords, positions, 4, true);
    drawTexturedQuad(coords, positions, 4, false);
    stack.popColor();
    stack.popMatrix();

    const DrawBatch& batch = DrawBatch::instance();
    EXPECT_TRUE(batch.batchMode);
    EXPECT_EQ(batch.batchTexture, 4u);
    // Two quads of six vertices with two floats each make 2 * 6 * 2 = 24.
    ASSERT_EQ(batch.positions.size(), 24u);
    // triangle order: top-right, top-left, bottom-right, top-left, bottom-left, bottom-right
    const float kFirst[12] = {14, 20, 10, 20, 14, 22, 10, 20, 10, 22, 14, 22};
    for (int i = 0; i < 12; ++i)
        EXPECT_FLOAT_EQ(batch.positions[i], kFirst[i]) << i;
    EXPECT_FLOAT_EQ(batch.texCoords[0], 4.0f); // untransformed
    // Each of the 12 vertices carries four colour floats, so 12 * 4 = 48.
    ASSERT_EQ(batch.colors.size(), 48u);
    EXPECT_FLOAT_EQ(batch.colors[1], 0.5f);
    EXPECT_FLOAT_EQ(batch.colors[3], 0.25f);

    // a batch begun inside joins this one: its flush neither empties nor closes it
    beginDrawBatch();
    flushDrawBatch();
    EXPECT_TRUE(batch.batchMode);
    EXPECT_EQ(batch.positions.size(), 24u);

    DrawBatch::instance().positions.clear(); // nothing left to draw without a context
    // This flush pairs with the outer beginDrawBatch(), so it is the one that ends batch mode and
    // clears the arrays.
    flushDrawBatch();
    EXPECT_FALSE(batch.batchMode);
    EXPECT_EQ(batch.batchTexture, 0x10000u);
    EXPECT_TRUE(batch.texCoords.empty());
}
