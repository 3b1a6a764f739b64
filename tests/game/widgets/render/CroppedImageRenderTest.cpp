/*
 * Draws a gauge image of which only a fraction is visible and probes pixels on both sides of the
 * cut. The fraction and the crop mode are set on the image before the frame is drawn, and the cut
 * is made with the scissor test, so it also applies to children and follows a scaled parent. The
 * probes sit on the rows and columns next to the expected edges, where an error of one pixel
 * shows.
 */
#include "game/widgets/CroppedImage.h"

#include "tests/game/widgets/render/WidgetsRenderFixture.h"

namespace {

constexpr int64_t kGauge = 40;
constexpr int64_t kPlain = 41;

class CroppedImageRenderTest : public WidgetsRenderTest {
protected:
    void SetUp() override
    {
        WidgetsRenderTest::SetUp();
        // One quad of 16 × 16 keeps the sums simple: a quarter is 4 rows and a half is 8.
        addWhiteAtlas(kGauge, {Rect{0, 0, 16, 16}});
    }

    /// A 16 × 16 gauge drawn at (8, 8), covering rows and columns 8 to 23.
    CroppedImage* addGauge(float fraction, int32_t mode)
    {
        CroppedImage* gauge = CroppedImage::createWithQuad(ResourceId(kGauge, 0));
        gauge->setPosition(8, 8);
        gauge->fraction = fraction;
        gauge->cropMode = mode;
        root->addChild(gauge);
        return gauge;
    }
};

TEST_F(CroppedImageRenderTest, FractionAndModeChooseTheVisiblePart)
{
    struct Case {
        const char* name = nullptr;
        float fraction = 0.0f;
        int32_t mode = 0;
        std::vector<Probe> probes;
    };
    // With the gauge on rows 8 to 23, a vertical quarter leaves rows 20 to 23, so row 20 is lit
    // and row 19 is not. A horizontal half leaves columns 8 to 15. The horizontal and unknown
    // modes also lose row 8, and the unknown mode ignores the fraction: it shows the image at 0.
    const Case kCases[] = {
        {"vertical 0 shows nothing", 0.0f, CroppedImage::CROP_VERTICAL, {{"bottom row", 12, 23, kNothing}}},
        {"vertical 1 shows all", 1.0f, CroppedImage::CROP_VERTICAL,
         {{"top row", 12, 8, kWhite}, {"bottom row", 20, 23, kWhite}, {"below", 12, 24, kNothing}}},
        {"vertical quarter: the lowest rows",
         0.25f,
         CroppedImage::CROP_VERTICAL,
         {{"lowest quarter", 12, 20, kWhite}, {"above it", 12, 19, kNothing}, {"top", 12, 9, kNothing}}},
        {"horizontal half: the left columns",
         0.5f,
         CroppedImage::CROP_HORIZONTAL,
         {{"left half", 15, 12, kWhite}, {"right half", 16, 12, kNothing}, {"top row is cut", 10, 8, kNothing}}},
        {"other mode: whole image but the top row", 0.0f, 7,
         {{"second row", 12, 9, kWhite}, {"right edge", 23, 23, kWhite}, {"top row", 12, 8, kNothing}}},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // Takes away the gauge of the case before, which would otherwise be drawn in the same
        // place.
        root->removeAllChildren();
        addGauge(c.fraction, c.mode);
        drawFrame();
        expectProbes(c.probes);
        // A scissor test left on would clip whatever is drawn next.
        EXPECT_FALSE(glIsEnabled(GL_SCISSOR_TEST)) << "the scissor test ends with the draw";
    }
}

TEST_F(CroppedImageRenderTest, ChildrenAreClippedWithTheImage)
{
    CroppedImage* gauge = addGauge(0.5f, CroppedImage::CROP_VERTICAL);
    RectangleElement* marker = solid(16, 16, {1, 1, 1, 1});
    marker->parentAnchor = BaseElement::LEFT | BaseElement::TOP;
    // The marker covers columns 24 to 39, wholly to the right of the gauge. The half fraction
    // hides its upper rows, and the gauge's width hides the rest.
    marker->setPosition(16, 0);
    gauge->addChild(marker);
    drawFrame();
    expectProbes({{"child beside the upper half", 28, 10, kNothing}, {"image's lower half", 12, 20, kWhite},
                  {"beside the lower half: outside the gauge's width", 28, 20, kNothing}});
}

TEST_F(CroppedImageRenderTest, ScaledParentScalesTheScissorBox)
{
    // 16 × 16 scaled by 2 about its centre (24, 24): it covers 8 to 39
    BaseElement* parent = BaseElement::createWithSize(16, 16);
    parent->setAnchors(BaseElement::LEFT | BaseElement::TOP, BaseElement::LEFT | BaseElement::TOP);
    parent->setPosition(16, 16);
    parent->setScale(2.0f);
    root->addChild(parent);
    CroppedImage* gauge = CroppedImage::createWithQuad(ResourceId(kGauge, 0));
    gauge->parentAnchor = BaseElement::LEFT | BaseElement::TOP;
    // No mode is set here, so the new image's own mode applies, and it crops vertically. Half of
    // rows 8 to 39 leaves rows 24 to 39: row 24 is lit and row 22 is not.
    gauge->fraction = 0.5f;
    parent->addChild(gauge);
    drawFrame();
    expectProbes({{"lower half, upper edge", 20, 24, kWhite},
                  {"lower half, far corner", 38, 38, kWhite},
                  {"upper half", 20, 22, kNothing}});
}

TEST_F(CroppedImageRenderTest, TextureWithoutQuadsDrawsWholeTexture)
{
    Texture2D* plain = addWhiteAtlas(kPlain, {});
    CroppedImage* image = CroppedImage::createWithResource(kPlain);
    // An atlas without quads gives -1, which stands for the whole texture.
    EXPECT_EQ(image->drawnQuad.value, -1);
    EXPECT_EQ(image->texture, plain);
    image->setPosition(8, 8);
    // A new image has the fraction 0 and would draw nothing.
    image->fraction = 1.0f;
    root->addChild(image);
    drawFrame();
    expectProbes({{"top-left", 8, 8, kWhite}, {"bottom-right", 23, 23, kWhite}, {"outside", 24, 24, kNothing}});
}

TEST_F(CroppedImageRenderTest, NewImageShowsNothingAndUnknownResourceDrawsNothing)
{
    addGauge(0.0f, CroppedImage::CROP_VERTICAL)->fraction = 0.0f;
    // No atlas was added under this id. The call must still return an image that can be changed,
    // added and drawn.
    CroppedImage* missing = CroppedImage::createWithQuad(ResourceId(999, 0));
    missing->fraction = 1.0f;
    root->addChild(missing);
    // Only its starting value is read; it never joins the tree.
    CroppedImage* fresh = CroppedImage::createWithQuad(ResourceId(kGauge, 0));
    EXPECT_EQ(fresh->fraction, 0.0f) << "a new gauge starts empty";
    drawFrame();
    expectProbes({{"gauge", 12, 20, kNothing}, {"missing texture", 2, 2, kNothing}});
}

} // namespace
