/*
 * Checks a drawer that keeps one position quad, texture quad and colour per slot for a single
 * texture. Writing past the last slot grows the arrays, and drawing is observed through what the
 * texture logs.
 */
#include "nxkit/ui/ImageMultiDrawer.h"

#include "DrawLogTexture.h"
#include "UiTestSupport.h"

namespace {

using ImageMultiDrawerTest = UiTest;

TEST_F(ImageMultiDrawerTest, SlotsGrowAndTakeQuadsAtTheirOffsets)
{
    DrawLogTexture* texture = DrawLogTexture::make(4, 64, 64);
    texture->addQuad(0, Rect{0, 0, 10, 6}, Vector{3, 4});
    auto* drawer = new ImageMultiDrawerWithColors();
    drawer->initWithTexture(texture, 4);
    drawer->autorelease();
    drawer->colors[1] = RGBAColor{1, 0, 0, 1};

    // Quad 0 is 10 x 6 at offset {3, 4}, so its far corner is {100 + 3 + 10, 200 + 4 + 6} = {113,
    // 210}. Slot 10 lies past the first four, so the capacity becomes 10 + 1 = 11.
    const Vector corner = drawer->setQuadFromTexture(0, 10, 100, 200);
    EXPECT_FLOAT_EQ(corner.x, 113.0f);
    EXPECT_FLOAT_EQ(corner.y, 210.0f);
    EXPECT_EQ(drawer->capacity, 11);
    ASSERT_EQ(drawer->colors.size(), 11u);
    EXPECT_FLOAT_EQ(drawer->colors[1].g, 0.0f) << "kept";
    EXPECT_FLOAT_EQ(drawer->colors[10].g, 1.0f) << "new slots are white";
    EXPECT_FLOAT_EQ(drawer->positionQuads[10].corners[0].x, 103.0f);
    EXPECT_FLOAT_EQ(drawer->positionQuads[10].corners[3].y, 210.0f);
    EXPECT_FLOAT_EQ(drawer->texCoordQuads[10].corners[1].x, texture->quadTexCoordsTable[0].corners[1].x);

    // an unknown quad leaves the slots alone
    const Vector unchanged = drawer->setQuadFromTexture(5, 20, 1, 2);
    EXPECT_FLOAT_EQ(unchanged.x, 1.0f);
    EXPECT_EQ(drawer->capacity, 11);

    drawer->drawQuadRange(3, 0, true);
    ASSERT_EQ(texture->coordDraws.size(), 3u);
    drawer->resize(11);
    EXPECT_EQ(drawer->capacity, 11);
    drawer->resize(2);
    EXPECT_EQ(drawer->colors.size(), 2u);
    texture->release();
}

} // namespace
