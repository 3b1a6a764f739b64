/*
 * Checks the two background builders with art loaded from the sample bundle: one background is
 * drawn and read back at the four corners and the centre, the other is only measured.
 */
#include "game/widgets/ScreenBackgrounds.h"

#include "nxkit/ui/Image.h"
#include "tests/game/widgets/render/BundleWidgetsFixture.h"

namespace {

class ScreenBackgroundsRenderTest : public BundleWidgetsTest {
protected:
    void SetUp() override
    {
        BundleWidgetsTest::SetUp();
        ASSERT_NE(manager->loadResource(IMG_MENU_GENERAL_BGR, true), nullptr);
    }
};

TEST_F(ScreenBackgroundsRenderTest, DefaultBackgroundCoversTheWholeScreen)
{
    // the 64 × 64 screen is wider than the tall art: the width decides the scale and the top and bottom are cut
    BaseElement* background = createDefaultBackground();
    // The quad's size is read from the resource, so the expected scale follows the art rather than
    // a fixed number.
    const Vector art = Image::getQuadSize(IMG_MENU_GENERAL_BGR_general_bgr);
    // The larger ratio is the one that leaves no gap: for art taller than wide, 64 / art.x exceeds
    // 64 / art.y, so the height overshoots the screen.
    EXPECT_FLOAT_EQ(background->scaleX, std::max(64.0f / art.x, 64.0f / art.y));
    EXPECT_EQ(background->blendingMode, BLENDING_DISABLED);
    root->addChild(background);
    drawFrame();
    for (const auto& [x, y] : {std::pair{0, 0}, std::pair{63, 0}, std::pair{0, 63}, std::pair{63, 63}, std::pair{32, 32}}) {
        SCOPED_TRACE(testing::Message() << x << ", " << y);
        EXPECT_EQ(readPixel(x, y).a, 255) << "opaque everywhere";
    }
}

TEST_F(ScreenBackgroundsRenderTest, TextureBackgroundIsAtLeastTheTallestPhone)
{
    EXPECT_EQ(createTextureBackground(nullptr), nullptr);
    auto* texture = dynamic_cast<Texture2D*>(manager->getResource(IMG_MENU_GENERAL_BGR));
    ASSERT_NE(texture, nullptr);
    BaseElement* background = createTextureBackground(texture);
    // Size times scale is the size on screen, so these checks hold whatever the texture measures.
    EXPECT_FLOAT_EQ(background->width * background->scaleX, 1024.0f);
    EXPECT_FLOAT_EQ(background->height * background->scaleY, 1136.0f);
    EXPECT_FALSE(background->passTransformationsToChildren);
}

} // namespace
