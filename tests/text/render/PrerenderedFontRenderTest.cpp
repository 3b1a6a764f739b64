/*
 * Tests fonts whose glyphs are quads of a ready-made texture. quadTexture builds such a texture
 * and makeFont pairs its quads with a string, the first character taking quad 0, the next quad 1.
 * The tests cover advances and glyph indices, line metrics and font tables, and finally a full
 * trip in which FreeType bitmaps are copied into a texture and drawn back through the region the
 * font registers. The fixture owns the textures and the atlas manager, which sits in the global
 * locator during each test.
 */
#include "nxkit/text/PrerenderedFont.h"

#include "nxkit/core/Services.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/DummyFont.h"
#include "nxkit/text/FontTextureWrapper.h"
#include "nxkit/text/FreeTypeFont.h"
#include "nxkit/text/NX2FontShaderResource.h"
#include "nxkit/text/NX2FontTextureManager.h"
#include "nxkit/ui/ColoredTexturedShader.h"
#include "nxkit/ui/GLDrawing.h"
#include "tests/text/FontFiles.h"
#include "tests/ui/render/RenderTest.h"

namespace {

/// Registers a glyph atlas in the process-wide locator, where prerendered fonts look for it.
class PrerenderedFontTest : public RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        // Created on the same global locator it is then registered in, before a test builds its
        // first font.
        manager = std::make_shared<NX2::FontTextureManager>(NX3::Services::instance());
        NX3::Services::instance()->set<NX3::IFontTextureManager>(manager);
    }
    void TearDown() override
    {
        // The locator outlives the test, so the manager is taken out again to keep later tests
        // from finding it. Textures are released before the base class tears down the rendering
        // set-up.
        NX3::Services::instance()->set<NX3::IFontTextureManager>(nullptr);
        for (Texture2D* texture : textures) {
            texture->release();
        }
        RenderTest::TearDown();
    }

    /// A texture whose quads have the given widths, side by side, and the given heights.
    Texture2D* quadTexture(const std::vector<Rect>& quads, const std::vector<uint8_t>& rgba, uint32_t width,
        uint32_t height)
    {
        auto* texture = new Texture2D();
        texture->initWithPixels(rgba.data(), PIXEL_FORMAT_RGBA8888, width, height, false, true);
        texture->reserveQuads(static_cast<int32_t>(quads.size()));
        for (size_t i = 0; i < quads.size(); ++i) {
            // The quad's position in the list becomes its glyph index.
            texture->setQuad(quads[i], false, 0, static_cast<int32_t>(i), 1.0f);
        }
        // Hands the creation reference to the fixture; tests must not release the texture
        // themselves.
        textures.push_back(texture);
        return texture;
    }

    std::shared_ptr<NX2::FontTextureManager> manager;
    std::vector<Texture2D*> textures;
};

std::shared_ptr<NX::PrerenderedFont> makeFont(const char32_t* characters, Texture2D* texture, int32_t spacing,
    int32_t space)
{
    return std::make_shared<NX::PrerenderedFont>(ZString::createWithUtf32(characters), texture, spacing, 0, space);
}

} // namespace

