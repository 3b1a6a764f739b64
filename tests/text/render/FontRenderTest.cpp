/*
 * Draws glyphs through the real shader, provider and texture manager, then reads the framebuffer
 * back and compares it with the bitmaps the fonts render. TextServices gives each test its own
 * locator, dejaVu makes a font on its manager, and a glyph region id from the font is turned into
 * a region by that manager. drawRegion puts the region on screen, and coverageMismatches checks
 * the alpha channel against a fresh renderGlyph result. Two tests also replace the GL context
 * midway and expect the same pixels once textures and shaders are rebuilt.
 */
#include "nxkit/core/EventBus.h"
#include "nxkit/text/ApplicationRebindingStarted.h"
#include "nxkit/text/FontProvider.h"
#include "nxkit/text/FontShader.h"
#include "nxkit/text/FontTexture.h"
#include "nxkit/text/FontTextureWrapper.h"
#include "nxkit/text/FontWithShadow.h"
#include "nxkit/text/FreeTypeFont.h"
#include "nxkit/text/Image.h"
#include "nxkit/text/NX2FontResource.h"
#include "nxkit/text/NX2FontShaderResource.h"
#include "nxkit/text/NX2FontTextureManager.h"
#include "nxkit/text/SkylineAtlasPacker.h"
#include "nxkit/text/SystemFont.h"
#include "nxkit/platform/host/FontFileLookup.h"
#include "nxkit/ui/GLDrawing.h"
#include "nxkit/ui/Shader.h"
#include "tests/text/FontFiles.h"
#include "tests/ui/render/RenderTest.h"

namespace {

/// The text services as the framework registers them, on their own locator.
struct TextServices {
    TextServices()
    {
        services->set<NX3::EventBus>(std::make_shared<NX3::EventBus>());
        services->set<NX3::IIncrementalAtlasPackerFactory>(std::make_shared<NX3::SkylineAtlasPackerFactory>());
        services->set<NX3::IFontProvider>(provider);
        manager = std::make_shared<NX2::FontTextureManager>(services);
        services->set<NX3::IFontTextureManager>(manager);
    }
    // the manager holds the services that hold it
    ~TextServices() { services->releaseAll(); }
    // The font adds its glyphs to this object's manager, so regions must be looked up there. The
    // scale goes to the font apart from the point size in the description.
    std::shared_ptr<NX3::FreeTypeFont> dejaVu(float size, float scale) const
    {
        NX3::FreeTypeFontDescription description;
        description.size = size;
        return std::make_shared<NX3::FreeTypeFont>(
            manager, TextTest::fileStream(TextTest::kDejaVuSans), description, scale);
    }

    std::shared_ptr<NX3::Services> services = std::make_shared<NX3::Services>();
    std::shared_ptr<NX2::FontProvider> provider = std::make_shared<NX2::FontProvider>();
    std::shared_ptr<NX2::FontTextureManager> manager;
};

// Returns a borrowed pointer that the wrapper keeps alive; filling the wrapper again can replace
// the texture behind it. The cast is unchecked, so the region must come from a manager or test
// that uses FontTextureWrapper.
Texture2D* pageTexture(const NX3::AtlasRegion& region)
{
    return static_cast<NX2::FontTextureWrapper*>(region.texture.get())->texture.get();
}

/// Draws one region with the pen at (x, y), as the text element draws a glyph quad.
void drawRegion(const NX3::AtlasRegion& region, float x, float y, const RGBAColor& color)
{
    Texture2D* texture = pageTexture(region);
    texture->bind(false);
    // The region offset moves the quad from the pen position to where the bitmap's top-left corner
    // belongs. With the pen at 10 and an offset of 2, the left edge is at 12.
    const float left = x + region.offset.x;
    const float top = y + region.offset.y;
    // Corners run top-left, top-right, bottom-left, bottom-right, the order a four-vertex triangle
    // strip needs. region.texCoords has to follow the same order, or the glyph would come out
    // flipped or twisted.
    const float points[] = { left, top, left + region.size.x, top, left, top + region.size.y, left + region.size.x,
        top + region.size.y };
    float texCoords[8];
    float colors[16];
    for (int k = 0; k < 4; ++k) {
        texCoords[2 * k] = region.texCoords[k].x;
        texCoords[2 * k + 1] = region.texCoords[k].y;
        // All four corners get the same colour, so the quad has no gradient.
        colors[4 * k] = color.r;
        colors[4 * k + 1] = color.g;
        colors[4 * k + 2] = color.b;
        colors[4 * k + 3] = color.a;
    }
    auto* shader = static_cast<TexturedShader*>(
        static_cast<NX::NX2FontShaderResource*>(region.shader.get())->shader());
    drawColoredTexturedVertices(points, colors, texCoords, 4, texture->glName, GL_TRIANGLE_STRIP, shader);
}

/// How many framebuffer pixels differ from the glyph's coverage by more than the tolerance,
/// with the glyph's bitmap drawn 1:1 with its top-left at (x, y).
int coverageMismatches(const NX3::GlyphBitmap& bitmap, int32_t x, int32_t y, int tolerance)
{
    // Needs a bitmap with an image; an empty glyph must not be passed in.
    auto& image = *bitmap.image;
    int mismatches = 0;
    for (size_t row = 0; row < image.getHeight(); ++row) {
        for (size_t column = 0; column < image.getWidth(); ++column) {
            const int expected = image.getData()[row * image.getWidth() + column];
            // The caller adds the bitmap's offset to the pen position before passing x and y,
            // since this function reads from exactly that corner.
            const Pixel p = readPixel(x + static_cast<int32_t>(column), y + static_cast<int32_t>(row));
            // Only alpha is compared, so the glyph must be drawn with alpha 1 over a cleared
            // background. With tolerance 3, coverage 128 accepts 125 to 131; the comparison adds 1
            // for a mismatch and 0 otherwise.
            mismatches += std::abs(p.a - expected) > tolerance;
        }
    }
    return mismatches;
}

RGBAColor white()
{
    RGBAColor c;
    c.r = c.g = c.b = c.a = 1.0f;
    return c;
}

class FontRenderTest : public RenderTest {
protected:
    void SetUp() override
    {
        RenderTest::SetUp();
        // Source factor GL_ONE suits colours already multiplied by their alpha; GL_SRC_ALPHA would
        // apply coverage twice at glyph edges. Blend state belongs to the current context, so
        // tests that replace the context set it again.
        glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    }
};

} // namespace

