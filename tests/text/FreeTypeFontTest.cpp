/*
 * Checks the FreeType font against FreeType itself, used directly through the Reference helper,
 * and against known figures of DejaVu Sans. Sizes are given in layout units and divided by the
 * scale to get pixels; advances and offsets come back multiplied by it, while font metrics stay in
 * design units. Other tests feed in a small bitmap font, broken data and impossible sizes, and
 * read the log to see how a failure is reported. A font whose face could not be opened must still
 * answer every query asked here with a neutral value.
 */
#include "nxkit/text/FreeTypeFont.h"
#include "nxkit/text/FreeTypeFontReader.h"

#include <gtest/gtest.h>

#include <ft2build.h>
#include FT_FREETYPE_H

#include "FontFiles.h"
#include "TextTestSupport.h"
#include "nxkit/text/DummyFont.h"

using NX3::FreeTypeFont;
using NX3::FreeTypeFontDescription;
using TextTest::fileStream;
using TextTest::kDejaVuSans;

namespace {

/// FreeType's own view of DejaVu Sans at a pixel size, without the font's sizing tricks.
class Reference {
public:
    // FreeType does not copy a face opened from memory, so the bytes are a member and live as long
    // as the face.
    explicit Reference(float pixelSize)
        : bytes(TextTest::readFile(kDejaVuSans))
    {
        FT_Init_FreeType(&library);
        FT_New_Memory_Face(library, bytes.data(), static_cast<FT_Long>(bytes.size()), 0, &face);
        // Character sizes are in 1/64 of a point, and at 72 dots per inch a point is one pixel, so
        // 48 pixels are passed as 3072.
        FT_Set_Char_Size(face, 0, static_cast<FT_F26Dot6>(pixelSize * 64.0f), 72, 72);
    }
    ~Reference()
    {
        // The face goes first: closing the library also frees its open faces, and the face pointer
        // would then be dangling.
        FT_Done_Face(face);
        FT_Done_FreeType(library);
    }
    uint32_t glyph(uint32_t codePoint) const { return FT_Get_Char_Index(face, codePoint); }
    float advance(uint32_t glyph) const
    {
        FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING);
        // The linear advance is a 16.16 fixed point number of pixels, unaffected by rounding to
        // the pixel grid.
        return static_cast<float>(face->glyph->linearHoriAdvance) / 65536.0f;
    }
    // The outline belongs to the face's only glyph slot, so the returned reference holds good only
    // until the next glyph is loaded, which advance also does.
    const FT_Outline& outline(uint32_t glyph) const
    {
        FT_Load_Glyph(face, glyph, FT_LOAD_NO_HINTING);
        return face->glyph->outline;
    }

    std::vector<uint8_t> bytes;
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

// The given size replaces the one in the description. There is no atlas manager, so these fonts
// can measure and render but are not asked for regions.
std::shared_ptr<FreeTypeFont> dejaVu(float size, float scale, FreeTypeFontDescription description = {})
{
    description.size = size;
    return std::make_shared<FreeTypeFont>(nullptr, fileStream(kDejaVuSans), description, scale);
}

struct SizeCase {
    const char* name;
    float size;
    float scale;
};
// Size over scale gives the pixel size: 48, 24, 16 and 144.
const SizeCase kSizes[] = {
    { "24 at scale 0.5", 24.0f, 0.5f },
    { "12 at scale 0.5", 12.0f, 0.5f },
    { "16 at scale 1", 16.0f, 1.0f },
    { "36 at scale 0.25", 36.0f, 0.25f },
};

} // namespace

TEST(FreeTypeFont, MetricsOfDejaVuSans)
{
    for (const auto& c : kSizes) {
        SCOPED_TRACE(c.name);
        auto font = dejaVu(c.size, c.scale);
        EXPECT_FLOAT_EQ(font->getSize(), c.size);
        EXPECT_FLOAT_EQ(font->getScale(), c.scale);
        // Metrics are in the font's design units, so the same figures must come out for each size
        // and scale.
        EXPECT_FLOAT_EQ(font->getUnitsPerEm(), 2048.0f);
        EXPECT_FLOAT_EQ(font->getAscender(), 1901.0f);
        EXPECT_FLOAT_EQ(font->getDescender(), -483.0f);
        // The gap is the line height less ascent and descent, which is 0 for this face.
        EXPECT_FLOAT_EQ(font->getLineGap(), 2384.0f - 1901.0f - 483.0f);
    }
}

