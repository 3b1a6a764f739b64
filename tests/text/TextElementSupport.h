#pragma once

// Text elements find their services in the process-wide locator and their fonts through the
// resource hooks; this fixture puts test doubles in both and takes them out again.

#include <cfloat>
#include <map>
#include <memory>
#include <set>

#include <gtest/gtest.h>

#include "TextTestSupport.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/text/FontWithShadow.h"
#include "nxkit/text/NX2FontResource.h"
#include "nxkit/text/TextAttribute.h"
#include "nxkit/text/TextResources.h"

namespace TextTest {

constexpr float kUnlimited = FLT_MAX;

/// Size 10 over 1000 units, ascender 800, descender -200: lines 10 tall, baseline at 8, so a
/// glyph's box starts at the top of its line. Letters, digits and "|" are glyph 1, a 10 by 10
/// box advancing 10; a space is glyph 2, advancing 10 with no image.
class BoxFont : public NX3::AbstractFont {
public:
    static constexpr int32_t Box = 1;
    static constexpr int32_t Blank = 2;

    using NX3::AbstractFont::AbstractFont;
    float getSize() const override { return 10.0f; }
    float getUnitsPerEm() const override { return 1000.0f; }
    float getAscender() const override { return 800.0f; }
    float getDescender() const override { return -200.0f; }
    float getLineGap() const override { return 0.0f; }
    NX3::GlyphRef getGlyph(uint32_t codePoint) override
    {
        if (codePoint == U' ') {
            return { self(), Blank };
        }
        const bool letter = (codePoint >= U'a' && codePoint <= U'z') || (codePoint >= U'A' && codePoint <= U'Z')
            || (codePoint >= U'0' && codePoint <= U'9') || codePoint == U'|';
        return { self(), letter ? Box : -1 };
    }
    float getGlyphAdvance(uint32_t glyph) override { return glyph == Box || glyph == Blank ? 10.0f : 0.0f; }
    int32_t getLayerCount() const override { return 1; }
    NX3::GlyphBitmap renderGlyph(uint32_t glyph, int32_t layer) override
    {
        if (glyph != Box || layer != 0) {
            return {};
        }
        return { filledImage(10, 10), { 0.0f, 0.0f } };
    }
};

/// A font set by number, as the resource manager hands them out.
struct FontResources {
    FontResources()
    {
        TextResources::fontResource = [this](int64_t resource) -> std::shared_ptr<NX3::IFontResource> {
            const auto found = fonts.find(resource);
            return found == fonts.end() ? nullptr : found->second;
        };
    }
    ~FontResources() { TextResources::fontResource = nullptr; }
    std::map<int64_t, std::shared_ptr<NX3::IFontResource>> fonts;
};

/// The default font of the text services: a box font.
struct BoxFontProvider : FakeFontProvider {
    std::shared_ptr<NX3::IFontResource> getDefaultFont() override { return defaultFont; }
    std::shared_ptr<NX3::IFontResource> defaultFont;
};

/// Atlas, provider and bus in the process-wide locator; pooled objects drained at the end.
class TextElementTest : public testing::Test {
protected:
    void SetUp() override
    {
        auto services = NX3::Services::instance();
        services->set<NX3::IFontTextureManager>(atlas.manager);
        services->set<NX3::IFontProvider>(provider);
        boxFont = std::make_shared<BoxFont>(atlas.manager);
        box = std::make_shared<NX2FontResource>(boxFont);
        provider->defaultFont = box;
        resources.fonts[kBoxFont] = box;
    }
    void TearDown() override
    {
        ZAutoreleasePool::drain();
        auto services = NX3::Services::instance();
        services->set<NX3::IFontTextureManager>(nullptr);
        services->set<NX3::IFontProvider>(nullptr);
    }

    /// White box-font text, left aligned.
    NX3::TextAttribute boxAttribute() const { return NX3::TextAttribute(NX3::Services::instance(), box); }

    std::shared_ptr<NX3::IFontResource> shadowed(glm::vec2 offset)
    {
        return std::make_shared<NX2FontResource>(
            std::make_shared<NX3::FontWithShadow>(boxFont, offset, atlas.manager, 1.0f));
    }

    static constexpr int64_t kBoxFont = 7;

    Atlas atlas;
    std::shared_ptr<BoxFontProvider> provider = std::make_shared<BoxFontProvider>();
    std::shared_ptr<BoxFont> boxFont;
    std::shared_ptr<NX3::IFontResource> box;
    FontResources resources;
};

} // namespace TextTest
