/*
 * Checks a font wrapper that puts a shadow layer beneath the layers of an inner font. ShadowKernel
 * turns an offset and an intensity into a grid of weights, and the shadow of a glyph is the inner
 * font's bitmap spread through that grid. Metrics, glyph indices and the text layer are passed
 * through from the inner font. Most tests use a font of plain squares, whose results can be worked
 * out by hand, and the last one runs a real face through an atlas.
 */
#include "nxkit/text/FontWithShadow.h"

#include <gtest/gtest.h>

#include "FontFiles.h"
#include "TextTestSupport.h"
#include "nxkit/text/DummyFont.h"
#include "nxkit/text/FreeTypeFont.h"

using NX3::FontWithShadow;
using NX3::ShadowKernel;
using TextTest::SquareFont;

namespace {

// Bounds are inclusive cell positions relative to the glyph pixel. The count is asserted first
// because the loop indexes both lists.
void expectKernel(const ShadowKernel& kernel, int32_t left, int32_t right, int32_t top, int32_t bottom,
    const std::vector<float>& weights)
{
    EXPECT_EQ(kernel.left, left);
    EXPECT_EQ(kernel.right, right);
    EXPECT_EQ(kernel.top, top);
    EXPECT_EQ(kernel.bottom, bottom);
    ASSERT_EQ(kernel.weights.size(), weights.size());
    for (size_t k = 0; k < weights.size(); ++k) {
        EXPECT_FLOAT_EQ(kernel.weights[k], weights[k]) << "cell " << k;
    }
}

std::shared_ptr<SquareFont> squares(float scale = 1.0f)
{
    auto font = std::make_shared<SquareFont>(nullptr);
    // The character 'a' maps to glyph 3, a square 3 pixels wide; other characters and glyph
    // indices have nothing to draw.
    font->glyphs = { { 'a', 3 } };
    font->scale = scale;
    return font;
}

} // namespace

TEST(ShadowKernel, WorkedExamples)
{
    {
        SCOPED_TRACE("offset (2, 2)");
        // Cells run from -1 to 2 on both axes, which makes 4 * 4 = 16 weights.
        expectKernel(ShadowKernel({ 2, 2 }, 1.0f), -1, 2, -1, 2,
            { 0, 0.5f, 0, 0, 0.5f, 1, 1, 0.5f, 0, 1, 1, 0, 0, 0.5f, 0, 0 });
    }
    {
        SCOPED_TRACE("offset (0, 0)");
        // Without an offset the kernel is a single cell on the boundary, which counts half: 0.8 *
        // 0.5 = 0.4.
        expectKernel(ShadowKernel({ 0, 0 }, 0.8f), 0, 0, 0, 0, { 0.4f });
    }
    {
        SCOPED_TRACE("offset (4, 0)");
        // A purely horizontal offset leaves one row of cells from -2 to 4, seven in all, each of
        // half weight.
        expectKernel(ShadowKernel({ 4, 0 }, 1.0f), -2, 4, 0, 0, std::vector<float>(7, 0.5f));
    }
    {
        // the centre lies strictly inside, though within the boundary's tolerance
        SCOPED_TRACE("offset (0.001, 0.001)");
        expectKernel(ShadowKernel({ 0.001f, 0.001f }, 1.0f), -1, 1, -1, 1,
            { 0.5f, 0.5f, 0.5f, 0.5f, 1, 0.5f, 0.5f, 0.5f, 0.5f });
    }
    {
        SCOPED_TRACE("offset (-4, 0)");
        // The range mirrors that of (4, 0): -2 to 4 becomes -4 to 2.
        const ShadowKernel kernel({ -4, 0 }, 1.0f);
        EXPECT_EQ(kernel.left, -4);
        EXPECT_EQ(kernel.right, 2);
    }
}

TEST(FontWithShadow, ShadowOfAGlyphSpreadsAndShifts)
{
    auto shadowed = std::make_shared<FontWithShadow>(squares(), glm::vec2 { 2, 2 }, nullptr, 1.0f);
    const auto shadow = shadowed->renderGlyph(3, 0);
    ASSERT_NE(shadow.image, nullptr);
    // The image grows by the kernel's cell count, 3 + 4 = 7. Spreading 3 pixels over 4 cells
    // reaches only 6 columns, so the last row and column stay empty, as the final check on p
    // shows.
    EXPECT_EQ(shadow.image->getWidth(), 7u);
    EXPECT_EQ(shadow.image->getHeight(), 7u);
    EXPECT_FLOAT_EQ(shadow.offset.x, 0.0f); // glyph offset (1, 2) plus (-1, -1)
    EXPECT_FLOAT_EQ(shadow.offset.y, 1.0f);
    const uint8_t* p = shadow.image->getData();
    EXPECT_EQ(p[0], 0); // corner cell of the kernel is 0
    EXPECT_EQ(p[1], 127); // top edge: half weight
    // Pixel (1, 1) meets a kernel cell of full weight; half weight above gave 0.5 * 255 = 127.5,
    // cut to 127.
    EXPECT_EQ(p[7 + 1], 255);
    EXPECT_EQ(p[7 * 6 + 6], 0);
}