TEST_F(FontRenderTest, ShaderTurnsCoverageIntoPremultipliedColour)
{
    EXPECT_EQ(NX::FontShader::getInstance(), NX::FontShader::getInstance());
    EXPECT_STREQ(NX::FontShader::getInstance()->className(), "FontShader");
    TextServices text;
    auto image = NX3::Image::create(2, 2, 0);
    // A uniform image makes the result independent of texture filtering when 2 by 2 texels are
    // stretched over 16 by 16 pixels.
    image->pixels.assign(4, 128);
    auto wrapper = std::make_shared<NX2::FontTextureWrapper>();
    text.provider->fillTexture(wrapper, image);
    NX3::AtlasRegion region;
    region.shader = text.provider->getShaderResource();
    region.texture = wrapper;
    region.size = { 16, 16 };
    region.texCoords = { glm::vec2 { 0, 0 }, glm::vec2 { 1, 0 }, glm::vec2 { 0, 1 }, glm::vec2 { 1, 1 } };
    drawRegion(region, 8, 8, white());
    // The quad covers 8 to 24 on both axes, so (16, 16) is its centre and (4, 4) lies outside.
    // White at coverage 128 must give 128 in the colour channels as well as in alpha.
    EXPECT_PIXEL(readPixel(16, 16), (Pixel { 128, 128, 128, 128 }), 2);
    EXPECT_PIXEL(readPixel(4, 4), (Pixel { 0, 0, 0, 0 }), 0);
}

TEST_F(FontRenderTest, FillTextureMakesALuminanceTextureOverTheImage)
{
    TextServices text;
    auto image = std::make_shared<NX3::AtlasImage>(1024, 1024, 0, 1);
    auto wrapper = std::make_shared<NX2::FontTextureWrapper>();
    text.provider->fillTexture(wrapper, image);
    EXPECT_EQ(wrapper->getSize(), glm::uvec2(1024, 1024));
    EXPECT_EQ(wrapper->image, image);
    auto* first = static_cast<NX2::FontTexture*>(wrapper->texture.get());
    ASSERT_NE(first, nullptr);
    EXPECT_STREQ(first->className(), "FontTexture");
    EXPECT_EQ(first->pixelFormat, PIXEL_FORMAT_L8);
    // Equal pointers show that the texture reads the image's own memory instead of a copy, so the
    // image has to outlive its use by the texture.
    EXPECT_EQ(first->pixels, image->getData());
    EXPECT_EQ(first->retainCount, 1);
    // The extra reference keeps the first texture alive across the second fill. Its count goes
    // from 1 to 2 here and back to 1 when the wrapper drops it, and the final release gives up the
    // test's own reference.
    first->retain();
    text.provider->fillTexture(wrapper, image);
    EXPECT_NE(wrapper->texture.get(), first);
    EXPECT_EQ(first->retainCount, 1); // the wrapper let it go
    first->release();

    auto odd = NX3::Image::create(3, 3, 0);
    odd->pixels.assign(9, 1);
    // Capturing starts only now, so the single message expected below belongs to the rejected 3 by
    // 3 image. A rejected fill leaves the wrapper with its former image.
    TextTest::LogCapture capture;
    text.provider->fillTexture(wrapper, odd);
    EXPECT_EQ(wrapper->image, image);
    EXPECT_EQ(capture.messages.size(), 1u);
}

