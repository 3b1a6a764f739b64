#include <gtest/gtest.h>

#include <string>

#include "TextElementSupport.h"
#include "nxkit/text/DummyFont.h"
#include "nxkit/text/DumbTextLayoutEngine.h"
#include "nxkit/text/TextColor.h"
#include "nxkit/text/TextElement.h"

using NX::TextElement;

namespace {

class GlyphGeometryTest : public TextTest::TextElementTest {
protected:
    // Gives back an element whose arrays are already filled: updateLayout(true) comes last because
    // it works from the alignment and text set before it.
    TextElement* laidOut(const NX3::FormattedText& text)
    {
        TextElement* e = TextElement::createWithLayoutEngine(NX3::DumbTextLayoutEngine::sharedInstance());
        e->verticalAlignment = 0;
        e->setFormattedText(text);
        e->updateLayout(true);
        return e;
    }
};

} // namespace

TEST_F(GlyphGeometryTest, ShadowedGlyphGivesTwoQuadsInTwoBatchesShadowFirst)
{
    NX3::TextAttribute attribute(NX3::Services::instance(), shadowed({ 2.0f, 2.0f }));
    // Face and shadow get different colours so that the packed vertex colours below tell which
    // quad was written first.
    attribute.color = { 1.0f, 0.0f, 0.0f, 1.0f };
    attribute.shadowColor = { 0.0f, 0.0f, 1.0f, 0.5f };
    TextElement* e = laidOut(NX3::FormattedText("a", attribute));
    ASSERT_EQ(e->vertices.size(), 8u);
    ASSERT_EQ(e->indices.size(), 12u);
    ASSERT_EQ(e->batches.size(), 2u);
    // Batches are ranges in the shared index array, so the second begins where the first ends: 0 +
    // 6 = 6.
    EXPECT_EQ(e->batches[0].firstIndex, 0u);
    EXPECT_EQ(e->batches[0].indexCount, 6u);
    EXPECT_EQ(e->batches[1].firstIndex, 6u);
    EXPECT_EQ(e->batches[1].indexCount, 6u);
    // A quad with first vertex n is the triangles n, n+1, n+2 and n+1, n+2, n+3, sharing the edge
    // between its middle corners. The second quad has n = 4.
    EXPECT_EQ(e->indices, (std::vector<uint16_t> { 0, 1, 2, 1, 2, 3, 4, 5, 6, 5, 6, 7 }));
    EXPECT_EQ(e->vertices[0].color, NX3::packColor(attribute.shadowColor));
    EXPECT_EQ(e->vertices[4].color, NX3::packColor(attribute.color));
    // the face quad is the box padded by one unit; the shadow lies elsewhere and is not measured
    const auto& glyph = e->getLineInfos().at(0).glyphRects.at(0);
    // Corners 0 and 3 lie diagonally opposite, so vertices 4 and 7 are enough to give the whole
    // face rectangle.
    EXPECT_EQ(glyph.rect, glm::vec4(e->vertices[4].x, e->vertices[4].y, e->vertices[7].x, e->vertices[7].y));
    EXPECT_NE(e->vertices[0].x, e->vertices[4].x);
}

TEST_F(GlyphGeometryTest, QuadCornersCarryTheRegionTextureCoordinates)
{
    TextElement* e = laidOut(NX3::FormattedText("ab", boxAttribute()));
    const auto id = boxFont->getGlyphRegionId(TextTest::BoxFont::Box, 0);
    const NX3::AtlasRegion* region = atlas.manager->getRegion(id);
    // Stops the test here, since the region is dereferenced in the checks that follow.
    ASSERT_NE(region, nullptr);
    ASSERT_EQ(e->vertices.size(), 8u);
    for (int corner = 0; corner < 4; ++corner) {
        SCOPED_TRACE(corner);
        // Vertices 4 to 7 belong to the second glyph, so this also shows that the coordinates do
        // not depend on the glyph's place in the line.
        EXPECT_EQ(e->vertices[4 + corner].u, region->texCoords[corner].x);
        EXPECT_EQ(e->vertices[4 + corner].v, region->texCoords[corner].y);
    }
    // the second glyph starts one advance further
    EXPECT_FLOAT_EQ(e->vertices[4].x - e->vertices[0].x, 10.0f);
    // The first glyph is placed at x 0, so its left edge is the region's offset alone.
    EXPECT_FLOAT_EQ(e->vertices[0].x, region->offset.x);
    EXPECT_FLOAT_EQ(e->vertices[3].x, region->offset.x + region->size.x);
    // one batch: both glyphs share shader and texture
    ASSERT_EQ(e->batches.size(), 1u);
    EXPECT_EQ(e->batches[0].indexCount, 12u);
    EXPECT_EQ(e->batches[0].texture, region->texture);
}

