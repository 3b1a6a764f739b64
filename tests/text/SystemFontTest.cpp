/*
 * Checks a font that gets its glyphs from a system font file, found through a static lookup hook
 * that the fixture sets and clears. Metrics and advances are compared with FreeType or with known
 * font units, glyph images with the size computed from those metrics. Other tests cover memory
 * use, the caching of advances, atlas regions and the behaviour when no file can be found. Fonts
 * measure at twice their nominal size, which explains the factors of two in the expected values.
 */
#include "nxkit/text/SystemFont.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>

#include <malloc.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "FontFiles.h"
#include "TextTestSupport.h"
#include "nxkit/platform/host/FontFileLookup.h"

using NX2::SystemFont;

namespace {

class SystemFontTest : public testing::Test {
protected:
    void SetUp() override { SystemFont::fontFileLookup = findFontFile; }
    // The hook is static and outlives the test, so it is cleared here to keep it from reaching
    // tests outside this fixture.
    void TearDown() override { SystemFont::fontFileLookup = nullptr; }
};

/// FreeType's own advance of a code point at a pixel size.
float referenceAdvance(const std::string& path, uint32_t codePoint, float pixelSize)
{
    const auto bytes = TextTest::readFile(path);
    FT_Library library = nullptr;
    FT_Face face = nullptr;
    FT_Init_FreeType(&library);
    // FreeType reads from this buffer without copying it, so bytes must stay alive until
    // FT_Done_Face.
    FT_New_Memory_Face(library, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &face);
    // Sizes are in 26.6 fixed point, so 24 becomes 1536. At 72 dpi a point equals a pixel, and a
    // width of 0 means the same as the height.
    FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(pixelSize * 64), 72, 72);
    FT_Load_Glyph(face, FT_Get_Char_Index(face, codePoint), FT_LOAD_NO_HINTING);
    // linearHoriAdvance is the unhinted advance in 16.16 fixed point, hence the division by 65536.
    const float advance = static_cast<float>(face->glyph->linearHoriAdvance) / 65536.0f;
    FT_Done_Face(face);
    FT_Done_FreeType(library);
    return advance;
}

/// Bytes the allocator has handed out, small blocks and mapped ones.
size_t heapBytes()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

} // namespace

TEST_F(SystemFontTest, FacesOpenTheFontFileInPlace)
{
    // the fallback font's file is 4 MB; each font has two faces and the game makes two fonts of it
    const std::string path = findFontFile(SystemFont::familyFor("STHeitiSC-Medium"));
    const size_t fileSize = std::filesystem::file_size(path);
    const size_t before = heapBytes();
    auto big = std::make_shared<SystemFont>(nullptr, "STHeitiSC-Medium", 24.0f);
    auto small = std::make_shared<SystemFont>(nullptr, "STHeitiSC-Medium", 16.0f);
    // Measuring and drawing come before the second heap reading, so memory taken on first use is
    // counted too.
    ASSERT_GT(big->getGlyphAdvance(0x65E5), 0.0f);
    ASSERT_NE(small->renderGlyph(0x65E5, 0).image, nullptr);
    // Even one heap copy of the file would exceed this limit of a quarter of its size.
    EXPECT_LT(heapBytes() - before, fileSize / 4);
}

TEST_F(SystemFontTest, NamesMapToDebianFonts)
{
    struct Case {
        const char* name;
        const char* file;
    };
    const Case cases[] = {
        { "STHeitiSC-Medium", "/usr/share/fonts/truetype/droid/DroidSansFallbackFull.ttf" },
        { "Helvetica", TextTest::kDejaVuSans },
        { "", TextTest::kDejaVuSans },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(findFontFile(SystemFont::familyFor(c.name)), c.file);
    }
}

TEST_F(SystemFontTest, SizingRules)
{
    auto font = std::make_shared<SystemFont>(nullptr, "Helvetica", 12.0f);
    EXPECT_EQ(font->getSize(), 12.0f);
    EXPECT_EQ(font->getUnitsPerEm(), 12.0f);
    EXPECT_EQ(font->getScale(), 0.5f);
    // metrics of the platform font at 24 pixels: DejaVu's 1901 / -483 / 2384 units per 2048
    EXPECT_NEAR(font->getAscender(), 1901.0f / 2048 * 24, 1.0f);
    EXPECT_NEAR(font->getDescender(), -483.0f / 2048 * 24, 1.0f);
    EXPECT_NEAR(font->getAscender() - font->getDescender() + font->getLineGap(), 2384.0f / 2048 * 24, 1.0f);
    EXPECT_NEAR(font->getGlyphAdvance('H'), referenceAdvance(TextTest::kDejaVuSans, 'H', 24.0f), 1.0f / 32);
}