TEST(FreeTypeFont, AdvancesMatchFreeTypeInLayoutUnits)
{
    for (const auto& c : kSizes) {
        SCOPED_TRACE(c.name);
        auto font = dejaVu(c.size, c.scale);
        // FreeType is asked at the pixel size, 24 / 0.5 = 48, and its advance is multiplied by the
        // scale to return to layout units.
        Reference reference(c.size / c.scale);
        for (uint32_t codePoint : { 0x41u, 0x48u, 0x67u, 0x57u, 0x69u, 0x2Eu, 0x20u, 0x416u }) {
            SCOPED_TRACE(codePoint);
            const auto ref = font->getGlyph(codePoint);
            ASSERT_EQ(ref.font, font);
            ASSERT_EQ(static_cast<uint32_t>(ref.index), reference.glyph(codePoint));
            const float expected = reference.advance(reference.glyph(codePoint)) * c.scale;
            // The tolerance is 1/32 of a pixel expressed in layout units, which leaves room for
            // fixed point rounding but not for an advance rounded to whole pixels.
            EXPECT_NEAR(font->getGlyphAdvance(static_cast<uint32_t>(ref.index)), expected, c.scale / 32.0f);
        }
    }
}

// The face is sized at 64 times the horizontal resolution and scaled back by its transform, so
// the outline it hands out is already in 26.6 pixels on both axes: x divided by 4096 would make
// glyphs 64 times too narrow.
TEST(FreeTypeFont, OutlinePointsAreInPixelsOnBothAxes)
{
    const float size = 24.0f;
    const float scale = 0.5f;
    auto font = dejaVu(size, scale);
    Reference reference(size / scale);
    for (uint32_t codePoint : { 0x48u, 0x6Fu, 0x57u }) {
        SCOPED_TRACE(codePoint);
        const uint32_t glyph = reference.glyph(codePoint);
        const FT_Outline& outline = reference.outline(glyph);
        float widest = 0.0f;
        for (int32_t k = 0; k < outline.n_points; ++k) {
            SCOPED_TRACE(k);
            const float expectedX = static_cast<float>(outline.points[k].x) / 64.0f;
            const float expectedY = static_cast<float>(outline.points[k].y) / 64.0f;
            float x = 0;
            float y = 0;
            // Asserted, because x and y mean nothing after a failed query.
            ASSERT_TRUE(font->getGlyphPoint(glyph, k, x, y));
            // hinting moves x by at most 1/64 pixel at this resolution, y to the pixel grid
            EXPECT_NEAR(x, expectedX, 0.1f);
            EXPECT_NEAR(y, expectedY, 1.0f);
            widest = std::max(widest, x);
        }
        // Advance over scale is the advance in pixels. An outline that came out 64 times too
        // narrow would stay far below half of it.
        EXPECT_GT(widest, font->getGlyphAdvance(glyph) / scale * 0.5f);
        float x = 0;
        float y = 0;
        // Valid points run from 0 to n_points - 1, so the count itself and -1 are both refused.
        EXPECT_FALSE(font->getGlyphPoint(glyph, outline.n_points, x, y));
        EXPECT_FALSE(font->getGlyphPoint(glyph, -1, x, y));
    }
}

TEST(FreeTypeFont, OutlinePointsAreStableAcrossQueries)
{
    auto font = dejaVu(24.0f, 0.5f);
    const uint32_t h = static_cast<uint32_t>(font->getGlyph('H').index);
    const uint32_t o = static_cast<uint32_t>(font->getGlyph('o').index);
    float x1 = 0, y1 = 0, x2 = 0, y2 = 0;
    // The face holds one loaded glyph at a time. The advance query for 'o' may replace 'H' there,
    // and the second read must still answer for 'H' and not for whatever was loaded last.
    ASSERT_TRUE(font->getGlyphPoint(h, 3, x1, y1));
    font->getGlyphAdvance(o); // another glyph in the face's slot
    ASSERT_TRUE(font->getGlyphPoint(h, 3, x2, y2));
    EXPECT_EQ(x1, x2);
    EXPECT_EQ(y1, y2);
}

