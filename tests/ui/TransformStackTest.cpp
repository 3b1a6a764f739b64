#include "nxkit/ui/TransformStack.h"

#include "UiTestSupport.h"

namespace {

using TransformStackTest = UiTest;

void expectColor(const RGBAColor& c, float r, float g, float b, float a)
{
    EXPECT_FLOAT_EQ(c.r, r);
    EXPECT_FLOAT_EQ(c.g, g);
    EXPECT_FLOAT_EQ(c.b, b);
    EXPECT_FLOAT_EQ(c.a, a);
}

TEST_F(TransformStackTest, ResetLeavesIdentityWhiteAndTheBaseMatrix)
{
    TransformStack& stack = TransformStack::instance;
    stack.pushColor(0.5f, 0.5f, 0.5f, 0.5f);
    stack.pushMultipliedMatrix(Matrix3::translation(5.0f, 5.0f));
    stack.reset();
    EXPECT_EQ(stack.matrices.size(), 1u);
    EXPECT_EQ(stack.colors.size(), 1u);
    EXPECT_TRUE(stack.topMatrix() == Matrix3::identity());
    EXPECT_TRUE(stack.currentTransform() == stack.baseMatrix);
    expectColor(stack.currentColor(), 1.0f, 1.0f, 1.0f, 1.0f);
}

TEST_F(TransformStackTest, ColoursMultiplyAndPopBack)
{
    TransformStack& stack = TransformStack::instance;
    stack.pushColor(0.5f, 1.0f, 1.0f, 0.5f);
    stack.pushColor(0.5f, 1.0f, 1.0f, 0.5f);
    expectColor(stack.currentColor(), 0.25f, 1.0f, 1.0f, 0.25f);
    stack.popColor();
    stack.popColor();
    expectColor(stack.currentColor(), 1.0f, 1.0f, 1.0f, 1.0f);
}

TEST_F(TransformStackTest, MatrixOperationsKeepOrChangeTheDepth)
{
    TransformStack& stack = TransformStack::instance;
    stack.translate(3.0f, 4.0f);
    const Matrix3 before = stack.topMatrix();
    stack.pushMultipliedMatrix(Matrix3::scaling(2.0f, 2.0f));
    EXPECT_EQ(stack.matrices.size(), 2u);
    // top × M: the scale applies first, then the translation below it
    const Vector p = stack.topMatrix().transformPoint(Vector{1.0f, 1.0f});
    EXPECT_FLOAT_EQ(p.x, 5.0f);
    EXPECT_FLOAT_EQ(p.y, 6.0f);
    stack.popMatrix();
    EXPECT_TRUE(stack.topMatrix() == before);

    stack.multiplyTopMatrix(Matrix3::scaling(2.0f, 2.0f));
    stack.translate(1.0f, 0.0f);
    EXPECT_EQ(stack.matrices.size(), 1u);
    const Vector q = stack.topMatrix().transformPoint(Vector{0.0f, 0.0f});
    EXPECT_FLOAT_EQ(q.x, 5.0f);
    EXPECT_FLOAT_EQ(q.y, 4.0f);
}

TEST_F(TransformStackTest, PoppingTheBottomEntriesIsIgnored)
{
    TransformStack& stack = TransformStack::instance;
    stack.popMatrix();
    stack.popColor();
    EXPECT_EQ(stack.matrices.size(), 1u);
    EXPECT_EQ(stack.colors.size(), 1u);
    expectColor(stack.currentColor(), 1.0f, 1.0f, 1.0f, 1.0f);
}

struct ClipCase {
    const char* name = nullptr;
    Vector design;
    Vector clip;
};

TEST_F(TransformStackTest, BaseMatrixMapsTheDesignAreaOntoClipSpace)
{
    const ClipCase cases[] = {
        {"top-left corner", {0.0f, 0.0f}, {-1.0f, 1.0f}},
        {"bottom-right corner", {640.0f, 960.0f}, {1.0f, -1.0f}},
        {"centre", {320.0f, 480.0f}, {0.0f, 0.0f}},
    };
    const Matrix3 current = TransformStack::instance.currentTransform();
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector p = current.transformPoint(c.design);
        EXPECT_NEAR(p.x, c.clip.x, 1e-6f);
        EXPECT_NEAR(p.y, c.clip.y, 1e-6f);
    }
}

TEST_F(TransformStackTest, BaseMatrixFollowsTheDesignAreaOffset)
{
    // Stretch mode with 10/20-pixel insets keeps the scale at 1 and puts the
    // design area 10 units right and 20 units down in a 660×1000 drawable.
    ScreenSizeMgr::setSafeAreaInsets(20.0f, 20.0f, 10.0f, 10.0f);
    ScreenSizeMgr::setDrawableSize(660, 1000);
    ScreenSizeMgr::setSafeAreaMode(ScreenSizeMgr::SAFE_AREA_STRETCH);
    TransformStack::instance.reset();
    const ClipCase cases[] = {
        {"drawable top-left", {-10.0f, -20.0f}, {-1.0f, 1.0f}},
        {"drawable bottom-right", {650.0f, 980.0f}, {1.0f, -1.0f}},
    };
    const Matrix3 current = TransformStack::instance.currentTransform();
    for (const ClipCase& c : cases) {
        SCOPED_TRACE(c.name);
        const Vector p = current.transformPoint(c.design);
        EXPECT_NEAR(p.x, c.clip.x, 1e-6f);
        EXPECT_NEAR(p.y, c.clip.y, 1e-6f);
    }
}

} // namespace
