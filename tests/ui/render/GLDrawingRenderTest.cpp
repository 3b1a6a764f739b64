/*
 * Draws shapes with the free drawing functions and reads back pixels on both sides of their edges.
 * Blending is off throughout, so a pixel holds exactly the colour and alpha that were written. The
 * tests cover which shapes take the current colour of the transform stack, how a rectangle in
 * design units becomes a scissor box, and how extension names are matched. A test that pushes a
 * colour pops it before reading.
 */
#include "nxkit/ui/GLDrawing.h"

#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZString.h"
#include "tests/ui/render/RenderTest.h"

#include <string>

namespace {

class GLDrawingRenderTest : public RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        glDisable(GL_BLEND);
    }
};

const RGBAColor kGLDrawingRenderRed{1, 0, 0, 1};
const Pixel kRedPixel{255, 0, 0, 255};
const Pixel kClear{0, 0, 0, 0};

} // namespace

TEST_F(GLDrawingRenderTest, SolidShapesIgnoreTheCurrentColourAndRectsTakeIt)
{
    TransformStack::instance.pushColor(1, 1, 1, 0.5f);
    // The current alpha of 0.5 applies here: 1 × 0.5 × 255 = 127.5, read back as 128. The outline
    // below keeps its alpha of 255.
    drawFilledRect(2, 2, 6, 6, kGLDrawingRenderRed);
    // Half coordinates run through pixel centres, so the top edge at 20.5 fills row 20 and no part
    // of row 19.
    drawRectOutline(20.5f, 20.5f, 10, 10, kGLDrawingRenderRed);
    TransformStack::instance.popColor();
    EXPECT_PIXEL(readPixel(4, 4), (Pixel{255, 0, 0, 128}), 0);
    EXPECT_PIXEL(readPixel(8, 4), kClear, 0);
    EXPECT_PIXEL(readPixel(25, 20), kRedPixel, 0);
    EXPECT_PIXEL(readPixel(25, 25), kClear, 0);
}

TEST_F(GLDrawingRenderTest, LinesCirclesAndPolygonsLandWhereAsked)
{
    drawLine(0, 40.5f, 64, 40.5f, kGLDrawingRenderRed);
    // The disc is centred on (16, 16) with radius 6, so (16, 24), 8 pixels down, stays clear.
    drawFilledCircle(32, 16, 16, 6, RGBAColor{0, 1, 0, 1});
    drawCircleOutline(64, 48, 16, 8, RGBAColor{0, 0, 1, 1});
    const float triangle[6] = {40, 50, 60, 50, 40, 62};
    // The last colour is the one that fills: (44, 53) lies inside the triangle and reads magenta,
    // not white.
    drawSolidPolygonWithOutline(triangle, 3, RGBAColor{1, 1, 1, 1}, RGBAColor{1, 0, 1, 1});
    EXPECT_PIXEL(readPixel(10, 40), kRedPixel, 0);
    EXPECT_PIXEL(readPixel(10, 39), kClear, 0);
    EXPECT_PIXEL(readPixel(16, 16), (Pixel{0, 255, 0, 255}), 0);
    EXPECT_PIXEL(readPixel(16, 24), kClear, 0);
    EXPECT_PIXEL(readPixel(48, 16), kClear, 0); // an outline only
    EXPECT_PIXEL(readPixel(44, 53), (Pixel{255, 0, 255, 255}), 0);
}

TEST_F(GLDrawingRenderTest, PerVertexColoursAreNotTinted)
{
    const float points[8] = {0, 0, 10, 0, 10, 10, 0, 10};
    const float colors[16] = {0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1, 0, 0, 1, 1};
    // If the tint applied, the alpha read below would be 64 instead of 255.
    TransformStack::instance.pushColor(1, 1, 1, 0.25f);
    drawColoredVertices(points, colors, 4, GL_TRIANGLE_FAN);
    TransformStack::instance.popColor();
    EXPECT_PIXEL(readPixel(5, 5), (Pixel{0, 0, 255, 255}), 0);
}