TEST_F(FontRenderTest, DefaultFontAndNamesOfTheProvider)
{
    TextServices text;
    const auto first = text.provider->getDefaultFont();
    const auto second = text.provider->getDefaultFont();
    // Each call returns a new resource object, but both lead to the same underlying font.
    EXPECT_NE(first, second);
    EXPECT_EQ(first->getFont(), second->getFont());
    EXPECT_EQ(text.provider->getFontByName("anything"), nullptr);
    EXPECT_EQ(text.provider->getDefaultAlignment(), 0);
}

TEST_F(FontRenderTest, FreeTypeGlyphIsDrawnFromTheAtlas)
{
    TextServices text;
    auto font = text.dejaVu(24.0f, 1.0f);
    const uint32_t glyph = static_cast<uint32_t>(font->getGlyph('H').index);
    const auto* region = text.manager->getRegion(font->getGlyphRegionId(glyph, 0));
    // Checked before use because the pointer is dereferenced for drawing.
    ASSERT_NE(region, nullptr);
    drawRegion(*region, 10, 10, white());
    // Rendered a second time, apart from the atlas copy, so the comparison covers packing, upload,
    // texture coordinates and shading in one go.
    const auto bitmap = font->renderGlyph(glyph, 0);
    EXPECT_EQ(coverageMismatches(bitmap, 10 + static_cast<int32_t>(bitmap.offset.x),
                  10 + static_cast<int32_t>(bitmap.offset.y), 3),
        0);
}

TEST_F(FontRenderTest, ShadowLayerLiesUnderTheText)
{
    TextServices text;
    auto plain = text.dejaVu(24.0f, 1.0f);
    // The shadow font wraps the plain one and offers two layers: 0 is the shadow, shifted by (2,
    // 2), and 1 is the text itself.
    auto font = std::make_shared<NX3::FontWithShadow>(plain, glm::vec2 { 2, 2 }, text.manager, 1.0f);
    const uint32_t glyph = static_cast<uint32_t>(font->getGlyph('l').index);
    // ids first: region pointers stay valid only until the next glyph is added
    const int32_t shadowId = font->getGlyphRegionId(glyph, 0);
    const int32_t bodyId = font->getGlyphRegionId(glyph, 1);
    const auto* shadow = text.manager->getRegion(shadowId);
    const auto* body = text.manager->getRegion(bodyId);
    ASSERT_NE(shadow, nullptr);
    ASSERT_NE(body, nullptr);
    RGBAColor red;
    red.r = 1.0f;
    red.g = 0.0f;
    red.b = 0.0f;
    red.a = 1.0f;
    // The shadow goes first, so that the white body covers it where the two overlap.
    drawRegion(*shadow, 10, 10, red);
    drawRegion(*body, 10, 10, white());
    // the stem of l: white inside, red just right of it and below its foot
    const auto bitmap = plain->renderGlyph(glyph, 0);
    const int32_t left = 10 + static_cast<int32_t>(bitmap.offset.x);
    const int32_t top = 10 + static_cast<int32_t>(bitmap.offset.y);
    // Both right and bottom are exclusive: they name the first column and row past the body's
    // bitmap, where only the shadow can show.
    const int32_t right = left + static_cast<int32_t>(bitmap.image->getWidth());
    const int32_t bottom = top + static_cast<int32_t>(bitmap.image->getHeight());
    EXPECT_PIXEL(readPixel((left + right) / 2, (top + bottom) / 2), (Pixel { 255, 255, 255, 255 }), 3);
    // one pixel below the solid foot: full kernel weight; two pixels: the half-weight rim
    EXPECT_PIXEL(readPixel((left + right) / 2, bottom), (Pixel { 255, 0, 0, 255 }), 3);
    EXPECT_PIXEL(readPixel((left + right) / 2, bottom + 1), (Pixel { 127, 0, 0, 127 }), 3);
    const Pixel beside = readPixel(right, (top + bottom) / 2);
    EXPECT_GT(beside.r, 40);
    EXPECT_EQ(beside.g, 0);
    // The shadow falls to the right and down, so three pixels left of the stem nothing may be
    // drawn.
    EXPECT_PIXEL(readPixel(left - 3, (top + bottom) / 2), (Pixel { 0, 0, 0, 0 }), 0);
}

