/*
 * Checks the draw calls made by the tiled image and by the horizontal and vertical three-part
 * strips. A texture that logs its draws stands in for the atlas, so each test sets a size, draws,
 * and compares the log with rectangles worked out by hand. A strip draws its first cap, then the
 * repeated middle, then its last cap, and cuts the pieces that do not fit. The log keeps growing
 * until it is cleared, so tests that draw more than once clear it before each draw.
 */
#include "nxkit/ui/HorizontallyTiledImage.h"
#include "nxkit/ui/TiledImage.h"
#include "nxkit/ui/VerticallyTiledImage.h"

#include "DrawLogTexture.h"
#include "UiTestSupport.h"

#include <memory>
#include <vector>

namespace {

constexpr int64_t kStrip = 3;

using Draw = DrawLogTexture::Draw;

// The length is the strip's width in the horizontal test and its height in the vertical one. An
// expected draw lists the quad, a flag that is not compared, the source offset, the size drawn and
// the position on screen.
struct DrawCase {
    const char* name;
    float length;
    std::vector<Draw> expected;
};

void expectDraws(const std::vector<Draw>& actual, const std::vector<Draw>& expected)
{
    // The sizes must match before the loop indexes both lists. A failed ASSERT returns from this
    // helper only, so the calling test goes on with its next case.
    ASSERT_EQ(actual.size(), expected.size());
    for (size_t i = 0; i < actual.size(); ++i) {
        SCOPED_TRACE(testing::Message() << "draw " << i);
        EXPECT_EQ(actual[i].n, expected[i].n);
        EXPECT_FLOAT_EQ(actual[i].sourceX, expected[i].sourceX);
        EXPECT_FLOAT_EQ(actual[i].sourceY, expected[i].sourceY);
        EXPECT_FLOAT_EQ(actual[i].w, expected[i].w);
        EXPECT_FLOAT_EQ(actual[i].h, expected[i].h);
        EXPECT_FLOAT_EQ(actual[i].x, expected[i].x);
        EXPECT_FLOAT_EQ(actual[i].y, expected[i].y);
    }
}

/// Quads 0, 1, 2: caps of 20 × 40 and a middle of 8 × 30, and their
/// transposes 3, 4, 5 for the upright strip; quad 6 is a 32 × 32 tile.
class TiledImageTest : public UiTest {
protected:
    void SetUp() override
    {
        UiTest::SetUp();
        atlas = DrawLogTexture::make(kStrip, 128, 128);
        atlas->addQuad(0, Rect{0, 0, 20, 40}, Vector{});
        atlas->addQuad(1, Rect{20, 0, 8, 30}, Vector{});
        atlas->addQuad(2, Rect{30, 0, 20, 40}, Vector{});
        atlas->addQuad(3, Rect{0, 40, 40, 20}, Vector{});
        atlas->addQuad(4, Rect{0, 60, 30, 8}, Vector{});
        atlas->addQuad(5, Rect{0, 70, 40, 20}, Vector{});
        atlas->addQuad(6, Rect{64, 64, 32, 32}, Vector{});
        // Maps the id to the atlas, so that the ResourceId values passed to createWithQuad lead to
        // the logging texture.
        resources = std::make_unique<InstalledResources>(std::map<int64_t, Texture2D*>{{kStrip, atlas}});
    }
    void TearDown() override
    {
        // The atlas goes last: the installed resources hold a plain pointer to it until they are
        // reset, and elements are given up before both.
        UiTest::TearDown();
        resources.reset();
        atlas->release();
    }

