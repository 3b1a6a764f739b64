/*
 * Builds small trees of image elements, draws them and probes pixels inside and just outside each
 * one. The fixture serves one atlas of four plain squares to both texture lookups, so a probed
 * colour tells which quad was drawn there. Tests add elements under a root as large as the render
 * area and call drawTree, which starts from a reset transform stack. The elements refer to the
 * atlas, so the root and the pool are emptied before the lookups and the atlas go.
 */
#include "nxkit/ui/Image.h"

#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/ui/CircleElement.h"
#include "nxkit/ui/HorizontallyTiledImage.h"
#include "nxkit/ui/ImageMultiDrawer.h"
#include "nxkit/ui/ImageResources.h"
#include "nxkit/ui/RectangleElement.h"
#include "nxkit/ui/TiledImage.h"
#include "nxkit/ui/VerticallyTiledImage.h"
#include "tests/ui/TestPng.h"
#include "tests/ui/TestTextures.h"
#include "tests/ui/render/RenderTest.h"

namespace {

constexpr int64_t kImageRenderAtlas = 12;

const Pixel kImageRenderRed{255, 0, 0, 255};
const Pixel kImageRenderGreen{0, 255, 0, 255};
const Pixel kImageRenderBlue{0, 0, 255, 255};
const Pixel kWhite{255, 255, 255, 255};
const Pixel kImageRenderNothing{0, 0, 0, 0};

/// A 16 × 16 RGBA atlas of four 8 × 8 squares, red, green, blue and white,
/// as quads 0 to 3 of resource 12.
TexturePtr makeAtlas()
{
    TestPng png;
    png.width = 16;
    png.height = 16;
    const uint8_t kColors[4][3] = {{255, 0, 0}, {0, 255, 0}, {0, 0, 255}, {255, 255, 255}};
    for (uint32_t y = 0; y < 16; ++y) {
        for (uint32_t x = 0; x < 16; ++x) {
            // The row of squares counts double: (9, 3) gives 1, green, and (3, 9) gives 2, blue.
            const uint8_t* rgb = kColors[(y / 8) * 2 + x / 8];
            png.samples.insert(png.samples.end(), {rgb[0], rgb[1], rgb[2], 255});
        }
    }
    const std::vector<uint8_t> bytes = encodeTestPng(png);
    TexturePtr texture = newTexture();
    texture->initWithData(bytes.data(), bytes.size(), false, PIXEL_FORMAT_RGBA8888);
    texture->resource = kImageRenderAtlas;
    texture->reserveQuads(4);
    // Quad n lies where colour n was painted. The division is done on integers before the
    // conversion, so n = 3 gives 3 / 2 = 1 and the corner (8, 8).
    for (int32_t n = 0; n < 4; ++n)
        texture->setQuad(Rect{float(n % 2) * 8, float(n / 2) * 8, 8, 8}, false, 7, n, 1.0f);
    return texture;
}

class ImageRenderTest : public RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        atlas = makeAtlas();
        ImageResources::texture = [this](int64_t resource) { return resource == kImageRenderAtlas ? atlas.get() : nullptr; };
        // A copy of the same function, so images find the atlas whichever of the two lookups they
        // use. Both hold this and are cleared in TearDown.
        ImageResources::loadedTexture = ImageResources::texture;
        root = BaseElement::create();
        // This reference belongs to the fixture and is given back in TearDown, ahead of the pool
        // drain.
        root->retain();
        root->setSize(kRenderSize, kRenderSize);
    }
    void TearDown() override
    {
        root->release();
        ZAutoreleasePool::drain();
        ImageResources::texture = nullptr;
        ImageResources::loadedTexture = nullptr;
        atlas.reset();
        RenderTest::TearDown();
    }

    void drawTree()
    {
        // A test may draw more than once, and each draw must begin with no transform or tint left
        // over.
        TransformStack::instance.reset();
        root->draw();
    }

    TexturePtr atlas;
    BaseElement* root = nullptr;
};