TEST_F(FontRenderTest, PagesComeBackAfterALostContext)
{
    TextServices text;
    auto font = text.dejaVu(24.0f, 1.0f);
    const uint32_t glyph = static_cast<uint32_t>(font->getGlyph('H').index);
    const int32_t id = font->getGlyphRegionId(glyph, 0);
    drawRegion(*text.manager->getRegion(id), 10, 10, white());
    const auto bitmap = font->renderGlyph(glyph, 0);
    const int32_t x = 10 + static_cast<int32_t>(bitmap.offset.x);
    const int32_t y = 10 + static_cast<int32_t>(bitmap.offset.y);
    // Proves the drawing was correct before the context is replaced, so a later mismatch can only
    // stem from the rebuild.
    ASSERT_EQ(coverageMismatches(bitmap, x, y, 3), 0);
    // Holding the old texture keeps its address from being reused, which makes the inequality
    // check below meaningful.
    const auto oldTexture = text.manager->getRegion(id)->texture;

    ASSERT_TRUE(replaceRenderContext());
    // A new context starts with default state, so viewport, clear and blending are set again.
    // Shaders are relinked before anything is drawn, and the posted event is what makes the
    // manager recreate its pages.
    setRenderViewport();
    clear(0, 0, 0, 0);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    Shader::relinkAll();
    text.services->get<NX3::EventBus>()->post(NX3::Events::ApplicationRebindingStarted {});

    // Fetched anew, because the region now refers to another texture. The id stays the same, so
    // text that stored ids needs no new layout.
    const auto* region = text.manager->getRegion(id);
    EXPECT_NE(region->texture, oldTexture);
    EXPECT_EQ(font->getGlyphRegionId(glyph, 0), id);
    drawRegion(*region, 10, 10, white());
    EXPECT_EQ(coverageMismatches(bitmap, x, y, 3), 0);
}

TEST_F(FontRenderTest, ReloadUploadsTheSamePixelMemoryAgain)
{
    TextServices text;
    auto font = text.dejaVu(24.0f, 1.0f);
    const uint32_t glyph = static_cast<uint32_t>(font->getGlyph('H').index);
    const auto* region = text.manager->getRegion(font->getGlyphRegionId(glyph, 0));
    Texture2D* texture = pageTexture(*region);
    texture->bind(false);
    // Remembered before the context goes, to show that the reload uses the page image's own memory
    // again.
    const uint8_t* memory = text.manager->getImages()[0]->getData();

    ASSERT_TRUE(replaceRenderContext());
    setRenderViewport();
    clear(0, 0, 0, 0);
    glEnable(GL_BLEND);
    glBlendFunc(GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    Shader::relinkAll();
    // The old name belonged to the replaced context. Clearing it first makes the later check prove
    // that reload obtained a new one.
    texture->glName = Texture2D::kNoName;
    texture->reload();
    EXPECT_EQ(texture->pixels, memory);
    EXPECT_NE(texture->glName, Texture2D::kNoName);
    // The region pointer is still good here: no glyph was added since it was fetched, and the
    // reload works on the same texture object.
    drawRegion(*region, 10, 10, white());
    const auto bitmap = font->renderGlyph(glyph, 0);
    EXPECT_EQ(coverageMismatches(bitmap, 10 + static_cast<int32_t>(bitmap.offset.x),
                  10 + static_cast<int32_t>(bitmap.offset.y), 3),
        0);
}

TEST_F(FontRenderTest, JapaneseCharacterThroughTheSystemFont)
{
    // The lookup is a static hook shared by all system fonts. It is set just for the construction
    // below and cleared right after, so it does not carry over into other tests.
    NX2::SystemFont::fontFileLookup = findFontFile;
    TextServices text;
    auto font = std::make_shared<NX2::SystemFont>(text.manager, "STHeitiSC-Medium", 12.0f);
    NX2::SystemFont::fontFileLookup = nullptr;
    const uint32_t sun = 0x65E5; // 日
    const auto ref = font->getGlyph(sun);
    const auto* region = text.manager->getRegion(font->getGlyphRegionId(static_cast<uint32_t>(ref.index), 0));
    ASSERT_NE(region, nullptr);
    drawRegion(*region, 8, 8, white());
    // drawn at half the bitmap's size: a quarter of its coverage lands on the screen
    const auto bitmap = font->renderGlyph(sun, 0);
    double expected = 0;
    for (size_t k = 0; k < bitmap.image->getDataSize(); ++k) {
        expected += bitmap.image->getData()[k];
    }
    // Halving both sides divides the area by four. A solid 24 by 24 bitmap sums to 146880, and
    // drawn at 12 by 12 it leaves 36720.
    expected /= 4;
    double drawn = 0;
    for (int32_t y = 0; y < kRenderSize; ++y) {
        for (int32_t x = 0; x < kRenderSize; ++x) {
            drawn += readPixel(x, y).a;
        }
    }
    // Rules out a blank bitmap, for which zero drawn would match zero expected. The 10 percent
    // margin allows for filtering and rounding, since single pixels cannot be matched at half
    // size.
    EXPECT_GT(expected, 1000.0);
    EXPECT_NEAR(drawn, expected, expected * 0.1);
}
