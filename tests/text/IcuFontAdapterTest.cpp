/*
 * Checks how a font looks to ICU's layout code through IcuFontAdapter: metrics, advances and
 * outline points come out multiplied by the layout scale, and embedded elements and invisible
 * characters get special glyph numbers. Most cases call the adapter directly with made-up fonts;
 * the last one runs the whole engine to see which font a missing character ends up in.
 */
#include "nxkit/text/IcuFontAdapter.h"

#include <gtest/gtest.h>

#include "IcuTestSupport.h"
#include "TextTestSupport.h"
#include "nxkit/text/DummyFont.h"
#include "nxkit/text/FormattedText.h"
#include "nxkit/text/PositionedGlyph.h"
#include "nxkit/text/TextLayoutResult.h"

using Adapter = NX3::IcuTextLayoutEngine::IcuFontAdapter;

namespace {

std::shared_ptr<TextTest::SquareFont> squareFont()
{
    auto font = std::make_shared<TextTest::SquareFont>(nullptr);
    // The number is both the glyph's index and its advance at size 10.
    font->glyphs[U'a'] = 10;
    // Having a replacement character matters to the last test: it keeps missing characters in this
    // font.
    font->glyphs[0xFFFD] = 7;
    font->ascender = 800.0f;
    font->descender = -200.0f;
    font->lineGap = 100.0f;
    return font;
}

} // namespace

TEST(IcuFontAdapter, ScalesMetricsAndAdvances)
{
    auto font = squareFont();
    TextTest::SizedElements elements({ { 12.0f, 5.0f }, { 3.0f, 4.0f } });
    Adapter adapter(TextTest::attributeWith(font), font, &elements, 2.0f);
    // 800 of 1000 units at size 10 is 8, doubled by the scale to 16.
    EXPECT_EQ(adapter.getAscent(), 16);
    // The descender of -200 comes out as a positive distance: 0.2 * 10 * 2 = 4.
    EXPECT_EQ(adapter.getDescent(), 4);
    EXPECT_EQ(adapter.getLeading(), 2);
    EXPECT_EQ(adapter.getUnitsPerEM(), 1000);
    NX3::LEPoint advance;
    adapter.getGlyphAdvance(10, advance);
    EXPECT_FLOAT_EQ(advance.fX, 20.0f);
    EXPECT_FLOAT_EQ(advance.fY, 0.0f);
}

TEST(IcuFontAdapter, ElementsAndInvisibleCharacters)
{
    auto font = squareFont();
    TextTest::SizedElements elements({ { 12.0f, 5.0f }, { 3.0f, 4.0f } });
    Adapter adapter(TextTest::attributeWith(font), font, &elements, 2.0f);
    // U+E001 is element number 1, and its glyph number is the base plus that number.
    EXPECT_EQ(adapter.mapCharToGlyph(0xE001), NX3::ElementGlyphBase + 1);
    // beyond the element count it is an ordinary character the font lacks
    EXPECT_EQ(adapter.mapCharToGlyph(0xE002), 0);
    EXPECT_EQ(adapter.mapCharToGlyph(0x200D), NX3::InvisibleGlyph);
    EXPECT_EQ(adapter.mapCharToGlyph(U'a'), 10);

    NX3::LEPoint point;
    // Neither an element nor an invisible glyph has an outline, so asking for a point reports
    // false.
    EXPECT_FALSE(adapter.getGlyphPoint(NX3::ElementGlyphBase + 1, 0, point));
    EXPECT_FALSE(adapter.getGlyphPoint(NX3::InvisibleGlyph, 0, point));
    NX3::LEPoint advance;
    adapter.getGlyphAdvance(NX3::ElementGlyphBase, advance);
    // An element advances by its own width, scaled like a glyph: 12 * 2 = 24.
    EXPECT_FLOAT_EQ(advance.fX, 24.0f);
    adapter.getGlyphAdvance(NX3::InvisibleGlyph, advance);
    EXPECT_FLOAT_EQ(advance.fX, 0.0f);
}

TEST(IcuFontAdapter, DummyFontHasNoExtent)
{
    TextTest::SizedElements elements;
    Adapter adapter(TextTest::attributeWith(NX3::DummyFont::sharedInstance), NX3::DummyFont::sharedInstance,
        &elements, 1.0f);
    EXPECT_EQ(adapter.getAscent(), 0);
    EXPECT_EQ(adapter.getDescent(), 0);
    EXPECT_EQ(adapter.getLeading(), 0);
}

TEST(IcuFontAdapter, OutlinePointsComeScaledFromTheFont)
{
    auto font = TextTest::dejaVuSans();
    TextTest::SizedElements elements;
    Adapter twice(TextTest::attributeWith(font), font, &elements, 2.0f);
    const int32_t glyph = font->getGlyph(U'H').index;
    float x = 0.0f;
    float y = 0.0f;
    // The font's own unscaled point is the reference, and it must exist before the scaled one can
    // be compared.
    ASSERT_TRUE(font->getGlyphPoint(static_cast<uint32_t>(glyph), 1, x, y));
    NX3::LEPoint point;
    ASSERT_TRUE(twice.getGlyphPoint(glyph, 1, point));
    EXPECT_FLOAT_EQ(point.fX, x * 2.0f);
    EXPECT_FLOAT_EQ(point.fY, y * 2.0f);
    // A negative point number is refused, not passed on as a huge unsigned one.
    EXPECT_FALSE(twice.getGlyphPoint(glyph, -1, point));
}

TEST(IcuFontAdapter, MissingCharacterStaysInAFontWithReplacementAsGlyphZero)
{
    auto font = squareFont();
    NX3::FormattedText text(TextTest::attributeWith(font));
    text.appendText(U"a\uA000");
    TextTest::SizedElements none;
    auto result = NX3::IcuTextLayoutEngine().layout(nullptr, text, none, TextTest::kNoWrap, TextTest::kNoWrap, 1.0f);
    ASSERT_EQ(result->lines.size(), 1u);
    const auto& glyphs = result->lines[0].glyphs;
    ASSERT_EQ(glyphs.size(), 2u);
    // Glyph 0 stays with the font because the font has U+FFFD; a font without it hands the
    // character to the dummy font instead.
    EXPECT_EQ(glyphs[1].glyphFont, font);
    EXPECT_EQ(glyphs[1].glyph, 0);
}