TEST(FreeTypeFont, AllowedAndExcludedRanges)
{
    FreeTypeFontDescription description;
    description.allowed = { { 0x41, 0x5A } };
    // Ranges include both ends, so 0x51 to 0x51 takes out exactly 'Q' from the allowed capitals.
    description.excluded = { { 0x51, 0x51 } };
    auto font = dejaVu(24.0f, 0.5f, description);
    struct Case {
        const char* name;
        uint32_t codePoint;
        bool drawn;
    };
    const Case cases[] = {
        { "allowed capital", 'A', true },
        { "lower case outside allowed", 'a', false },
        { "excluded wins over allowed", 'Q', false },
        { "absent from the face", 0x4E2D, false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto ref = font->getGlyph(c.codePoint);
        if (c.drawn) {
            EXPECT_EQ(ref.font, font);
            EXPECT_GT(ref.index, 0);
        } else {
            // A character this font will not draw is handed to the shared dummy font with index
            // -1. Code that casts the index to unsigned has to check for that first, or it would
            // ask for a huge glyph number.
            EXPECT_EQ(ref.font, NX3::DummyFont::sharedInstance);
            EXPECT_EQ(ref.index, -1);
        }
    }
}

TEST(FreeTypeFont, RenderedGlyphIsCoverageBelowTheAscentLine)
{
    auto font = dejaVu(24.0f, 0.5f);
    const uint32_t glyph = static_cast<uint32_t>(font->getGlyph('H').index);
    const auto bitmap = font->renderGlyph(glyph, 0);
    ASSERT_NE(bitmap.image, nullptr);
    EXPECT_EQ(bitmap.image->getFormat(), 0);
    // Coverage is one byte a pixel with no padding at the ends of rows, so a pixel is found at row
    // * width + x.
    EXPECT_EQ(bitmap.image->getDataSize(), bitmap.image->getWidth() * bitmap.image->getHeight());
    // H of DejaVu is 1493 units tall: about 35 pixels at 48 per em
    EXPECT_NEAR(static_cast<float>(bitmap.image->getHeight()), 1493.0f / 2048.0f * 48.0f, 1.5f);
    // its top sits at the cap height, below the ascent line by (ascender - cap height)
    const float ascenderPixels = 1901.0f / 2048.0f * 48.0f;
    // In numbers: (1901 - 1493) / 2048 * 48 is about 9.6 pixels, or 4.8 layout units at scale 0.5.
    // Offsets grow downwards from the ascent line.
    EXPECT_NEAR(bitmap.offset.y, (ascenderPixels - 1493.0f / 2048.0f * 48.0f) * 0.5f, 1.0f);
    EXPECT_GE(bitmap.offset.x, 0.0f);
    // the stems are solid
    int solid = 0;
    for (size_t k = 0; k < bitmap.image->getDataSize(); ++k) {
        solid += bitmap.image->getData()[k] == 255;
    }
    EXPECT_GT(solid, 50);
    // The font has only layer 0, and a space has no pixels; both give a null image, which callers
    // must expect even for a valid glyph.
    EXPECT_EQ(font->renderGlyph(glyph, 1).image, nullptr);
    EXPECT_EQ(font->renderGlyph(static_cast<uint32_t>(font->getGlyph(' ').index), 0).image, nullptr);
}

TEST(FreeTypeFont, GlyphReachesTheAtlasAtTheFontScale)
{
    TextTest::Atlas atlas;
    FreeTypeFontDescription description;
    description.size = 24.0f;
    auto font = std::make_shared<FreeTypeFont>(atlas.manager, fileStream(kDejaVuSans), description, 0.5f);
    const uint32_t glyph = static_cast<uint32_t>(font->getGlyph('H').index);
    const auto bitmap = font->renderGlyph(glyph, 0);
    const auto* region = atlas.manager->getRegion(font->getGlyphRegionId(glyph, 0));
    ASSERT_NE(region, nullptr);
    // The region is larger than the bitmap by the atlas border, a pixel on each side, and begins
    // one pixel higher; at scale 0.5 that pixel is 0.5 layout units.
    EXPECT_FLOAT_EQ(region->size.x, (static_cast<float>(bitmap.image->getWidth()) + 2) * 0.5f);
    EXPECT_FLOAT_EQ(region->offset.y, bitmap.offset.y - 0.5f);
}

TEST(FreeTypeFont, FontTablesAreCopiedOnceAndMissingOnesAreNull)
{
    auto font = dejaVu(24.0f, 0.5f);
    size_t length = 0;
    const uint8_t* head = font->getFontTable(0x68656164, length); // "head"
    ASSERT_NE(head, nullptr);
    EXPECT_EQ(length, 54u);
    // Table data is handed out as stored in the file, big-endian, so the high byte of the number
    // at offset 12 comes first.
    EXPECT_EQ(head[12], 0x5F); // magic number 0x5F0F3CF5
    EXPECT_EQ(head[13], 0x0F);
    // The same pointer comes back, so the copy is kept by the font and a caller must not free it.
    EXPECT_EQ(font->getFontTable(0x68656164, length), head);
    // No table has this tag. The length must be set to 0 too, so that the 54 of the earlier call
    // does not linger.
    EXPECT_EQ(font->getFontTable(0x7A7A7A7A, length), nullptr);
    EXPECT_EQ(length, 0u);
}

TEST(FreeTypeFont, GlyphThatCannotLoadLogsOnceAndMeasuresZero)
{
    auto font = dejaVu(24.0f, 0.5f);
    TextTest::LogCapture capture;
    // Glyph indices in a TrueType font fit in 16 bits, so 100000 cannot exist. It is asked for
    // twice, yet each of the two messages may appear only once; otherwise a layout that measures
    // the glyph again and again would flood the log.
    EXPECT_EQ(font->getGlyphAdvance(100000), 0.0f);
    EXPECT_EQ(font->getGlyphAdvance(100000), 0.0f);
    EXPECT_EQ(capture.count("Unable to load glyph with index 100000."), 1);
    EXPECT_EQ(capture.count("FT_Load_Glyph failed for glyph 100000."), 1);
    float x = 0;
    float y = 0;
    EXPECT_FALSE(font->getGlyphPoint(100000, 0, x, y));
}

TEST(FreeTypeFont, FontWithoutFaceAnswersNeutralValues)
{
    struct Case {
        const char* name;
        std::vector<uint8_t> bytes;
        const char* message;
    };
    const Case cases[] = {
        { "empty stream", {}, "FT_New_Memory_Face failed for file \"memory\", face 0." },
        { "not a font", { 1, 2, 3, 4, 5, 6, 7, 8 }, "FT_New_Memory_Face failed for file \"memory\", face 0." },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        // Set up before the font, because the face is opened in the constructor and the message
        // would otherwise be missed.
        TextTest::LogCapture capture;
        FreeTypeFontDescription description;
        description.size = 24.0f;
        description.ascenderAdjust = 5.0f;
        auto stream = std::make_shared<NX3::MemoryInputStream>(c.bytes.data(), c.bytes.size());
        auto font = std::make_shared<FreeTypeFont>(nullptr, stream, description, 0.5f);
        ASSERT_FALSE(capture.messages.empty());
        EXPECT_NE(capture.messages.front().find("FT_New_Memory_Face failed"), std::string::npos)
            << capture.messages.front();
        EXPECT_EQ(font->getGlyph('A').index, -1);
        // With no face the ascender is 0 plus the adjustment from the description, hence 5.
        EXPECT_EQ(font->getAscender(), 5.0f);
        EXPECT_EQ(font->getUnitsPerEm(), 0.0f);
        EXPECT_EQ(font->renderGlyph(1, 0).image, nullptr);
        // Starts at a value other than 0, so the check below proves that the call wrote to it.
        size_t length = 3;
        EXPECT_EQ(font->getFontTable(0x68656164, length), nullptr);
        EXPECT_EQ(length, 0u);
    }
}

TEST(FreeTypeFont, OutOfRangeScaleLeavesTheFaceClosed)
{
    TextTest::LogCapture capture;
    // The pixel size would be 24 / 0, which FreeType cannot set. The face is then given up, and
    // glyph lookups answer -1 as for a font that never opened.
    auto font = dejaVu(24.0f, 0.0f);
    EXPECT_EQ(font->getGlyph('A').index, -1);
    ASSERT_FALSE(capture.messages.empty());
    EXPECT_NE(capture.messages.back().find("FT_Set_Char_Size failed"), std::string::npos);
}

// Builds a font from the text of the small bitmap font; FreeType reads this format directly, with
// no atlas needed.
std::shared_ptr<FreeTypeFont> bitmapFont(float size, float scale)
{
    FreeTypeFontDescription description;
    description.size = size;
    return std::make_shared<FreeTypeFont>(nullptr, TextTest::textStream(TextTest::kBitmapFont), description, scale);
}

// A strike's rows are packed a bit a pixel; each pixel becomes a whole byte of coverage, read by the
// row's pitch, whatever size is asked for (a bitmap font has only its strike).
TEST(FreeTypeFont, BitmapFontGlyphIsReadByItsPitch)
{
    for (const auto& c : kSizes) {
        SCOPED_TRACE(c.name);
        auto font = bitmapFont(c.size, c.scale);
        const NX3::GlyphRef ref = font->getGlyph('W');
        ASSERT_NE(ref.index, -1);
        const auto bitmap = font->renderGlyph(static_cast<uint32_t>(ref.index), 0);
        ASSERT_NE(bitmap.image, nullptr);
        ASSERT_EQ(bitmap.image->getWidth(), 10u);
        ASSERT_EQ(bitmap.image->getHeight(), 3u);
        // Each row is 10 bits in two bytes, with 6 bits unused. The first, 8040, is 1000 0000 0100
        // 0000 in binary and sets pixels 0 and 9. Stepping by the width and not by the pitch would
        // start the later rows in the wrong place.
        for (uint32_t row = 0; row < 3; ++row) {
            std::string drawn;
            for (uint32_t x = 0; x < 10; ++x) {
                const uint8_t value = bitmap.image->getData()[row * 10 + x];
                // The '?' stands for any value between none and full, for example a bit copied as
                // 1 without being widened to 255, and makes the comparison fail visibly.
                drawn += value == 255 ? '#' : value == 0 ? '.' : '?';
            }
            EXPECT_EQ(drawn, TextTest::kBitmapW[row]) << "row " << row;
        }
        // the glyph stands on the baseline, 9 pixels below the top of the line
        EXPECT_FLOAT_EQ(bitmap.offset.y, (9.0f - 3.0f) * c.scale);
    }
}

// Without design units the metrics are the strike's pixels over an em of the asked size, so a
// layout gets the strike's line height and advances.
TEST(FreeTypeFont, BitmapFontMeasuresInItsStrikePixels)
{
    for (const auto& c : kSizes) {
        SCOPED_TRACE(c.name);
        auto font = bitmapFont(c.size, c.scale);
        // Turns design units into layout units. For 24 at scale 0.5 the em is 48, so a unit is
        // 0.5: the ascent of 9 pixels gives 4.5 and the advance of "W" gives 5.5.
        const float perUnit = font->getSize() / font->getUnitsPerEm();
        EXPECT_FLOAT_EQ(font->getAscender() * perUnit, 9.0f * c.scale);
        EXPECT_FLOAT_EQ(font->getDescender() * perUnit, -3.0f * c.scale);
        EXPECT_FLOAT_EQ(font->getLineGap() * perUnit, 0.0f);
        EXPECT_FLOAT_EQ(font->getGlyphAdvance(static_cast<uint32_t>(font->getGlyph('W').index)), 11.0f * c.scale);
    }
}

TEST(FreeTypeFont, BitmapFontWithoutAStrikeIsRefusedWithALine)
{
    // Works on a copy, since the shared font text is constant and other tests need its strike
    // intact.
    std::string text = TextTest::kBitmapFont;
    // a strike of no height: nothing could be laid out with it
    text.replace(text.find("FONT_ASCENT 9"), 13, "FONT_ASCENT 0");
    // If a searched line were missing, find would return npos and replace would throw, so the test
    // cannot quietly run on the unchanged font. The counts 13, 14 and 7 are the lengths of the
    // texts replaced.
    text.replace(text.find("FONT_DESCENT 3"), 14, "FONT_DESCENT 0");
    text.replace(text.find("SIZE 12"), 7, "SIZE 0 ");
    TextTest::LogCapture capture;
    FreeTypeFontDescription description;
    description.size = 12.0f;
    auto font = std::make_shared<FreeTypeFont>(nullptr, TextTest::textStream(text), description, 1.0f);
    // A face that opened but has no usable size ends up like one that never opened: no glyphs and
    // an em of 0, which code dividing by the em has to allow for.
    EXPECT_EQ(font->getGlyph('W').index, -1);
    EXPECT_EQ(font->getUnitsPerEm(), 0.0f);
    EXPECT_EQ(capture.count("Bitmap font file \"MemoryInputStream\", face 0, has no usable size; not used."), 1)
        << (capture.messages.empty() ? std::string() : capture.messages.front());
}

TEST(FreeTypeFontReader, RecognisesFreeTypeExtensions)
{
    // The scale given to the reader is passed on to each font it creates, while the size comes
    // from the description.
    NX3::FreeTypeFontReader reader(0.5f);
    struct Case {
        const char* extension;
        bool readable;
    };
    // The extension is compared exactly: lower case, without the dot. Callers have to normalise a
    // file name's ending before asking.
    const Case cases[] = { { "ttf", true }, { "otf", true }, { "ttc", true }, { "pfb", true }, { "TTF", false },
        { "woff", false }, { ".ttf", false }, { "", false } };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.extension);
        EXPECT_EQ(reader.canRead(c.extension), c.readable);
    }
    FreeTypeFontDescription description;
    description.size = 24.0f;
    auto font = reader.createFont(nullptr, fileStream(kDejaVuSans), description);
    EXPECT_FLOAT_EQ(font->getScale(), 0.5f);
    EXPECT_FLOAT_EQ(font->getSize(), 24.0f);
}
