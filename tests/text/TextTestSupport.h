/*
 * Lets atlas and font logic run with no real textures, by replacing the graphics side of the text
 * library with recording fakes. Atlas registers an event bus, a FakeFontProvider and a
 * PackerFactory in one service locator and builds a TestTextureManager on it. Pages made by that
 * manager are FakeTexture objects, and fillTexture only notes the image, its size and the upload
 * count on them. SquareFont supplies glyphs whose size and pixel value follow from their index, so
 * a test can work out the expected atlas content by hand.
 */
#pragma once

#include <cstdint>
#include <map>
#include <memory>

#include "nxkit/core/EventBus.h"
#include "nxkit/core/Services.h"
#include "nxkit/text/AbstractFont.h"
#include "nxkit/text/FontTextureManager.h"
#include "nxkit/text/IFontProvider.h"
#include "nxkit/text/IShaderResource.h"
#include "nxkit/text/ITexture.h"
#include "nxkit/text/Image.h"
#include "nxkit/text/SkylineAtlasPacker.h"

namespace TextTest {

struct FakeTexture : NX3::ITexture {
    glm::uvec2 getSize() const override { return size; }
    uint32_t getNativeHandle() const override { return 0; }
    glm::uvec2 size { 0, 0 };
    std::shared_ptr<NX3::IImage> image;
    int fills = 0;
};

struct FakeShaderResource : NX3::IShaderResource {
    std::shared_ptr<void> getNativeShader() const override { return {}; }
};

/// Records page uploads on the fake textures.
struct FakeFontProvider : NX3::IFontProvider {
    std::shared_ptr<NX3::IFontResource> getDefaultFont() override { return {}; }
    std::shared_ptr<NX3::IFontResource> getFontByName(const std::string&) override { return {}; }
    std::shared_ptr<NX3::IShaderResource> getShaderResource() override { return shader; }
    int32_t getDefaultAlignment() override { return 0; }
    void fillTexture(const std::shared_ptr<NX3::ITexture>& texture, const std::shared_ptr<NX3::IImage>& image) override
    {
        // The cast is unchecked, so textures passed here must be FakeTexture objects, as
        // TestTextureManager::createTexture makes them. The image is shared rather than copied, so
        // later changes to its pixels show through the fake.
        auto* fake = static_cast<FakeTexture*>(texture.get());
        fake->image = image;
        fake->size = { static_cast<uint32_t>(image->getWidth()), static_cast<uint32_t>(image->getHeight()) };
        ++fake->fills;
        ++fills;
    }
    std::shared_ptr<NX3::IShaderResource> shader = std::make_shared<FakeShaderResource>();
    // Total over all textures, while FakeTexture::fills counts uploads to one page.
    int fills = 0;
};

struct TestTextureManager : NX3::FontTextureManager {
    using NX3::FontTextureManager::FontTextureManager;
    std::shared_ptr<NX3::ITexture> createTexture() override { return std::make_shared<FakeTexture>(); }
};

/// Services with an event bus, a fake provider and packers of the given page size.
struct PackerFactory : NX3::IIncrementalAtlasPackerFactory {
    explicit PackerFactory(size_t side)
        : side(side)
    {
    }
    std::shared_ptr<NX3::IIncrementalAtlasPacker> create() override
    {
        // Each call gives a new, empty square packer, so a small side lets a test fill a page with
        // few glyphs.
        return std::make_shared<NX3::SkylineAtlasPacker>(side, side, true);
    }
    size_t side;
};

struct Atlas {
    explicit Atlas(size_t pageSide = 1024)
    {
        services->set<NX3::EventBus>(std::make_shared<NX3::EventBus>());
        services->set<NX3::IFontProvider>(provider);
        services->set<NX3::IIncrementalAtlasPackerFactory>(std::make_shared<PackerFactory>(pageSide));
        // Built last, so the three services are already registered when its constructor receives
        // the locator.
        manager = std::make_shared<TestTextureManager>(services);
    }
    std::shared_ptr<NX3::Services> services = std::make_shared<NX3::Services>();
    std::shared_ptr<FakeFontProvider> provider = std::make_shared<FakeFontProvider>();
    std::shared_ptr<TestTextureManager> manager;
};

inline std::shared_ptr<NX3::Image> filledImage(size_t width, size_t height, uint8_t value = 255)
{
    auto image = NX3::Image::create(width, height, 0);
    // One byte per pixel: a 3 by 2 image holds 6 bytes, all equal to value.
    image->pixels.assign(width * height, value);
    return image;
}

/// A font whose glyph g is a g by g square (glyph 0: no image), counting its renders.
class SquareFont : public NX3::AbstractFont {
public:
    using NX3::AbstractFont::AbstractFont;
    float getSize() const override { return 10.0f; }
    float getUnitsPerEm() const override { return 1000.0f; }
    float getScale() const override { return scale; }
    float getAscender() const override { return ascender; }
    float getDescender() const override { return descender; }
    float getLineGap() const override { return lineGap; }
    NX3::GlyphRef getGlyph(uint32_t codePoint) override
    {
        const auto found = glyphs.find(codePoint);
        // Code points missing from the glyphs map give index -1, still paired with this font.
        return { self(), found == glyphs.end() ? -1 : found->second };
    }
    float getGlyphAdvance(uint32_t glyph) override { return static_cast<float>(glyph); }
    int32_t getLayerCount() const override { return 1; }
    NX3::GlyphBitmap renderGlyph(uint32_t glyph, int32_t layer) override
    {
        // Counted before the early return, so requests that yield no image count too.
        ++renders;
        if (glyph == 0 || layer != 0) {
            return {};
        }
        // Glyph 5 gives a 5 by 5 image filled with 5, offset by (1, 2). The fill is narrowed to
        // uint8_t, so pixel values repeat from glyph 256 on.
        return { filledImage(glyph, glyph), { 1.0f, 2.0f } };
    }

    std::map<uint32_t, int32_t> glyphs;
    float scale = 1.0f;
    float ascender = 0.0f;
    float descender = 0.0f;
    float lineGap = 0.0f;
    int renders = 0;
};

} // namespace TextTest