TEST(FontWithShadow, ZeroOffsetGivesHalfIntensityAndClampingHoldsAtThree)
{
    auto half = std::make_shared<FontWithShadow>(squares(0.5f), glm::vec2 { 0, 0 }, nullptr, 1.0f);
    auto shadow = half->renderGlyph(3, 0);
    // A one cell kernel still adds its cell, 3 + 1 = 4, and shifts nothing, so the glyph's own
    // offset (1, 2) remains.
    EXPECT_EQ(shadow.image->getWidth(), 4u);
    EXPECT_EQ(shadow.image->getData()[0], 127);
    EXPECT_FLOAT_EQ(shadow.offset.x, 1.0f);
    EXPECT_FLOAT_EQ(shadow.offset.y, 2.0f);

    auto strong = std::make_shared<FontWithShadow>(squares(), glm::vec2 { 2, 2 }, nullptr, 3.0f);
    shadow = strong->renderGlyph(3, 0);
    EXPECT_EQ(shadow.image->getData()[7 + 1], 255);
    EXPECT_EQ(shadow.image->getData()[1], 255); // 1.5 * 255 clamps too
}

TEST(FontWithShadow, LayersAndMetricsComeFromTheInnerFont)
{
    auto inner = squares(0.5f);
    inner->ascender = 800;
    auto shadowed = std::make_shared<FontWithShadow>(inner, glm::vec2 { 1, 1 }, nullptr, 1.0f);
    // Layer 0 is the shadow and the inner font's layers follow, so layer 1 here is the inner layer
    // 0 and renders at the plain width of 3.
    EXPECT_EQ(shadowed->getLayerCount(), 2);
    EXPECT_TRUE(shadowed->isShadowLayer(0));
    EXPECT_FALSE(shadowed->isShadowLayer(1));
    EXPECT_EQ(shadowed->getAscender(), 800.0f);
    EXPECT_EQ(shadowed->getScale(), 0.5f);
    EXPECT_EQ(shadowed->getGlyphAdvance(3), 3.0f);
    EXPECT_EQ(shadowed->getPrimaryFont(), inner);
    EXPECT_EQ(shadowed->renderGlyph(3, 1).image->getWidth(), 3u);

    const auto present = shadowed->getGlyph('a');
    // The wrapper names itself as the font, even for a missing glyph. Callers therefore have to
    // look at the index, where -1 means missing, and not at the font.
    EXPECT_EQ(present.font, shadowed);
    EXPECT_EQ(present.index, 3);
    const auto missing = shadowed->getGlyph('z');
    EXPECT_EQ(missing.font, shadowed);
    EXPECT_EQ(missing.index, -1);
    EXPECT_EQ(shadowed->renderGlyph(0, 0).image, nullptr);
}

TEST(FontWithShadow, InnerWithoutLayersHasNoShadow)
{
    auto composite = std::make_shared<NX3::DummyFont>();
    auto shadowed = std::make_shared<FontWithShadow>(composite, glm::vec2 { 2, 2 }, nullptr, 1.0f);
    EXPECT_EQ(shadowed->renderGlyph(0, 0).image, nullptr);
    // A null inner font is accepted; what remains is the shadow layer alone.
    auto orphan = std::make_shared<FontWithShadow>(nullptr, glm::vec2 { 2, 2 }, nullptr, 1.0f);
    EXPECT_EQ(orphan->getLayerCount(), 1);
}

TEST(FontWithShadow, TextLayerSharesTheRegionOfThePlainFont)
{
    TextTest::Atlas atlas;
    NX3::FreeTypeFontDescription description;
    description.size = 24.0f;
    auto plain = std::make_shared<NX3::FreeTypeFont>(
        atlas.manager, TextTest::fileStream(TextTest::kDejaVuSans), description, 0.5f);
    // The offset is in layout units: 2 / 0.5 = 4 pixels, so the kernel runs from -2 to 4, seven
    // cells. Both regions include the border, so it cancels out when their widths are compared.
    auto shadowed = std::make_shared<FontWithShadow>(plain, glm::vec2 { 2, 2 }, atlas.manager, 1.0f);
    const uint32_t glyph = static_cast<uint32_t>(shadowed->getGlyph('H').index);
    const int32_t text = plain->getGlyphRegionId(glyph, 0);
    // The text layer is answered by the plain font itself, so the atlas does not hold the same
    // glyph twice.
    EXPECT_EQ(shadowed->getGlyphRegionId(glyph, 1), text);
    const int32_t shadow = shadowed->getGlyphRegionId(glyph, 0);
    EXPECT_NE(shadow, text);
    ASSERT_NE(atlas.manager->getRegion(shadow), nullptr);
    // kernel of offset (4, 4) pixels: 7 wider than the glyph, plus the border
    EXPECT_FLOAT_EQ(atlas.manager->getRegion(shadow)->size.x, atlas.manager->getRegion(text)->size.x + 7 * 0.5f);
}