TEST_F(PrerenderedFontTest, AdvancesAndSyntheticGlyphs)
{
    auto* texture = quadTexture({ { 0, 0, 20, 30 }, { 20, 0, 24, 30 } }, std::vector<uint8_t>(64 * 32 * 4), 64, 32);
    auto font = makeFont(U"AB", texture, 2, 10);
    struct Case {
        const char* name;
        uint32_t codePoint;
        int32_t glyph;
        float advance;
    };
    // Advance is glyph width plus the spacing of 2: A gives 20 + 2 = 22, B 24 + 2 = 26 and the
    // space 10 + 2 = 12. With two quads at 0 and 1, index 2 is the blank shared by the space
    // characters, and index 3 is a glyph of no width that advances by the spacing alone.
    const Case cases[] = {
        { "A", 'A', 0, 22 },
        { "B", 'B', 1, 26 },
        { "space", 0x20, 2, 12 },
        { "no-break space", 0xA0, 2, 12 },
        { "six-per-em space", 0x2006, 2, 12 },
        { "newline", 0x0A, 3, 2 },
        { "asterisk", '*', 3, 2 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto ref = font->getGlyph(c.codePoint);
        EXPECT_EQ(ref.font, font);
        EXPECT_EQ(ref.index, c.glyph);
        EXPECT_FLOAT_EQ(font->getGlyphAdvance(static_cast<uint32_t>(c.glyph)), c.advance);
    }
    // A character the font lacks is handed to the shared dummy font with index -1 instead of a
    // null font.
    EXPECT_EQ(font->getGlyph('C').font, NX3::DummyFont::sharedInstance);
    EXPECT_EQ(font->getGlyph('C').index, -1);
    EXPECT_FLOAT_EQ(font->getGlyphAdvance(99), 2.0f);
    // -1 means nothing to draw: the space has no quad, layer 1 does not exist and 99 is past the
    // last glyph.
    EXPECT_EQ(font->addGlyphToAtlas(2, 0), -1);
    EXPECT_EQ(font->addGlyphToAtlas(0, 1), -1);
    EXPECT_EQ(font->addGlyphToAtlas(99, 0), -1);
}

TEST_F(PrerenderedFontTest, LineMetricsFromTheFirstQuad)
{
    auto* texture = quadTexture({ { 0, 0, 20, 36 } }, std::vector<uint8_t>(64 * 64 * 4), 64, 64);
    // Set before the font is made, so the offset is in place whenever the font reads its metrics.
    texture->quadOffsets[0].y = 4;
    auto font = makeFont(U"A", texture, 0, 10);
    // Ascender and descender together span 24 + 16 = 40, which is the quad height of 36 plus its
    // offset of 4.
    EXPECT_FLOAT_EQ(font->getAscender(), 24.0f);
    EXPECT_FLOAT_EQ(font->getDescender(), -16.0f);
    EXPECT_FLOAT_EQ(font->getSize(), 1.0f);
    size_t length = 0;
    EXPECT_NE(font->getFontTable(0x6B65726E, length), nullptr);
    // The table is 18 bytes long without pairs and grows by 6 for a kerning pair, giving 24 below.
    EXPECT_EQ(length, 18u);
    font->addKerningPair(0, 1, -3);
    font->getFontTable(0x6B65726E, length);
    EXPECT_EQ(length, 24u);
    // An unsupported table returns null and also resets length, which still held 24 from the call
    // before.
    EXPECT_EQ(font->getFontTable(0x68656164, length), nullptr);
    EXPECT_EQ(length, 0u);
}

// Two DejaVu glyphs rendered by FreeType into an RGBA texture at test time, drawn back
// through the atlas region the font registers for them.
TEST_F(PrerenderedFontTest, GlyphFromDejaVuIsDrawnFromItsOwnTexture)
{
    NX3::FreeTypeFontDescription description;
    description.size = 24.0f;
    // No manager is needed, because this font only renders bitmaps and never adds glyphs to an
    // atlas.
    auto source = std::make_shared<NX3::FreeTypeFont>(
        nullptr, TextTest::fileStream(TextTest::kDejaVuSans), description, 1.0f);
    const uint32_t width = 64;
    const uint32_t height = 32;
    std::vector<uint8_t> rgba(width * height * 4, 0);
    std::vector<Rect> quads;
    std::vector<std::shared_ptr<NX3::IImage>> images;
    for (char32_t c : std::u32string(U"HI")) {
        const auto bitmap = source->renderGlyph(static_cast<uint32_t>(source->getGlyph(c).index), 0);
        const float x = quads.empty() ? 0.0f : quads.back().x + quads.back().width;
        auto& image = *bitmap.image;
        for (size_t row = 0; row < image.getHeight(); ++row) {
            for (size_t column = 0; column < image.getWidth(); ++column) {
                const uint8_t v = image.getData()[row * image.getWidth() + column];
                // Four bytes per pixel: row 2, x 18 and column 3 give (2 * 64 + 18 + 3) * 4 = 596.
                uint8_t* out = &rgba[(row * width + static_cast<size_t>(x) + column) * 4];
                out[0] = out[1] = out[2] = out[3] = v; // white, premultiplied
            }
        }
        quads.push_back({ x, 0, static_cast<float>(image.getWidth()), static_cast<float>(image.getHeight()) });
        // Kept as the reference for the pixel comparison at the end.
        images.push_back(bitmap.image);
    }
    auto* texture = quadTexture(quads, rgba, width, height);
    auto font = makeFont(U"HI", texture, 1, 8);

    // Glyph 1 is the I. Its quad does not start at 0, so a region that ignored the quad's position
    // would draw the wrong part of the texture.
    const int32_t id = font->getGlyphRegionId(1, 0);
    const auto* region = manager->getRegion(id);
    ASSERT_NE(region, nullptr);
    EXPECT_EQ(region->shader, font->getShaderResource());
    EXPECT_FLOAT_EQ(region->size.x, quads[1].width);
    // Texture coordinates are fractions of the texture width: a quad starting at pixel 16 of 64
    // would begin at 0.25.
    EXPECT_FLOAT_EQ(region->texCoords[0].x, quads[1].x / width);
    // Asking again must return the registered id, not add a second region.
    EXPECT_EQ(font->getGlyphRegionId(1, 0), id);

    // draw the I quad with the region's coordinates at (10, 10)
    auto* wrapper = static_cast<NX2::FontTextureWrapper*>(region->texture.get());
    wrapper->texture->bind(false);
    const float l = 10;
    const float t = 10;
    // The region's offset is left out on purpose of comparison: the quad starts at exactly (10,
    // 10), where the pixel loop begins reading.
    const float points[] = { l, t, l + region->size.x, t, l, t + region->size.y, l + region->size.x,
        t + region->size.y };
    float texCoords[8];
    float colors[16];
    for (int k = 0; k < 4; ++k) {
        texCoords[2 * k] = region->texCoords[k].x;
        texCoords[2 * k + 1] = region->texCoords[k].y;
        for (int j = 0; j < 4; ++j) {
            colors[4 * k + j] = 1.0f;
        }
    }
    // Set here because this fixture's SetUp leaves blending alone, and the copied pixels are
    // already premultiplied.
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    auto* shader = static_cast<TexturedShader*>(
        static_cast<NX::NX2FontShaderResource*>(region->shader.get())->shader());
    drawColoredTexturedVertices(points, colors, texCoords, 4, wrapper->texture->glName, GL_TRIANGLE_STRIP, shader);
    auto& image = *images[1];
    int mismatches = 0;
    for (size_t row = 0; row < image.getHeight(); ++row) {
        for (size_t column = 0; column < image.getWidth(); ++column) {
            const Pixel p = readPixel(10 + static_cast<int32_t>(column), 10 + static_cast<int32_t>(row));
            // White vertex colours leave the texture's alpha unchanged, so it should equal the
            // FreeType coverage to within 3 levels.
            mismatches += std::abs(p.a - image.getData()[row * image.getWidth() + column]) > 3;
        }
    }
    EXPECT_EQ(mismatches, 0);
}
