/*
 * Checks that leaving out blending, or a whole draw, never changes the picture. The library
 * remembers which texels of an upload are opaque, and draws that touch only those may run with
 * blending off. The tests ask about regions directly, compare frames drawn with and without
 * blending byte for byte, and read the draw counters to see which way was taken. The counters and
 * the default filter are shared by the whole program, so the fixture resets or restores them
 * around each test.
 */
#include "nxkit/ui/DrawBatch.h"
#include "nxkit/ui/DrawStats.h"
#include "nxkit/ui/GLDrawing.h"
#include "nxkit/ui/TextureOpacity.h"
#include "nxkit/ui/TexturedShader.h"
#include "tests/ui/TestTextures.h"
#include "tests/ui/render/RenderTest.h"

#include <vector>

namespace {

class OpaqueDrawRenderTest : public RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        DrawStats::instance().reset();
        // Counting is switched on after the base set-up, so only the test's own draws are counted.
        DrawStats::instance().counting = true;
    }

    void TearDown() override
    {
        DrawStats::instance().counting = false;
        // One test switches the default filter to linear, and textures made in later tests would
        // take that over.
        Texture2D::setNearestFilterDefault();
        RenderTest::TearDown();
    }
};

/// R, G, B, A pixels of a varied picture, every pixel opaque but the ones listed.
std::vector<uint8_t> picture(uint32_t width, uint32_t height, std::vector<uint32_t> translucent = {})
{
    std::vector<uint8_t> pixels(size_t{width} * height * 4);
    for (size_t i = 0; i < size_t{width} * height; ++i) {
        // The cast keeps the low eight bits, so the values wrap around and neighbours differ
        // strongly. Pixel 9 gets 333 - 256 = 77 for red.
        pixels[i * 4] = static_cast<uint8_t>(37 * i);
        pixels[i * 4 + 1] = static_cast<uint8_t>(255 - 11 * i);
        pixels[i * 4 + 2] = static_cast<uint8_t>(90 + 53 * i);
        pixels[i * 4 + 3] = 255;
    }
    // The list holds pixel indices, row × width + column, not byte offsets.
    for (uint32_t i : translucent)
        pixels[i * 4 + 3] = 128;
    return pixels;
}

TexturePtr uploaded(const std::vector<uint8_t>& pixels, uint32_t width, uint32_t height)
{
    TexturePtr texture = newTexture();
    texture->initWithPixels(pixels.data(), PIXEL_FORMAT_RGBA8888, width, height, true, true);
    return texture;
}

// an 8 x 8 texture's texels from first to last in both directions, as texture coordinates
bool texelsOpaque(const Texture2D* texture, float first, float last)
{
    // The last value is an exclusive end: 0 and 4 mean texels 0 to 3 and become the coordinates 0
    // and 0.5.
    return isTextureRegionOpaque(texture->glName, first / 8.0f, first / 8.0f, last / 8.0f, last / 8.0f);
}

/// Background, then the texture scaled by 1.5 at a fraction of a pixel with linear filtering, through the
/// default shader (which may skip blending) or through the same program named as another (which always blends).
std::vector<uint8_t> drawScaled(Texture2D* texture, bool throughNamedShader, float alpha)
{
    // The background's alpha is neither 0 nor 1, so a difference in how alpha is blended would
    // show as well.
    glClearColor(0.3f, 0.6f, 0.9f, 0.5f);
    glClear(GL_COLOR_BUFFER_BIT);
    const float w = texture->contentWidth * 1.5f;
    const float h = texture->contentHeight * 1.5f;
    // The fractional position and the scale put most samples between texels, where linear
    // filtering mixes neighbours.
    const float x = 4.3f;
    const float y = 6.7f;
    const float points[12] = {x, y, x + w, y, x, y + h, x + w, y, x + w, y + h, x, y + h};
    // The picture ends at these coordinates, which are below 1 when the texture is padded.
    const float s = texture->maxS;
    const float t = texture->maxT;
    const float coords[12] = {0, 0, s, 0, 0, t, s, 0, s, t, 0, t};
    // The alpha reaches the draw as a tint, so an opaque texture can still give translucent
    // pixels.
    TransformStack::instance.pushColor(1.0f, 1.0f, 1.0f, alpha);
    if (throughNamedShader)
        drawTexturedVerticesWithShader(points, coords, 6, GL_TRIANGLES, texture->glName, TexturedShader::getInstance(false));
    else
        drawTexturedVertices(points, coords, 6, GL_TRIANGLES, texture->glName, false);
    TransformStack::instance.popColor();
    return readPixels(0, 0, kRenderSize, kRenderSize);
}

} // namespace