TEST_F(ImageRenderTest, TreeOfImagesShowsAtlasQuads)
{
    Image* green = Image::createWithQuad(ResourceId(kImageRenderAtlas, 1));
    // The quad covers 10 to 17 in both directions, so the probe at x = 18 is the first column
    // beyond it.
    green->setPosition(10, 10);
    root->addChild(green);
    Image* whole = Image::createWithTexture(atlas.get());
    // The whole 16 × 16 atlas is drawn instead of one quad. It spans 30 to 45, and its right-hand
    // squares begin at x = 38.
    whole->setDrawFullImage();
    whole->setPosition(30, 30);
    root->addChild(whole);
    Image* blue = Image::createWithQuad(ResourceId(kImageRenderAtlas, 2));
    // Measured from the parent's top left corner, the child lands at 30 + 20 = 50 across and 30
    // down, beside the parent and not over it.
    blue->parentAnchor = BaseElement::LEFT | BaseElement::TOP;
    blue->setPosition(20, 0);
    whole->addChild(blue);
    drawTree();

    struct Probe {
        const char* name = nullptr;
        int32_t x = 0, y = 0;
        Pixel expected;
    };
    const Probe kProbes[] = {
        {"green quad", 13, 13, kImageRenderGreen},   {"past the quad", 18, 13, kImageRenderNothing}, {"whole: red", 31, 31, kImageRenderRed},
        {"whole: green", 40, 31, kImageRenderGreen}, {"whole: blue", 31, 40, kImageRenderBlue},      {"whole: white", 45, 45, kWhite},
        {"child quad", 53, 33, kImageRenderBlue},    {"empty corner", 2, 60, kImageRenderNothing},
    };
    for (const Probe& p : kProbes) {
        SCOPED_TRACE(p.name);
        EXPECT_PIXEL(readPixel(p.x, p.y), p.expected, 0);
    }
}

TEST_F(ImageRenderTest, TransparentImageDrawsNothingButItsChildren)
{
    Image* hidden = Image::createWithQuad(ResourceId(kImageRenderAtlas, 0));
    // With alpha 0 the parent shows nothing, yet its position still applies to the child.
    hidden->color.a = 0.0f;
    // Otherwise the parent's alpha of 0 would be passed on and hide the child as well.
    hidden->passColorToChildren = false;
    Image* child = Image::createWithQuad(ResourceId(kImageRenderAtlas, 3));
    child->parentAnchor = BaseElement::LEFT | BaseElement::TOP;
    child->setPosition(20, 0);
    hidden->addChild(child);
    root->addChild(hidden);
    drawTree();
    EXPECT_PIXEL(readPixel(3, 3), kImageRenderNothing, 0);
    EXPECT_PIXEL(readPixel(23, 3), kWhite, 0);
}

TEST_F(ImageRenderTest, RectanglesAndCircles)
{
    // On a white ground, half-transparent black can be seen and its blending measured.
    clear(1, 1, 1, 1);
    RectangleElement* shade = RectangleElement::create();
    // Each colour channel becomes 255 × 0.5 = 127.5, and alpha becomes 0.5 × 0.5 + 1 × 0.5 = 0.75,
    // which is 191.
    shade->rectColor = RGBAColor{0, 0, 0, 0.5f};
    shade->setSize(20, 20);
    root->addChild(shade);
    CircleElement* disc = CircleElement::create();
    disc->color = RGBAColor{1, 0, 0, 1};
    // The filled shape stretches to its box and becomes an ellipse centred on (45, 10). Its corner
    // at (31, 1) stays white.
    disc->setSize(30, 20);
    disc->setPosition(30, 0);
    root->addChild(disc);
    CircleElement* ring = CircleElement::create();
    ring->filled = 0;
    ring->color = RGBAColor{0, 0, 1, 1};
    // The outline does not stretch. It is a circle of radius 10, half the height, centred on (10,
    // 40), so (25, 40) is outside it although still within the box 30 wide.
    ring->setSize(30, 20);
    ring->setPosition(0, 30);
    root->addChild(ring);
    drawTree();

    // half-transparent black over white; the alpha channel blends by the same factors
    EXPECT_PIXEL(readPixel(10, 10), (Pixel{127, 127, 127, 191}), 1);
    EXPECT_PIXEL(readPixel(25, 10), kWhite, 0);
    EXPECT_PIXEL(readPixel(45, 10), kImageRenderRed, 0) << "ellipse centre";
    EXPECT_PIXEL(readPixel(31, 1), kWhite, 0) << "outside the ellipse, in its corner";
    EXPECT_PIXEL(readPixel(10, 40), kWhite, 0) << "inside the ring";
    EXPECT_PIXEL(readPixel(19, 40), kImageRenderBlue, 0) << "the ring's right edge, radius 10";
    EXPECT_PIXEL(readPixel(25, 40), kWhite, 0) << "outside the circle of radius 10";
}

