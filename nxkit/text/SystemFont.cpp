/*
 * Measures and draws single characters from one font file, opened as two FreeType faces of
 * different size. The constructor resolves the name to a file through the installed lookup and
 * takes the line metrics from the smaller face. getGlyph hands out the code point as the index, so
 * measure and renderGlyph translate it to the face's own index before loading. Advances come from
 * the smaller face through a cache, pixels from the larger one, cut to a box built from the
 * smaller one's metrics.
 */
#include "nxkit/text/SystemFont.h"

#include <cmath>
#include <filesystem>
#include <system_error>

#include "nxkit/core/Log.h"
#include "nxkit/text/Image.h"

namespace NX2 {

std::function<std::string(const std::string& family)> SystemFont::fontFileLookup;

namespace {

/// The font file of the name's family; empty, with a log line, when there is none or it is empty.
std::string systemFontPath(const std::string& name)
{
    const std::string family = SystemFont::familyFor(name);
    const std::string path = SystemFont::fontFileLookup ? SystemFont::fontFileLookup(family) : std::string();
    std::error_code error;
    // For a missing file this overload of file_size sets error instead of throwing and returns the
    // largest value, not 0, so error needs its own test after the call.
    if (path.empty() || std::filesystem::file_size(path, error) == 0 || error) {
        NX3::log(NX3::LogLevel::Error, "Text", "No font file for the system font \"%1\" (family \"%2\").", name,
            family);
        return {};
    }
    return path;
}

} // namespace

std::string SystemFont::familyFor(const std::string& name)
{
    return name == "STHeitiSC-Medium" ? "Droid Sans Fallback" : "DejaVu Sans";
}

SystemFont::SystemFont(std::shared_ptr<NX3::IFontTextureManager> textureManager, const std::string& name, float size)
    : NX3::AbstractFont(std::move(textureManager))
    , pointSize(size)
{
    const std::string path = systemFontPath(name);
    platformFont = std::make_unique<NX3::FreeTypeFace>(path, 0, renderScale * size);
    drawingFace = std::make_unique<NX3::FreeTypeFace>(path, 0, renderScale * renderScale * size);
    ascender = platformFont->getPixelAscender();
    descender = platformFont->getPixelDescender();
    // Counts the descender as negative below the baseline: height 46, ascender 36 and descender -8
    // leave 2.
    leading = platformFont->getPixelHeight() - ascender + descender;
}

NX3::GlyphRef SystemFont::getGlyph(uint32_t codePoint)
{
    // the platform falls back by itself: this font never reports a missing glyph
    return { self(), static_cast<int32_t>(codePoint) };
}

float SystemFont::getGlyphAdvance(uint32_t glyph)
{
    const auto found = advanceCache.find(glyph);
    if (found != advanceCache.end()) {
        return found->second;
    }
    if (advanceCache.empty()) {
        advanceCache.max_load_factor(1.0f);
    }
    const float advance = measure(glyph);
    // A glyph that failed to load is stored too, as 0, so it is measured only once.
    advanceCache[glyph] = advance;
    return advance;
}

float SystemFont::measure(uint32_t codePoint)
{
    ++measures;
    const uint32_t glyph = platformFont->getCharIndex(codePoint);
    return platformFont->loadGlyph(glyph) ? platformFont->advance : 0.0f;
}

NX3::GlyphBitmap SystemFont::renderGlyph(uint32_t codePoint, int32_t layer)
{
    if (layer != 0 || !drawingFace->hasFace()) {
        return {};
    }
    // the string's size with the platform font: its advance by the line height
    const float stringWidth = getGlyphAdvance(codePoint);
    const float stringHeight = platformFont->getPixelHeight();
    // The box is measured with the smaller face but filled from the larger, hence the factor: an
    // advance of 10.3 gives 20.6, rounded up to 21 pixels.
    const auto w = static_cast<size_t>(std::ceil(stringWidth * renderScale));
    const auto h = static_cast<size_t>(std::ceil(stringHeight * renderScale));
    if (w == 0 || h == 0) {
        return {};
    }
    auto image = NX3::Image::create(w, h, 0);
    image->pixels.assign(w * h, 0);
    // A glyph that can't be loaded still yields a blank image of the full box size.
    if (!drawingFace->loadGlyph(drawingFace->getCharIndex(codePoint))) {
        return { image, { 0.0f, 0.0f } };
    }
    // pen at the left edge, baseline one (drawing) ascender below the top of the line box
    const int32_t left = drawingFace->bitmapLeft;
    // With an ascender of 60 and a bitmap reaching 45 above the baseline, the first bitmap row
    // lands on image row 15.
    const int32_t top = static_cast<int32_t>(std::lround(drawingFace->getPixelAscender())) - drawingFace->bitmapTop;
    for (uint32_t row = 0; row < drawingFace->bitmapRows; ++row) {
        // Signed 64-bit arithmetic keeps a row above the box negative, so it is skipped instead of
        // wrapping to a huge index.
        const int64_t y = static_cast<int64_t>(top) + row;
        if (y < 0 || y >= static_cast<int64_t>(h)) {
            continue;
        }
        const uint8_t* source = drawingFace->bitmapRow(row);
        for (uint32_t column = 0; column < drawingFace->bitmapWidth; ++column) {
            const int64_t x = static_cast<int64_t>(left) + column;
            if (x >= 0 && x < static_cast<int64_t>(w)) {
                image->pixels[static_cast<size_t>(y) * w + static_cast<size_t>(x)] = source[column];
            }
        }
    }
    return { image, { 0.0f, 0.0f } };
}

} // namespace NX2