TEST_F(OpaqueDrawRenderTest, OpacityIsKnownFromTheUploadedAlphaWithTheTexelsFilteringReads)
{
    // texel (5, 5) is translucent
    TexturePtr texture = uploaded(picture(8, 8, {5 * 8 + 5}), 8, 8);
    struct Case {
        const char* what = nullptr;
        float first = 0.0f;
        float last = 0.0f;
        bool opaque = false;
    };
    // Linear filtering can read one texel beyond the range on each side. Texels 0 to 3 therefore
    // involve 4 and stay opaque, while 0 to 4 also involve 5. From the other end, 6 and 7 involve
    // 5, but 7 alone stops at 6.
    const Case kCases[] = {
        {"the whole texture", 0.0f, 8.0f, false},
        {"texels 0 to 3, filtering reads up to 4", 0.0f, 4.0f, true},
        {"texels 0 to 4, filtering reads the translucent 5", 0.0f, 5.0f, false},
        {"texel 7 alone, filtering reads 6 and 7", 7.0f, 8.0f, true},
        {"texels 6 and 7, filtering reads the translucent 5", 6.0f, 8.0f, false},
        {"a single point inside", 2.5f, 2.5f, true},
        {"past the edge: a repeating wrap reads all", -1.0f, 2.0f, false},
    };
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.what);
        EXPECT_EQ(texelsOpaque(texture.get(), c.first, c.last), c.opaque);
    }

    // an odd size is padded with transparent texels; 16-bit without alpha is opaque throughout
    TexturePtr odd = uploaded(picture(7, 7), 7, 7);
    // The picture ends at 7 / 8, where filtering also reads the transparent texel 7. Up to 5 / 8
    // it reads no further than texel 5.
    EXPECT_FALSE(isTextureRegionOpaque(odd->glName, 0.0f, 0.0f, odd->maxS, odd->maxT));
    EXPECT_TRUE(isTextureRegionOpaque(odd->glName, 0.0f, 0.0f, 5.0f / 8.0f, 5.0f / 8.0f));
    const std::vector<uint16_t> rgb565(8 * 8, 0x1234);
    TexturePtr noAlpha = newTexture();
    noAlpha->initWithPixels(rgb565.data(), PIXEL_FORMAT_RGB565, 8, 8, true, true);
    EXPECT_TRUE(isTextureRegionOpaque(noAlpha->glName, 0.0f, 0.0f, 1.0f, 1.0f));

    // a deleted texture's name tells nothing about the next texture given it
    const uint32_t name = noAlpha->glName;
    noAlpha.reset();
    EXPECT_FALSE(isTextureRegionOpaque(name, 0.0f, 0.0f, 1.0f, 1.0f));
}

TEST_F(OpaqueDrawRenderTest, AnOpaqueDrawWithoutBlendingGivesTheBlendedDrawsPixels)
{
    // Set before the upload, so that the texture is made with linear filtering; with nearest there
    // would be no mixing to compare.
    Texture2D::setLinearFilterDefault();
    TexturePtr texture = uploaded(picture(16, 16), 16, 16);
    ASSERT_TRUE(isTextureRegionOpaque(texture->glName, 0.0f, 0.0f, 1.0f, 1.0f));
    // For a source alpha of 1 both pairs come to source × 1 + destination × 0, which is the same
    // as writing the source.
    const uint32_t kSourceOver[][2] = {{GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA}, {GL_ONE, GL_ONE_MINUS_SRC_ALPHA}};
    for (const auto& factors : kSourceOver) {
        SCOPED_TRACE(testing::Message() << "source factor " << factors[0]);
        glBlendFunc(factors[0], factors[1]);
        DrawStats& stats = DrawStats::instance();
        stats.reset();
        const std::vector<uint8_t> unblended = drawScaled(texture.get(), false, 1.0f);
        // The 16 × 16 picture scaled by 1.5 covers 24 × 24 = 576 pixels. The bound rules out an
        // empty draw, which would also count no blended pixels.
        EXPECT_GT(stats.pixels, 500.0);
        EXPECT_EQ(stats.blendedPixels, 0.0);
        stats.reset();
        const std::vector<uint8_t> blended = drawScaled(texture.get(), true, 1.0f);
        // The named shader always blends, so this frame is the reference for the other one.
        EXPECT_EQ(stats.blendedPixels, stats.pixels);
        EXPECT_EQ(unblended, blended);
        EXPECT_TRUE(glIsEnabled(GL_BLEND)) << "blending is put back";
    }

    // a translucent tint, or another blending, blends
    DrawStats::instance().reset();
    drawScaled(texture.get(), false, 0.5f);
    // With a destination factor of one the background is added even under an opaque source, so
    // blending cannot be left out.
    glBlendFunc(GL_SRC_ALPHA, GL_ONE);
    drawScaled(texture.get(), false, 1.0f);
    EXPECT_EQ(DrawStats::instance().blendedPixels, DrawStats::instance().pixels);
    glBlendFunc(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA);
}

