// Feeds arbitrary bytes to the FreeType font reader as a font file: whatever
// comes in, opening, metrics, glyph lookup, advances, outline points, sfnt
// tables and glyph bitmaps stay inside their buffers and give finite numbers.
#include "nxkit/core/MemoryInputStream.h"
#include "nxkit/text/FreeTypeFontReader.h"
#include "nxkit/text/IFont.h"
#include "nxkit/text/IImage.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <memory>

namespace {

// Latin, a space, a combining mark, CJK and one past the basic plane
const uint32_t kFuzzCodePoints[] = { 'A', 'g', ' ', 0x0301, 0x4E2D, 0x1F600 };
const uint32_t kFuzzTables[] = { 0x636D6170 /* cmap */, 0x6B65726E /* kern */, 0x47535542 /* GSUB */,
    0x47504F53 /* GPOS */, 0x47444546 /* GDEF */ };

void checkFont(bool condition)
{
    if (!condition)
        std::abort();
}

void exerciseGlyph(NX3::IFont& font, uint32_t glyph)
{
    checkFont(std::isfinite(font.getGlyphAdvance(glyph)));
    float x = 0.0f;
    float y = 0.0f;
    if (font.getGlyphPoint(glyph, 0, x, y))
        checkFont(std::isfinite(x) && std::isfinite(y));
    const NX3::GlyphBitmap bitmap = font.renderGlyph(glyph, 0);
    if (!bitmap.image)
        return;
    checkFont(bitmap.image->getDataSize() == bitmap.image->getWidth() * bitmap.image->getHeight());
    // every coverage byte was copied: reading them all must be defined
    uint32_t sum = 0;
    for (size_t i = 0; i < bitmap.image->getDataSize(); ++i)
        sum += bitmap.image->getData()[i];
    checkFont(sum <= bitmap.image->getDataSize() * 255u);
}

void exerciseTables(NX3::IFont& font)
{
    for (uint32_t tag : kFuzzTables) {
        size_t length = 0;
        const uint8_t* table = font.getFontTable(tag, length);
        checkFont(table != nullptr || length == 0);
        uint32_t sum = 0;
        for (size_t i = 0; i < length; ++i)
            sum += table[i];
        checkFont(sum <= length * 255u);
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    NX3::FreeTypeFontReader reader(0.5f);
    NX3::FreeTypeFontDescription description;
    description.size = 24.0f;
    const std::shared_ptr<NX3::IFont> font
        = reader.createFont(nullptr, std::make_shared<NX3::MemoryInputStream>(data, size), description);
    checkFont(std::isfinite(font->getAscender()) && std::isfinite(font->getDescender()));
    checkFont(std::isfinite(font->getLineGap()) && std::isfinite(font->getUnitsPerEm()));
    for (uint32_t codePoint : kFuzzCodePoints) {
        const NX3::GlyphRef ref = font->getGlyph(codePoint);
        if (ref.font == font)
            exerciseGlyph(*font, static_cast<uint32_t>(ref.index));
    }
    // bitmap fonts may map no code point, and glyph 0 is every face's fallback
    exerciseGlyph(*font, 0);
    exerciseGlyph(*font, 1);
    exerciseTables(*font);
    return 0;
}
