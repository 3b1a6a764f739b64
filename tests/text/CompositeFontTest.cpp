/*
 * Checks how a CompositeFont picks glyphs and merges metrics from its members, and what the
 * DummyFont fallback answers. Members are asked in the order they were added, and the returned
 * reference names the font that owns the glyph index. Advances and images therefore have to be
 * asked of that font, not of the composite. The members are SquareFonts with a hand-written glyph
 * map, so an answer can be traced to one of them.
 */
#include "nxkit/text/CompositeFont.h"
#include "nxkit/text/DummyFont.h"

#include <gtest/gtest.h>

#include "TextTestSupport.h"

using NX3::CompositeFont;
using NX3::DummyFont;
using TextTest::SquareFont;

namespace {

std::shared_ptr<SquareFont> fontWith(std::map<uint32_t, int32_t> glyphs, float ascender, float descender, float lineGap)
{
    auto font = std::make_shared<SquareFont>(nullptr);
    font->glyphs = std::move(glyphs);
    font->ascender = ascender;
    font->descender = descender;
    font->lineGap = lineGap;
    return font;
}

} // namespace

TEST(CompositeFont, EmptyCompositeHasNothing)
{
    auto composite = std::make_shared<CompositeFont>();
    const auto ref = composite->getGlyph('x');
    EXPECT_EQ(ref.font, DummyFont::sharedInstance);
    // The font is the shared dummy, but the index -1 differs from the 0 that the dummy itself
    // gives, so a caller can tell that no member had the character.
    EXPECT_EQ(ref.index, -1);
    EXPECT_EQ(composite->getAscender(), 0.0f);
    EXPECT_EQ(composite->getDescender(), 0.0f);
    EXPECT_EQ(composite->getLineGap(), 0.0f);
    EXPECT_EQ(composite->getSize(), 0.0f);
    EXPECT_EQ(composite->getPrimaryFont(), composite);
    EXPECT_EQ(composite->getLayerCount(), 0);
}

TEST(CompositeFont, EachCharacterComesFromTheFirstMemberThatHasIt)
{
    auto a = fontWith({ { 'x', 7 } }, 0, 0, 0);
    auto b = fontWith({ { 'x', 8 }, { 'y', 9 } }, 0, 0, 0);
    auto composite = std::make_shared<CompositeFont>();
    composite->addFont(a);
    composite->addFont(b);
    struct Case {
        const char* name;
        uint32_t codePoint;
        std::shared_ptr<NX3::IFont> font;
        int32_t index;
    };
    const Case cases[] = {
        { "both have x", 'x', a, 7 },
        { "only b has y", 'y', b, 9 },
        { "nobody has z", 'z', DummyFont::sharedInstance, -1 },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto ref = composite->getGlyph(c.codePoint);
        EXPECT_EQ(ref.font, c.font);
        EXPECT_EQ(ref.index, c.index);
    }
    EXPECT_EQ(composite->getPrimaryFont(), a);
    // Index 7 is a glyph of the first member, yet the composite has no advance or image for it: an
    // index means something only to the font it came with.
    EXPECT_EQ(composite->getGlyphAdvance(7), 0.0f);
    EXPECT_EQ(composite->renderGlyph(7, 0).image, nullptr);
}

TEST(CompositeFont, MetricsCoverTheMembers)
{
    auto composite = std::make_shared<CompositeFont>();
    composite->addFont(fontWith({}, 800, -200, 90));
    EXPECT_EQ(composite->getAscender(), 800.0f);
    EXPECT_EQ(composite->getDescender(), -200.0f);
    EXPECT_EQ(composite->getLineGap(), 90.0f);
    // Size and units per em are averaged with the value so far, starting from 0: a member of size
    // 10 gives (0 + 10) / 2 = 5, the next one (5 + 10) / 2 = 7.5. The units go from 500 to 750 in
    // the same way, so size over units stays 0.01.
    EXPECT_EQ(composite->getSize(), 5.0f);
    EXPECT_EQ(composite->getUnitsPerEm(), 500.0f);
    composite->addFont(fontWith({}, 700, -300, 100));
    // The extremes win: the ascender 800 stays above 700, while the descender drops from -200 to
    // -300.
    EXPECT_EQ(composite->getAscender(), 800.0f);
    EXPECT_EQ(composite->getDescender(), -300.0f);
    EXPECT_EQ(composite->getLineGap(), 100.0f);
    EXPECT_EQ(composite->getSize(), 7.5f);
    EXPECT_EQ(composite->getUnitsPerEm(), 750.0f);
    composite->addFont(nullptr);
    // A null font is skipped; averaging it in as size 0 would give 3.75.
    EXPECT_EQ(composite->getSize(), 7.5f);
}

TEST(DummyFont, MapsEverythingToGlyphZeroAndDrawsNothing)
{
    const auto& dummy = DummyFont::sharedInstance;
    for (uint32_t codePoint : { 0u, 0x41u, 0x4E2Du, 0x10FFFFu }) {
        SCOPED_TRACE(codePoint);
        const auto ref = dummy->getGlyph(codePoint);
        EXPECT_EQ(ref.font, dummy);
        EXPECT_EQ(ref.index, 0);
    }
    EXPECT_EQ(dummy->renderGlyph(0, 0).image, nullptr);
    EXPECT_EQ(dummy->getLayerCount(), 0);
    EXPECT_EQ(dummy->getSize(), 1.0f);
    // With 1 unit per em, dividing the size by the units stays finite for text that falls back to
    // the dummy.
    EXPECT_EQ(dummy->getUnitsPerEm(), 1.0f);
    EXPECT_EQ(dummy->getScale(), 1.0f);
    EXPECT_EQ(dummy->getAscender(), 0.0f);
    EXPECT_EQ(dummy->getGlyphAdvance(0), 0.0f);
    EXPECT_EQ(dummy->getGlyphRegionId(0, 0), -1);
}