TEST_F(GLDrawingRenderTest, ScissorClipsInDesignUnits)
{
    setScissorRect(8, 4, 16, 12);
    GLint box[4] = {};
    glGetIntegerv(GL_SCISSOR_BOX, box);
    EXPECT_EQ(box[0], 8);
    EXPECT_EQ(box[1], kRenderSize - 16); // counted from the bottom
    EXPECT_EQ(box[2], 16);
    EXPECT_EQ(box[3], 12);
    // Setting the box clips nothing by itself; GL uses it only while the scissor test is on.
    glEnable(GL_SCISSOR_TEST);
    drawFilledRect(0, 0, 64, 64, kGLDrawingRenderRed);
    glDisable(GL_SCISSOR_TEST);
    // The box covers columns 8 to 23 and rows 4 to 15. Two probes take its first and last pixel,
    // the other four the nearest pixel beyond each side.
    EXPECT_PIXEL(readPixel(8, 4), kRedPixel, 0);
    EXPECT_PIXEL(readPixel(23, 15), kRedPixel, 0);
    EXPECT_PIXEL(readPixel(7, 4), kClear, 0);
    EXPECT_PIXEL(readPixel(8, 3), kClear, 0);
    EXPECT_PIXEL(readPixel(24, 15), kClear, 0);
    EXPECT_PIXEL(readPixel(23, 16), kClear, 0);
}

TEST_F(GLDrawingRenderTest, ScissorBoxFollowsTheLayout)
{
    struct Case {
        const char* name = nullptr;
        float designWidth = 0.0f, designHeight = 0.0f;
        int32_t drawableWidth = 0, drawableHeight = 0;
        ScissorBox expected;
    };
    // Both cases scale by 2. The rectangle ends at (20 + 50) × 2 = 140 pixels from the top, so y
    // from the bottom is 1920 - 140 = 1780. With the margin, x becomes 80 + 10 × 2 = 100.
    const Case kCases[] = {
        {"twice the design size", 640, 960, 1280, 1920, {20, 1780, 200, 100}},
        // a wider screen centres the design area: 80 pixels on each side
        {"margins on the sides", 640, 960, 1440, 1920, {100, 1780, 200, 100}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        ScreenSizeMgr::setScreenSize(c.designWidth, c.designHeight);
        ScreenSizeMgr::setDrawableSize(c.drawableWidth, c.drawableHeight);
        const ScissorBox box = scissorBoxForRect(10, 20, 100, 50);
        EXPECT_EQ(box.x, c.expected.x);
        EXPECT_EQ(box.y, c.expected.y);
        EXPECT_EQ(box.width, c.expected.width);
        EXPECT_EQ(box.height, c.expected.height);
    }
    // The loop leaves the last case's sizes in ScreenSizeMgr, which is shared, so the test
    // viewport is set up again.
    setRenderViewport();
}

TEST_F(GLDrawingRenderTest, ExtensionsMatchWholeNames)
{
    const std::string list = reinterpret_cast<const char*>(glGetString(GL_EXTENSIONS));
    // GL lists extensions with spaces between them. The first name without its last letter still
    // occurs in the list as text, so a plain substring search would wrongly accept it.
    const std::string first = list.substr(0, list.find(' '));
    ASSERT_FALSE(first.empty());
    EXPECT_TRUE(isGLExtensionSupported(first.c_str()));
    EXPECT_FALSE(isGLExtensionSupported(first.substr(0, first.size() - 1).c_str()));
    EXPECT_FALSE(isGLExtensionSupported(""));
    EXPECT_TRUE(isGLExtensionSupported(ZString::createWithUtf8(first.c_str())));
    // The cast picks the string-object overload; a bare nullptr would fit both.
    EXPECT_FALSE(isGLExtensionSupported(static_cast<const ZString*>(nullptr)));
    ZAutoreleasePool::drain();
}
