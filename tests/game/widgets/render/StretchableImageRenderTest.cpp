/*
 * Draws stretchable images made of three solid-coloured parts and probes single pixels to find
 * where each part begins and ends. A small texture is encoded as PNG, decoded again and registered
 * under two numbers, so parts can be taken from one texture or from two. The tests place an image
 * on the root, draw a frame and compare probes. The two-coloured last part shows which of its rows
 * or columns survive when the image is too short for its ends.
 */
#include "game/widgets/StretchableImage.h"

#include "tests/game/widgets/render/WidgetsRenderFixture.h"

namespace {

constexpr int64_t kParts = 50;
constexpr int64_t kOtherParts = 51;
// Not put into the texture map by SetUp, so the lookup for it yields null; the last test relies on
// that.
constexpr int64_t kNoFile = 52;

const Pixel kRed{255, 0, 0, 255};
const Pixel kGreen{0, 255, 0, 255};
const Pixel kBlue{0, 0, 255, 255};
const Pixel kCyan{0, 255, 255, 255};

// Quads of the parts texture: vertical first (8 × 4 red), middle (6 × 2
// green), last (8 × 6: three blue rows over three cyan); then horizontal
// first (4 × 8 red), middle (2 × 6 green), last (6 × 8: three blue columns
// left of three cyan).
enum : int32_t { V_FIRST, V_MIDDLE, V_LAST, H_FIRST, H_MIDDLE, H_LAST };

// Builds the 16 × 16 sheet as four 8 × 8 blocks: red top left, green top right and the two striped
// blocks below. The caller owns the texture and decides under which number it is registered.
TexturePtr makePartsTexture(int64_t resource)
{
    TestPng png;
    png.width = 16;
    png.height = 16;
    for (uint32_t y = 0; y < 16; ++y) {
        for (uint32_t x = 0; x < 16; ++x) {
            Pixel p = kRed;
            if (x >= 8 && y < 8)
                p = kGreen;
            else if (x < 8 && y >= 8)
                p = y < 11 ? kBlue : kCyan;
            else if (x >= 8 && y >= 8)
                p = x < 11 ? kBlue : kCyan;
            png.samples.insert(png.samples.end(), {p.r, p.g, p.b, p.a});
        }
    }
    const std::vector<uint8_t> bytes = encodeTestPng(png);
    TexturePtr texture = newTexture();
    texture->initWithData(bytes.data(), bytes.size(), false, PIXEL_FORMAT_RGBA8888);
    texture->resource = resource;
    // The order must match the enum above, since the index in this array becomes the quad number
    // that the tests pass in a ResourceId.
    const Rect quads[] = {{0, 0, 8, 4}, {8, 0, 6, 2}, {0, 8, 8, 6}, {0, 0, 4, 8}, {8, 0, 2, 6}, {8, 8, 6, 8}};
    texture->reserveQuads(6);
    for (int32_t n = 0; n < 6; ++n)
        texture->setQuad(quads[n], false, 7, n, 1.0f);
    return texture;
}

class StretchableImageRenderTest : public WidgetsRenderTest {
protected:
    void SetUp() override
    {
        WidgetsRenderTest::SetUp();
        textures[kParts] = makePartsTexture(kParts);
        textures[kOtherParts] = makePartsTexture(kOtherParts);
    }