TEST_F(OpaqueDrawRenderTest, ABatchDrawsItsOpaqueQuadsApartFromItsTranslucentOnes)
{
    // the left half opaque, the right half translucent
    std::vector<uint32_t> right;
    for (uint32_t y = 0; y < 8; ++y) {
        for (uint32_t x = 4; x < 8; ++x)
            right.push_back(y * 8 + x);
    }
    TexturePtr texture = uploaded(picture(8, 8, right), 8, 8);
    beginDrawBatch();
    // Columns 0 to 2 are drawn and filtering reaches column 3, still in the opaque half. The next
    // two quads take columns 5 to 7, which are translucent.
    texture->drawQuadPart(-1, false, 0.0f, 0.0f, 3.0f, 8.0f, 0.0f, 0.0f);
    texture->drawQuadPart(-1, false, 5.0f, 0.0f, 3.0f, 8.0f, 10.0f, 0.0f);
    texture->drawQuadPart(-1, false, 5.0f, 0.0f, 3.0f, 8.0f, 20.0f, 0.0f);
    flushDrawBatch();
    const DrawStats& stats = DrawStats::instance();
    // One draw holds the opaque quad and one both translucent quads. Each quad has 3 × 8 = 24
    // pixels, so 72 are drawn and 48 of them blended.
    EXPECT_EQ(stats.draws, 2);
    EXPECT_NEAR(stats.pixels, 3 * 24.0, 0.01);
    EXPECT_NEAR(stats.blendedPixels, 2 * 24.0, 0.01);
    // Texel (1, 1) has the index 8 + 1 = 9, hence the factor 9 in each channel.
    EXPECT_PIXEL(readPixel(1, 1), (Pixel{uint8_t(37 * 9), uint8_t(255 - 11 * 9), uint8_t(90 + 53 * 9), 255}), 0);
}

TEST_F(OpaqueDrawRenderTest, ADrawOfNothingIsLeftOutUnlessItMarksTheStencil)
{
    clear(0.2f, 0.4f, 0.6f, 1.0f);
    const std::vector<uint8_t> before = frame();
    // With alpha 0 this blends to the background itself, so the draw can be dropped without a
    // trace.
    drawFilledRect(0.0f, 0.0f, 64.0f, 64.0f, RGBAColor{0.0f, 0.0f, 0.0f, 0.0f});
    EXPECT_EQ(DrawStats::instance().draws, 0);
    EXPECT_EQ(frame(), before);

    // the same clear rectangle marks the stencil where it draws, then red lands only there
    glEnable(GL_STENCIL_TEST);
    glStencilFunc(GL_ALWAYS, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_REPLACE);
    // The colour is still invisible, but the draw writes 1 into the stencil and must not be
    // dropped. The counter was not reset, so a total of 1 also confirms that the first rectangle
    // was left out.
    drawFilledRect(0.0f, 0.0f, 8.0f, 8.0f, RGBAColor{0.0f, 0.0f, 0.0f, 0.0f});
    EXPECT_EQ(DrawStats::instance().draws, 1);
    glStencilFunc(GL_EQUAL, 1, 0xFF);
    glStencilOp(GL_KEEP, GL_KEEP, GL_KEEP);
    // Red covers the whole area, but passes only where the stencil holds 1, the 8 × 8 corner.
    // Hence (3, 3) is red and (20, 20) keeps the background.
    drawFilledRect(0.0f, 0.0f, 64.0f, 64.0f, RGBAColor{1.0f, 0.0f, 0.0f, 1.0f});
    glDisable(GL_STENCIL_TEST);
    EXPECT_PIXEL(readPixel(3, 3), (Pixel{255, 0, 0, 255}), 0);
    EXPECT_PIXEL(readPixel(20, 20), (Pixel{51, 102, 153, 255}), 1);
}