TEST_F(GlyphGeometryTest, SpaceSpansItsAdvanceAndTheLineHeight)
{
    TextElement* e = laidOut(NX3::FormattedText("a b", boxAttribute()));
    // Three characters but two quads: the space draws nothing, so 2 * 4 vertices remain.
    EXPECT_EQ(e->vertices.size(), 8u);
    const auto& rects = e->getLineInfos().at(0).glyphRects;
    ASSERT_EQ(rects.size(), 3u);
    // The space follows one advance of 10 and has an advance of 10 itself, giving x 10 to 20; y
    // covers the line height, 0 to 10.
    EXPECT_EQ(rects[1].rect, glm::vec4(10.0f, 0.0f, 20.0f, 10.0f));
    EXPECT_EQ(rects[1].characterIndex, 1u);
    EXPECT_EQ(rects[2].characterIndex, 2u);
}

TEST_F(GlyphGeometryTest, ElementAndDummyLinesAddNoQuads)
{
    BaseElement* element = BaseElement::createWithSize(20.0f, 30.0f);
    struct Case {
        const char* name;
        std::u32string text;
        bool withElement;
    };
    // U+E000 stands for the first embedded element. Both texts make a line that exists for layout
    // but has nothing to draw as a glyph.
    const Case cases[] = {
        { "element alone", U"\uE000", true },
        { "a character no font has", U"\u00E9", false },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        NX3::FormattedText text(boxAttribute());
        text.appendText(c.text);
        TextElement* e = TextElement::createWithLayoutEngine(NX3::DumbTextLayoutEngine::sharedInstance());
        e->verticalAlignment = 0;
        if (c.withElement) {
            e->setEmbeddedElements({ element });
        }
        e->setFormattedText(text);
        e->updateLayout(true);
        // The line is still counted although it gets no line info, so the two numbers must not be
        // used for each other.
        EXPECT_EQ(e->getLineCount(), 1u);
        EXPECT_TRUE(e->vertices.empty());
        EXPECT_TRUE(e->batches.empty());
        EXPECT_TRUE(e->getLineInfos().empty());
    }
}

TEST_F(GlyphGeometryTest, ElementLineExtendsBoundsVerticallyOnly)
{
    BaseElement* element = BaseElement::createWithSize(20.0f, 30.0f);
    NX3::FormattedText text(boxAttribute());
    text.appendText(U"ab\n\uE000");
    TextElement* e = TextElement::createWithLayoutEngine(NX3::DumbTextLayoutEngine::sharedInstance());
    e->verticalAlignment = 0;
    e->setEmbeddedElements({ element });
    e->setFormattedText(text);
    e->updateLayout(true);
    // Two lines are laid out, but the one holding only the element has no line info, which leaves
    // the text line at index 0.
    ASSERT_EQ(e->getLineInfos().size(), 1u);
    const glm::vec4 line = e->getLineInfos()[0].rect;
    // The height is the text line's 10 plus the element's 30; left and right come from the text
    // line alone.
    EXPECT_EQ(e->getBounds(), glm::vec4(line.x, 0.0f, line.z, 40.0f));
}

TEST_F(GlyphGeometryTest, IndicesWrapAfter65536Vertices)
{
    // 16384 quads use up the 65536 values of a 16-bit index (16384 * 4), so one glyph more is the
    // smallest count that wraps.
    const size_t glyphs = 16385;
    TextElement* e = laidOut(NX3::FormattedText(std::string(glyphs, 'a'), boxAttribute()));
    ASSERT_EQ(e->vertices.size(), glyphs * 4);
    ASSERT_EQ(e->indices.size(), glyphs * 6);
    // The last glyph but one has number 16383 and starts at vertex 16383 * 4 = 65532, which still
    // fits.
    EXPECT_EQ(e->indices[(glyphs - 2) * 6], 65532u);
    // The last glyph starts at vertex 65536, which becomes 0 in 16 bits; its last corner, 65539,
    // becomes 3.
    EXPECT_EQ(e->indices[(glyphs - 1) * 6], 0u);
    EXPECT_EQ(e->indices.back(), 3u);
}