TEST_F(ImageRenderTest, TiledImagesFillTheirArea)
{
    HorizontallyTiledImage* strip = HorizontallyTiledImage::createWithQuad(ResourceId(kImageRenderAtlas, 0), ResourceId(kImageRenderAtlas, 1),
                                                                           ResourceId(kImageRenderAtlas, 2), true);
    // The height stays that of the quads. Of the 40 columns the caps take 8 on each side, which
    // leaves 8 to 31 for the repeated green middle.
    strip->setSize(40, strip->height);
    root->addChild(strip);
    VerticallyTiledImage* column = VerticallyTiledImage::createWithQuad(ResourceId(kImageRenderAtlas, 3), ResourceId(kImageRenderAtlas, 0),
                                                                        ResourceId(kImageRenderAtlas, 1), false);
    // Between the caps 14 rows remain, not a multiple of 8, so the last middle tile is cut. The
    // bottom cap must still start at row 22.
    column->setSize(column->width, 30);
    column->setPosition(50, 0);
    root->addChild(column);
    TiledImage* tiles = TiledImage::createWithQuad(ResourceId(kImageRenderAtlas, 2), false);
    tiles->setSize(20, 12);
    // Even with the pattern shifted by 4, the area must be filled from its first column to its
    // last. It ends before x = 20 and y = 40 + 12 = 52, where the outer probes lie.
    tiles->tileOffsetX = 4;
    tiles->setPosition(0, 40);
    root->addChild(tiles);
    drawTree();

    struct Probe {
        const char* name = nullptr;
        int32_t x = 0, y = 0;
        Pixel expected;
    };
    const Probe kProbes[] = {
        {"left cap", 4, 4, kImageRenderRed},
        {"middle start", 9, 4, kImageRenderGreen},
        {"middle end", 31, 4, kImageRenderGreen},
        {"right cap", 36, 4, kImageRenderBlue},
        {"past the strip", 41, 4, kImageRenderNothing},
        {"top cap", 54, 4, kWhite},
        {"middle", 54, 12, kImageRenderRed},
        {"bottom cap", 54, 26, kImageRenderGreen},
        {"below", 54, 31, kImageRenderNothing},
        {"tiles", 1, 41, kImageRenderBlue},
        {"tiles second row", 19, 51, kImageRenderBlue},
        {"tiles end", 21, 41, kImageRenderNothing},
        {"tiles last row", 1, 53, kImageRenderNothing},
    };
    for (const Probe& p : kProbes) {
        SCOPED_TRACE(p.name);
        EXPECT_PIXEL(readPixel(p.x, p.y), p.expected, 0);
    }
}

TEST_F(ImageRenderTest, MultiDrawerTintsEachSlotInOneDraw)
{
    auto* drawer = new ImageMultiDrawerWithColors();
    drawer->initWithTexture(atlas.get(), 2);
    // The pool takes the reference from new and is drained only in TearDown, so the plain pointer
    // stays usable for the whole test.
    drawer->autorelease();
    drawer->setQuadFromTexture(3, 0, 0, 0);
    drawer->setQuadFromTexture(3, 1, 20, 0);
    // The drawer was set up with 2, yet this third slot must show as well, as the probe at (44, 4)
    // checks.
    drawer->setQuadFromTexture(0, 2, 40, 0);
    // The tint multiplies the quad's colour: white times (0, 0, 1) is blue. The other two slots
    // keep their own colours.
    drawer->colors[1] = RGBAColor{0, 0, 1, 1};
    root->addChild(drawer);
    drawTree();
    EXPECT_PIXEL(readPixel(4, 4), kWhite, 0);
    EXPECT_PIXEL(readPixel(24, 4), kImageRenderBlue, 0) << "white tinted blue";
    EXPECT_PIXEL(readPixel(44, 4), kImageRenderRed, 0);

    // Limits drawing to the first slot, although all three are still set.
    drawer->drawCount = 1;
    // The squares of the first draw are still in the buffer and would hide that slot 1 is left
    // out.
    clear(0, 0, 0, 0);
    drawTree();
    EXPECT_PIXEL(readPixel(4, 4), kWhite, 0);
    EXPECT_PIXEL(readPixel(24, 4), kImageRenderNothing, 0);
}

} // namespace