    // Makes an image from the three vertical parts at (10, 10) and gives it the wanted height. The
    // width stays as creation set it, which lets the test check it against the widest part.
    VerticallyStretchableImage* addVertical(float height)
    {
        VerticallyStretchableImage* image = VerticallyStretchableImage::createWithResource(
            ResourceId(kParts, V_FIRST), ResourceId(kParts, V_MIDDLE), ResourceId(kParts, V_LAST));
        image->setSize(image->width, height);
        image->setPosition(10, 10);
        root->addChild(image);
        return image;
    }
};

struct Case {
    const char* name = nullptr;
    float length = 0.0f;
    std::vector<Probe> probes;
};

// The ends need 4 + 6 = 10 rows. At height 20 the middle fills the other 10, rows 14 to 23, and
// the last part follows from 24. At height 8 there is no room for a middle, so each end gets 4
// rows: 10 to 13 from the first, 14 to 17 from the last, whose kept rows 2 to 5 are one blue and
// three cyan.
TEST_F(StretchableImageRenderTest, VerticalImageStretchesItsMiddleOrCropsItsEnds)
{
    // X = 10, Y = 10; the image is 8 wide, the middle part 6 wide starting 1 in
    const Case kCases[] = {
        {"height 20: first, stretched middle, last",
         20,
         {{"first top", 12, 10, kRed},
          {"first bottom", 12, 13, kRed},
          {"middle start", 12, 14, kGreen},
          {"middle end", 12, 23, kGreen},
          {"middle spans the full width from its offset", 18, 18, kGreen},
          {"left of the middle", 10, 18, kNothing},
          {"last top", 12, 24, kBlue},
          {"last bottom", 12, 29, kCyan},
          {"below", 12, 30, kNothing}}},
        {"height 8: top 4 rows of the first, bottom 4 of the last",
         8,
         {{"first", 12, 13, kRed}, {"last's row 2", 12, 14, kBlue}, {"last's rows 3 to 5", 12, 17, kCyan},
          {"below", 12, 18, kNothing}}},
        {"height 6: top 3 rows and bottom 3 rows",
         6,
         {{"first", 12, 12, kRed}, {"last's bottom rows", 12, 13, kCyan}, {"last's end", 12, 15, kCyan},
          {"below", 12, 16, kNothing}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // The previous case's image would otherwise still be drawn and could colour the probes
        // that expect nothing.
        root->removeAllChildren();
        VerticallyStretchableImage* image = addVertical(c.length);
        EXPECT_EQ(image->width, 8.0f) << "as wide as the widest part";
        drawFrame();
        expectProbes(c.probes);
    }
}

// The same layout turned on its side. At width 20 the first part takes columns 10 to 13, the
// middle 14 to 23 and the last 24 to 29. At width 6 each end keeps 3 columns, so the last part
// shows just its cyan half, in columns 13 to 15.
TEST_F(StretchableImageRenderTest, HorizontalImageStretchesItsMiddleOrCropsItsEnds)
{
    // X = 10, Y = 10; the image is 8 tall, the middle part 6 tall starting 1 down
    const Case kCases[] = {
        {"width 20",
         20,
         {{"first", 10, 12, kRed},
          {"middle", 14, 12, kGreen},
          {"middle spans the full height", 20, 18, kGreen},
          {"above the middle", 20, 10, kNothing},
          {"last's left", 24, 12, kBlue},
          {"last's right", 29, 12, kCyan},
          {"beyond", 30, 12, kNothing}}},
        {"width 6: left 3 columns and right 3 columns",
         6,
         {{"first", 12, 12, kRed}, {"last's right columns", 13, 12, kCyan}, {"beyond", 16, 12, kNothing}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        root->removeAllChildren();
        HorizontallyStretchableImage* image = HorizontallyStretchableImage::createWithResource(
            ResourceId(kParts, H_FIRST), ResourceId(kParts, H_MIDDLE), ResourceId(kParts, H_LAST));
        EXPECT_EQ(image->height, 8.0f);
        image->setSize(c.length, image->height);
        image->setPosition(10, 10);
        root->addChild(image);
        drawFrame();
        expectProbes(c.probes);
    }
}

TEST_F(StretchableImageRenderTest, PartsMayComeFromOtherTexturesAndRepeat)
{
    VerticallyStretchableImage* image = VerticallyStretchableImage::createWithResource(
        ResourceId(kParts, V_FIRST), ResourceId(kOtherParts, V_LAST), ResourceId(kOtherParts, V_LAST));
    EXPECT_EQ(image->texture, textures[kParts].get()) << "the image's own texture is the first part's";
    // The ends take 4 + 6 of the 16 rows and leave 6 for the middle. The quad standing in for it
    // is itself 6 high, so it shows three blue rows from 14 and three cyan from 17, before the
    // same quad repeats as the last part from 20.
    image->setSize(image->width, 16);
    image->setPosition(10, 10);
    root->addChild(image);
    drawFrame();
    expectProbes({{"first", 12, 12, kRed},
                  {"last quad stretched as the middle: its blue top", 12, 14, kBlue},
                  {"and its cyan bottom", 12, 19, kCyan},
                  {"last quad as itself", 12, 20, kBlue},
                  {"last quad's own bottom", 12, 25, kCyan}});
}

// Three ways to lack parts, each at its own place so that a stray pixel points to one of them:
// parts not set, no texture for any part, and no texture for the middle alone.
TEST_F(StretchableImageRenderTest, NothingIsDrawnWithoutParts)
{
    VerticallyStretchableImage* unset = VerticallyStretchableImage::createWithTexture(textures[kParts].get());
    unset->setSize(8, 20);
    unset->setPosition(10, 10);
    root->addChild(unset);
    VerticallyStretchableImage* noFile = VerticallyStretchableImage::createWithResource(
        ResourceId(kNoFile, 0), ResourceId(kNoFile, 1), ResourceId(kNoFile, 2));
    noFile->setSize(8, 20);
    noFile->setPosition(30, 10);
    root->addChild(noFile);
    // The probe at (11, 42) lies where the first part would be. That part does have a texture, so
    // the check shows that one missing part suppresses the whole image and not just its own
    // stretch.
    HorizontallyStretchableImage* oneMissing = HorizontallyStretchableImage::createWithResource(
        ResourceId(kParts, H_FIRST), ResourceId(kNoFile, 1), ResourceId(kParts, H_LAST));
    oneMissing->setSize(20, 8);
    oneMissing->setPosition(10, 40);
    root->addChild(oneMissing);
    drawFrame();
    expectProbes({{"before setParts", 12, 12, kNothing},
                  {"texture without file", 32, 12, kNothing},
                  {"one part without texture", 11, 42, kNothing}});
}

} // namespace