    DrawLogTexture* atlas = nullptr;
    std::unique_ptr<InstalledResources> resources;
};

// Tiles of 32 over 80 × 40 give columns of 32, 32 and 16 and rows of 32 and 8, so six draws, row
// after row. Index 2 ends the first row and index 5 ends the second.
TEST_F(TiledImageTest, TiledImageFillsItsRectangleWithTheQuad)
{
    TiledImage* image = TiledImage::createWithQuad(ResourceId(kStrip, 6), false);
    EXPECT_FLOAT_EQ(image->width, 32.0f);
    image->setSize(80, 40);
    image->draw();
    ASSERT_EQ(atlas->draws.size(), 6u);
    EXPECT_FLOAT_EQ(atlas->draws[2].w, 16.0f) << "last column";
    EXPECT_FLOAT_EQ(atlas->draws[2].x, 64.0f);
    EXPECT_FLOAT_EQ(atlas->draws[5].h, 8.0f) << "last row";
    EXPECT_FLOAT_EQ(atlas->draws[5].y, 32.0f);
}

// The middle is 30 high in a strip of 40, so it is centred with an offset of (40 - 30) / 2 = 5.
TEST_F(TiledImageTest, HorizontalStripDrawsCapsAndRepeatsTheMiddle)
{
    HorizontallyTiledImage* strip = HorizontallyTiledImage::createWithQuad(ResourceId(kStrip, 0), ResourceId(kStrip, 1),
                                                                           ResourceId(kStrip, 2), false);
    EXPECT_FLOAT_EQ(strip->height, 40.0f);
    EXPECT_FLOAT_EQ(strip->middleOffset, 5.0f);
    // At width 100 the caps leave 60 for the middle: seven tiles of 8 fill 56 and the eighth is
    // cut to 4 at x = 76. At 40 nothing is left for the middle. At 30 each cap gets 15, and the
    // right one starts 5 into its quad, so that it loses its inner side and keeps its outer edge.
    const DrawCase kCases[] = {
        {"wide",
         100,
         {{0, false, 0, 0, 20, 40, 0, 0},
          {1, false, 0, 0, 8, 30, 20, 5},
          {1, false, 0, 0, 8, 30, 28, 5},
          {1, false, 0, 0, 8, 30, 36, 5},
          {1, false, 0, 0, 8, 30, 44, 5},
          {1, false, 0, 0, 8, 30, 52, 5},
          {1, false, 0, 0, 8, 30, 60, 5},
          {1, false, 0, 0, 8, 30, 68, 5},
          {1, false, 0, 0, 4, 30, 76, 5},
          {2, false, 0, 0, 20, 40, 80, 0}}},
        {"exactly both caps", 40, {{0, false, 0, 0, 20, 40, 0, 0}, {2, false, 0, 0, 20, 40, 20, 0}}},
        {"narrower than the caps", 30, {{0, false, 0, 0, 15, 40, 0, 0}, {2, false, 5, 0, 15, 40, 15, 0}}},
    };
    for (const DrawCase& c : kCases) {
        SCOPED_TRACE(c.name);
        atlas->draws.clear();
        // Only the width changes; passing the strip's own height back keeps the offsets checked
        // above valid.
        strip->setSize(c.length, strip->height);
        strip->draw();
        expectDraws(atlas->draws, c.expected);
    }
}

TEST_F(TiledImageTest, VerticalStripIsTheSameTurnedUpright)
{
    VerticallyTiledImage* strip = VerticallyTiledImage::createWithQuad(ResourceId(kStrip, 3), ResourceId(kStrip, 4),
                                                                       ResourceId(kStrip, 5), false);
    EXPECT_FLOAT_EQ(strip->width, 40.0f);
    EXPECT_FLOAT_EQ(strip->middleOffset, 5.0f);
    // At height 50 the caps leave 10, filled by one tile of 8 and one cut to 2. At 30 each cap
    // gets 15, and the lower one skips its first 5 rows so that its bottom edge survives.
    const DrawCase kCases[] = {
        {"tall",
         50,
         {{3, false, 0, 0, 40, 20, 0, 0},
          {4, false, 0, 0, 30, 8, 5, 20},
          {4, false, 0, 0, 30, 2, 5, 28},
          {5, false, 0, 0, 40, 20, 0, 30}}},
        {"shorter than the caps", 30, {{3, false, 0, 0, 40, 15, 0, 0}, {5, false, 0, 5, 40, 15, 0, 15}}},
    };
    for (const DrawCase& c : kCases) {
        SCOPED_TRACE(c.name);
        atlas->draws.clear();
        strip->setSize(strip->width, c.length);
        strip->draw();
        expectDraws(atlas->draws, c.expected);
    }
}

// The strip is as high as its tallest part, here the middle with 30, and the caps of 20 are moved
// down by (30 - 20) / 2 = 5. One texture serves as both caps.
TEST_F(TiledImageTest, TallerMiddleCentresTheCaps)
{
    auto* cap = DrawLogTexture::make(1, 10, 20);
    auto* middle = DrawLogTexture::make(2, 6, 30);
    HorizontallyTiledImage* strip = HorizontallyTiledImage::createWithTextures(cap, middle, cap, false);
    EXPECT_FLOAT_EQ(strip->height, 30.0f);
    EXPECT_FLOAT_EQ(strip->leftOffset, 5.0f);
    EXPECT_FLOAT_EQ(strip->middleOffset, 0.0f);
    EXPECT_FLOAT_EQ(strip->rightOffset, 5.0f);
    strip->release();
    cap->release();
    middle->release();
}

// Several strips may be built on the same three textures. Creating one must not change the
// middle's own size, since the next strip would start from the changed value.
TEST_F(TiledImageTest, ThreeTextureStripsLeaveTheSharedMiddleAlone)
{
    auto* left = DrawLogTexture::make(1, 10, 20);
    auto* middle = DrawLogTexture::make(2, 6, 20);
    auto* right = DrawLogTexture::make(4, 10, 20);
    HorizontallyTiledImage* first = HorizontallyTiledImage::createWithTextures(left, middle, right, false);
    HorizontallyTiledImage* second = HorizontallyTiledImage::createWithTextures(left, middle, right, false);
    VerticallyTiledImage* upright = VerticallyTiledImage::createWithTextures(left, middle, right, false);
    EXPECT_FLOAT_EQ(middle->contentWidth, 6.0f);
    EXPECT_FLOAT_EQ(middle->contentHeight, 20.0f);

    // each strip tiles its middle one unit short, the same for every strip
    for (HorizontallyTiledImage* strip : {first, second}) {
        middle->draws.clear();
        // The caps leave 30 - 20 = 10, which two tiles of 6 - 1 = 5 fill, at x = 10 and 15. Had
        // the first strip stored the shortened width in the texture, the second would tile at 4
        // and need three draws.
        strip->setSize(30, 20);
        strip->draw();
        ASSERT_EQ(middle->draws.size(), 2u);
        EXPECT_FLOAT_EQ(middle->draws[0].w, 5.0f);
        EXPECT_FLOAT_EQ(middle->draws[1].w, 5.0f);
        EXPECT_FLOAT_EQ(middle->draws[1].x, 15.0f);
    }
    // narrower than the caps: the textures are cropped like quads
    left->draws.clear();
    right->draws.clear();
    // Width 12 gives each cap 6 of its 10 units, and the right cap starts at 10 - 6 = 4 in its
    // texture.
    first->setSize(12, 20);
    first->draw();
    ASSERT_EQ(right->draws.size(), 1u);
    EXPECT_FLOAT_EQ(left->draws[0].w, 6.0f);
    EXPECT_FLOAT_EQ(right->draws[0].sourceX, 4.0f);
    EXPECT_FLOAT_EQ(right->draws[0].w, 6.0f);

    // The strips go before the textures they were built from. The upright one is never drawn;
    // creating it is enough to show that it leaves the shared middle alone.
    for (BaseElement* strip : std::initializer_list<BaseElement*>{first, second, upright})
        strip->release();
    for (Texture2D* texture : std::initializer_list<Texture2D*>{left, middle, right})
        texture->release();
}

} // namespace
