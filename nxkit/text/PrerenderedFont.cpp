/*
 * Builds glyph tables from a character list and a texture of quads, and hands glyph images to the
 * atlas as regions of that texture instead of rendering them. A glyph id indexes both advances and
 * quadIndices, so the two must grow together: first one entry per listed character, then the space
 * glyph and the empty glyph, which have no quad. getGlyph turns a code point into such an id,
 * which getGlyphAdvance and addGlyphToAtlas take.
 */
#include "nxkit/text/PrerenderedFont.h"

#include "nxkit/core/Services.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/DummyFont.h"
#include "nxkit/text/FontTextureWrapper.h"
#include "nxkit/text/IFontTextureManager.h"
#include "nxkit/text/NX2FontShaderResource.h"
#include "nxkit/ui/ColoredTexturedShader.h"
#include "nxkit/ui/Texture2D.h"

namespace NX {

namespace {

constexpr uint32_t kKernTag = 0x6B65726E; // "kern"

// A null texture still gives a wrapper, so the font's own texture pointer is never null.
std::shared_ptr<NX3::ITexture> wrap(Texture2D* texture)
{
    auto wrapper = std::make_shared<NX2::FontTextureWrapper>();
    if (texture) {
        wrapper->texture = texture;
        wrapper->width = texture->width;
        wrapper->height = texture->height;
    }
    return wrapper;
}

} // namespace

PrerenderedFont::PrerenderedFont(const ZString* characters, Texture2D* fontTexture, int32_t spacing,
    int32_t lineLeading, int32_t spaceAdvance)
    : NX3::AbstractFont(NX3::Services::instance()->get<NX3::IFontTextureManager>())
    , texture(wrap(fontTexture))
    // the glyph pixels keep their own colours, tinted by the vertex colour
    , shaderResource(
          std::make_shared<NX2FontShaderResource>([]() -> Shader* { return ColoredTexturedShader::getInstance(); }))
    , leading(static_cast<float>(lineLeading))
    , characterSpacing(static_cast<float>(spacing))
{
    if (fontTexture && fontTexture->hasQuad(0)) {
        const Rect quad = fontTexture->getQuadRect(0);
        // With an offset of 4 and a height of 16 the line is 20: ascender 12, descender -8.
        const float lineHeight = fontTexture->quadOffsets[0].y + quad.height;
        ascender = 0.6f * lineHeight;
        descender = -(lineHeight - ascender);
    }
    const std::u32string text = characters ? characters->getText() : std::u32string();
    for (size_t i = 0; i < text.size(); ++i) {
        const auto index = static_cast<int32_t>(i);
        // A repeated character maps to its last position, yet each position still adds an entry,
        // which keeps ids equal to quad numbers.
        glyphIndexByCharacter[static_cast<uint32_t>(text[i])] = index;
        advances.push_back(fontTexture ? fontTexture->getQuadRect(index).width : 0.0f);
        quadIndices.push_back(index);
    }
    // Runs after the list, so these code points override listed ones. The id is read first because
    // addSynthetic appends at the current size.
    spaceGlyph = static_cast<int32_t>(advances.size());
    addSynthetic({ 0x20, 0xA0, 0x2006 }, static_cast<float>(spaceAdvance));
    emptyGlyph = static_cast<int32_t>(advances.size());
    addSynthetic({ 0x0A, 0x0D, 0x2A }, 0.0f);
}

void PrerenderedFont::addSynthetic(std::initializer_list<uint32_t> codePoints, float advance)
{
    const auto index = static_cast<int32_t>(advances.size());
    for (uint32_t c : codePoints) {
        glyphIndexByCharacter[c] = index;
    }
    advances.push_back(advance);
    quadIndices.push_back(-1);
}

void PrerenderedFont::addKerningPair(uint32_t first, uint32_t second, int16_t amount)
{
    kerning.addPair(first, second, amount);
}

NX3::GlyphRef PrerenderedFont::getGlyph(uint32_t codePoint)
{
    const auto found = glyphIndexByCharacter.find(codePoint);
    if (found == glyphIndexByCharacter.end()) {
        return { NX3::DummyFont::sharedInstance, -1 };
    }
    return { self(), found->second };
}

float PrerenderedFont::getGlyphAdvance(uint32_t glyph)
{
    // An id out of range, such as -1 cast to unsigned, advances by the spacing alone; so does the
    // empty glyph.
    return glyph < advances.size() ? advances[glyph] + characterSpacing : characterSpacing;
}

const uint8_t* PrerenderedFont::getFontTable(uint32_t tag, size_t& length)
{
    if (tag != kKernTag) {
        length = 0;
        return nullptr;
    }
    return kerning.getBytes(length);
}

int32_t PrerenderedFont::addGlyphToAtlas(uint32_t glyph, int32_t layer)
{
    // The space and empty glyphs carry quad -1 and so never reach the atlas.
    if (layer != 0 || glyph >= quadIndices.size() || quadIndices[glyph] < 0 || !textureManager) {
        return -1;
    }
    auto* wrapper = static_cast<NX2::FontTextureWrapper*>(texture.get());
    Texture2D* fontTexture = wrapper->texture.get();
    if (!fontTexture || fontTexture->scaleX == 0.0f || fontTexture->scaleY == 0.0f) {
        return -1;
    }
    const int32_t quad = quadIndices[glyph];
    // A width of 1024 at scale 2 is passed on as 512; zero scales were turned away above.
    const glm::vec2 textureSize { static_cast<float>(wrapper->width) / fontTexture->scaleX,
        static_cast<float>(wrapper->height) / fontTexture->scaleY };
    const Rect rect = fontTexture->getQuadRect(quad);
    return textureManager->addGlyphFromTexture(
        shaderResource, texture, textureSize, { rect.x, rect.y }, { rect.width, rect.height });
}

} // namespace NX