TEST_F(SystemFontTest, EveryCodePointIsItsOwnGlyph)
{
    auto font = std::make_shared<SystemFont>(nullptr, "Helvetica", 12.0f);
    for (uint32_t codePoint : { 0x41u, 0x65E5u, 0x10FFFFu }) {
        SCOPED_TRACE(codePoint);
        // The index is the code point itself, up to 0x10FFFF, the highest one in Unicode.
        const auto ref = font->getGlyph(codePoint);
        EXPECT_EQ(ref.font, font);
        EXPECT_EQ(static_cast<uint32_t>(ref.index), codePoint);
    }
}

TEST_F(SystemFontTest, AdvancesAreMeasuredOnce)
{
    auto font = std::make_shared<SystemFont>(nullptr, "Helvetica", 12.0f);
    const float first = font->getGlyphAdvance('W');
    EXPECT_EQ(font->getGlyphAdvance('W'), first);
    // Two requests for the same advance must add up to a single measurement.
    EXPECT_EQ(font->measureCount(), 1);
}

TEST_F(SystemFontTest, GlyphImageIsTheStringBoxAtTwiceThePlatformSize)
{
    auto font = std::make_shared<SystemFont>(nullptr, "STHeitiSC-Medium", 12.0f);
    const uint32_t sun = 0x65E5; // 日
    const auto bitmap = font->renderGlyph(sun, 0);
    ASSERT_NE(bitmap.image, nullptr);
    const float lineHeight = font->getAscender() - font->getDescender() + font->getLineGap();
    // The advance is already in platform pixels, 24 for this font, and the image doubles that
    // again. Rounding up keeps a fractional last column.
    EXPECT_EQ(bitmap.image->getWidth(), static_cast<size_t>(std::ceil(font->getGlyphAdvance(sun) * 2)));
    EXPECT_EQ(bitmap.image->getHeight(), static_cast<size_t>(std::ceil(lineHeight * 2)));
    EXPECT_EQ(bitmap.offset, glm::vec2(0.0f, 0.0f));
    int inked = 0;
    for (size_t k = 0; k < bitmap.image->getDataSize(); ++k) {
        // Counts bytes above half intensity, so an image of the right size that is left blank
        // fails.
        inked += bitmap.image->getData()[k] > 128;
    }
    EXPECT_GT(inked, 100);
    EXPECT_EQ(font->renderGlyph(sun, 1).image, nullptr);
}

TEST_F(SystemFontTest, AtlasRegionHasThePlatformFontSize)
{
    TextTest::Atlas atlas;
    auto font = std::make_shared<SystemFont>(atlas.manager, "STHeitiSC-Medium", 12.0f);
    const auto bitmap = font->renderGlyph(0x65E5, 0);
    const auto* region = atlas.manager->getRegion(font->getGlyphRegionId(0x65E5, 0));
    ASSERT_NE(region, nullptr);
    // The region is two pixels wider than the image, and the font's scale of 0.5 brings it back to
    // nominal units.
    EXPECT_FLOAT_EQ(region->size.x, (static_cast<float>(bitmap.image->getWidth()) + 2) * 0.5f);
}

TEST_F(SystemFontTest, WithoutAFontFileNothingIsDrawn)
{
    SystemFont::fontFileLookup = nullptr;
    // The capture must exist before the font, because the one expected message is logged during
    // construction.
    TextTest::LogCapture capture;
    auto font = std::make_shared<SystemFont>(nullptr, "Helvetica", 12.0f);
    EXPECT_EQ(capture.messages.size(), 1u);
    EXPECT_EQ(font->getAscender(), 0.0f);
    EXPECT_EQ(font->getGlyphAdvance('A'), 0.0f);
    EXPECT_EQ(font->renderGlyph('A', 0).image, nullptr);
    // Glyph lookup still answers, as the index is just the code point and needs no file.
    EXPECT_EQ(font->getGlyph('A').index, 'A');
}
