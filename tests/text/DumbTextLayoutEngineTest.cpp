/*
 * Lays out short texts and compares lines, widths, heights and glyph positions with values worked
 * out by hand. The usual path is a font from letterFont, wrapped in an attribute by attributeOf,
 * put into a FormattedText and handed to layOut, which runs the shared engine. lineText then maps
 * the glyphs back to source characters, so a wrong break or a wrong index shows up as different
 * text. The round metrics allow exact comparison of floats, while the fonts loaded from files need
 * a tolerance. The last test holds the measure of a prepared text against a full layout.
 */
#include "nxkit/text/DumbTextLayoutEngine.h"

#include <gtest/gtest.h>

#include <cfloat>
#include <cmath>
#include <string>
#include <vector>

#include "FontFiles.h"
#include "TextTestSupport.h"
#include "nxkit/core/Utf8.h"
#include "nxkit/text/CompositeFont.h"
#include "nxkit/text/DummyFont.h"
#include "nxkit/text/FormattedText.h"
#include "nxkit/text/FreeTypeFont.h"
#include "nxkit/text/IEmbeddedBaseElementsList.h"
#include "nxkit/text/NX2FontResource.h"
#include "nxkit/text/TextLayoutResult.h"

using NX3::FormattedText;
using NX3::PositionedGlyph;
using NX3::TextAlignment;
using NX3::TextAttribute;
using NX3::TextLayoutLine;
using NX3::TextLayoutResult;

namespace {

// As a maximum width or height this removes the limit. layOut always passes it as the height, so
// only the width limits a layout made through it.
constexpr float kUnlimited = FLT_MAX;

/// Letters and digits advance 10, a space 5. Size 10 over 1000 units: ascender 800 is 8.
std::shared_ptr<TextTest::SquareFont> letterFont(float ascender = 800.0f, float descender = -200.0f,
    const std::u32string& letters = U"abcdefghijklmnopqrstuvwxyz0123456789")
{
    auto font = std::make_shared<TextTest::SquareFont>(nullptr);
    for (const char32_t ch : letters) {
        // The mapped value is the glyph index, and the advance of a SquareFont glyph at scale 1
        // equals it. All letters can share index 10 because the tests tell characters apart by
        // characterIndex, not by glyph.
        font->glyphs[ch] = 10;
    }
    font->glyphs[U' '] = 5;
    font->ascender = ascender;
    font->descender = descender;
    // At size 10 over 1000 units, a gap of 100 becomes 1 between lines.
    font->lineGap = 100.0f;
    return font;
}

std::shared_ptr<NX3::IFontResource> resource(std::shared_ptr<NX3::IFont> font)
{
    return std::make_shared<NX2FontResource>(std::move(font));
}

TextAttribute attributeOf(std::shared_ptr<NX3::IFont> font)
{
    return TextAttribute(nullptr, resource(std::move(font)));
}

/// Elements of given sizes; remembers where the renderer would place them.
struct FakeElements : NX3::IEmbeddedBaseElementsList {
    explicit FakeElements(std::vector<glm::vec2> sizes = {})
        : sizes(std::move(sizes))
    {
    }
    uint64_t getCount() const override { return sizes.size(); }
    // at throws for an index past the list, so an engine that asks for an element that does not
    // exist fails the test instead of getting a stray size.
    float getWidth(uint64_t index) const override { return sizes.at(index).x; }
    float getHeight(uint64_t index) const override { return sizes.at(index).y; }
    glm::vec2 getSize(uint64_t index) const override { return sizes.at(index); }
    // The tests read element positions from the laid out glyphs, so nothing is kept here.
    void setPlacement(uint64_t, glm::vec2, glm::vec2) override { }
    std::vector<glm::vec2> sizes;
};

std::unique_ptr<TextLayoutResult> layOut(const FormattedText& text, float maxWidth, float scale = 1.0f,
    FakeElements elements = FakeElements())
{
    // The element list is this function's own copy and is destroyed on return, while the tests go
    // on reading the result. The result must therefore not need the list any more.
    return NX3::DumbTextLayoutEngine::sharedInstance()->layout(nullptr, text, elements, maxWidth, kUnlimited, scale);
}

/// The source characters of the line's glyphs, found by their character indices.
std::u32string lineText(const TextLayoutLine& line, const std::u32string& source)
{
    std::u32string text;
    for (const PositionedGlyph& glyph : line.glyphs) {
        // A line feed has no glyph and so does not appear in the text. An index past the end of
        // the source makes at throw, which catches a miscount.
        text.push_back(source.at(glyph.characterIndex));
    }
    return text;
}

// The lines hold the text with the separators that end them, but the widths leave out trailing
// spaces: "ab " has three glyphs and width 20, not 25.
struct BreakCase {
    const char* name;
    std::u32string text;
    float maxWidth;
    std::vector<std::u32string> lines;
    std::vector<float> widths;
};

// Spaces after a word never force a break, but they count once another word follows. At width 44,
// ab takes 20, the space 5 and cd 20; 45 is too much, so cd moves down. In あいう。え at width 30 the
// full stop has to stay with う, which makes 20 + 20 = 40, so the break comes before う and not
// after it. A word wider than the limit is never split.
const BreakCase kBreakCases[] = {
    { "fits on one line", U"ab cd", 100.0f, { U"ab cd" }, { 45.0f } },
    { "exactly fits", U"ab cd", 45.0f, { U"ab cd" }, { 45.0f } },
    { "wraps after the space, which stays on the line", U"ab cd", 25.0f, { U"ab ", U"cd" }, { 20.0f, 20.0f } },
    { "the space counts when the next word is tried", U"ab cd", 44.0f, { U"ab ", U"cd" }, { 20.0f, 20.0f } },
    { "several spaces trail", U"ab   cd", 30.0f, { U"ab   ", U"cd" }, { 20.0f, 20.0f } },
    { "a long word overflows alone", U"abcdefgh", 30.0f, { U"abcdefgh" }, { 80.0f } },
    { "a long word between short ones", U"ab abcdefgh cd", 30.0f, { U"ab ", U"abcdefgh ", U"cd" },
        { 20.0f, 80.0f, 20.0f } },
    { "leading spaces count in the width", U"  ab", 100.0f, { U"  ab" }, { 30.0f } },
    { "leading spaces fit even when their word does not", U"  ab", 25.0f, { U"  ", U"ab" }, { 0.0f, 20.0f } },
    { "explicit break", U"ab\ncd", 100.0f, { U"ab", U"cd" }, { 20.0f, 20.0f } },
    { "a final line feed adds no line", U"ab\n", 100.0f, { U"ab" }, { 20.0f } },
    { "two line feeds give an empty line", U"a\n\nb", 100.0f, { U"a", U"", U"b" }, { 10.0f, 0.0f, 10.0f } },
    { "a line feed alone", U"\n", 100.0f, { U"" }, { 0.0f } },
    { "a break after an overflowing word", U"abcdefgh\nab", 30.0f, { U"abcdefgh", U"ab" }, { 80.0f, 20.0f } },
    { "an asterisk separates words", U"ab*cd", 25.0f, { U"ab*", U"cd" }, { 20.0f, 20.0f } },
    { "a carriage return separates words", U"ab\rcd", 25.0f, { U"ab\r", U"cd" }, { 20.0f, 20.0f } },
    { "a tab is an ordinary character", U"ab\tcd", 25.0f, { U"ab\tcd" }, { 40.0f } },
    { "unlimited width never wraps", U"ab cd ef gh ij kl mn op", kUnlimited, { U"ab cd ef gh ij kl mn op" },
        { 195.0f } },
    { "zero width puts each word alone", U"ab cd", 0.0f, { U"ab ", U"cd" }, { 20.0f, 20.0f } },
    { "ideographs break between any two", U"あいうえお", 30.0f, { U"あいう", U"えお" }, { 30.0f, 20.0f } },
    { "a full stop never starts a line", U"あいう。え", 30.0f, { U"あい", U"う。え" }, { 20.0f, 30.0f } },
    { "brackets keep to what they enclose", U"あい「うえ」", 30.0f, { U"あい", U"「う", U"え」" },
        { 20.0f, 20.0f, 20.0f } },
    { "small kana and the long mark never start a line", U"あいっー", 30.0f, { U"あ", U"いっー" },
        { 10.0f, 30.0f } },
    { "a Latin word among ideographs stays whole", U"あabcい", 30.0f, { U"あ", U"abc", U"い" },
        { 10.0f, 30.0f, 10.0f } },
    { "spaces still break before ideographs", U"ab あい", 35.0f, { U"ab あ", U"い" }, { 35.0f, 10.0f } },
    { "an ideograph after a space may start the line", U"ab あい", 20.0f, { U"ab ", U"あい" },
        { 20.0f, 20.0f } },
};

TEST(DumbTextLayoutEngine, BreaksLinesGreedilyAtSpacesAndBetweenIdeographs)
{
    // The font must hold the kana and the marks too, because a character without a glyph has no
    // advance and the expected widths would not add up. The asterisk, tab and carriage return are
    // left out and add nothing to a width.
    const TextAttribute attribute
        = attributeOf(letterFont(800.0f, -200.0f, U"abcdefghijklmnopqrstuvwxyz0123456789あいうえお。「」っー"));
    for (const auto& c : kBreakCases) {
        SCOPED_TRACE(c.name);
        const auto result = layOut(FormattedText(NX::utf32ToUtf8(c.text.data(), c.text.size()), attribute), c.maxWidth);
        ASSERT_EQ(c.lines.size(), result->lines.size());
        float widest = 0.0f;
        for (size_t k = 0; k < c.lines.size(); ++k) {
            SCOPED_TRACE(k);
            EXPECT_TRUE(c.lines[k] == lineText(result->lines[k], c.text));
            EXPECT_EQ(c.widths[k], result->lines[k].width);
            // The height is the ascent 8 plus the descent 2, and a line without glyphs has it as
            // well.
            EXPECT_EQ(10.0f, result->lines[k].height);
            widest = std::max(widest, c.widths[k]);
        }
        EXPECT_EQ(widest, result->width);
        // lines of 10 with a gap of 1 between them
        EXPECT_EQ(11.0f * c.lines.size() - 1.0f, result->height);
        EXPECT_FALSE(result->rightToLeft);
    }
}

TEST(DumbTextLayoutEngine, PenAdvancesThroughSeparators)
{
    const auto result = layOut(FormattedText("ab* c", attributeOf(letterFont())), kUnlimited);
    ASSERT_EQ(1u, result->lines.size());
    const auto& glyphs = result->lines[0].glyphs;
    ASSERT_EQ(5u, glyphs.size());
    // Each x is the sum of the advances before it: 10 for a, 10 for b, 0 for the asterisk and 5
    // for the space. The asterisk and the space thus share x = 20, and c starts at 25.
    const float expectedX[] = { 0.0f, 10.0f, 20.0f, 20.0f, 25.0f };
    for (size_t k = 0; k < glyphs.size(); ++k) {
        SCOPED_TRACE(k);
        EXPECT_EQ(expectedX[k], glyphs[k].attribute.offset.x);
    }
    // the asterisk draws nothing: glyph 0 of the dummy font, no advance
    EXPECT_EQ(NX3::DummyFont::sharedInstance, glyphs[2].glyphFont);
    EXPECT_EQ(0.0f, glyphs[2].advance);
}

TEST(DumbTextLayoutEngine, EmptyTextGivesNoLines)
{
    const TextAttribute attribute = attributeOf(letterFont());
    // A text with an attribute and an empty append must behave like a default one. Neither has a
    // character, unlike a lone line feed, which gives one empty line.
    FormattedText withEmptyRuns(attribute);
    withEmptyRuns.appendText(U"");
    const FormattedText cases[] = { FormattedText(), withEmptyRuns };
    for (const FormattedText& text : cases) {
        const auto result = layOut(text, 100.0f);
        ASSERT_NE(nullptr, result);
        EXPECT_TRUE(result->lines.empty());
        EXPECT_EQ(0.0f, result->width);
        EXPECT_EQ(0.0f, result->height);
    }
}

struct MissingGlyphCase {
    const char* name;
    bool fontHasReplacement;
    int32_t glyph;
    float advance;
};

const MissingGlyphCase kMissingGlyphCases[] = {
    { "replacement character of the run font", true, 7, 7.0f },
    { "invisible without a replacement", false, NX3::InvisibleGlyph, 0.0f },
};

TEST(DumbTextLayoutEngine, MissingCharactersFallBack)
{
    for (const auto& c : kMissingGlyphCases) {
        SCOPED_TRACE(c.name);
        auto font = letterFont();
        if (c.fontHasReplacement) {
            // U+FFFD is the Unicode replacement character. With it the line is 10 + 7 = 17 wide;
            // without it the missing character still gets a glyph entry, but with no advance, and
            // the line stays at 10.
            font->glyphs[0xFFFD] = 7;
        }
        // The three bytes are the UTF-8 form of U+20AC, which letterFont does not contain.
        const auto result = layOut(FormattedText("a\xE2\x82\xAC", attributeOf(font)), kUnlimited);
        ASSERT_EQ(1u, result->lines.size());
        ASSERT_EQ(2u, result->lines[0].glyphs.size());
        const PositionedGlyph& missing = result->lines[0].glyphs[1];
        EXPECT_EQ(c.glyph, missing.glyph);
        EXPECT_EQ(c.advance, missing.advance);
        EXPECT_EQ(10.0f + c.advance, result->lines[0].width);
    }
}

// Fonts of different ascent on one line: every glyph's baseline lies at height + descent.
TEST(DumbTextLayoutEngine, BaselinesOfMixedFontsMeet)
{
    FormattedText text(attributeOf(letterFont(1600.0f, -400.0f)));
    text.append(U'a');
    text.setAttribute(attributeOf(letterFont()));
    text.append(U'b');
    for (const float scale : { 1.0f, 2.0f }) {
        SCOPED_TRACE(scale);
        const auto result = layOut(text, kUnlimited, scale);
        ASSERT_EQ(1u, result->lines.size());
        const TextLayoutLine& line = result->lines[0];
        EXPECT_EQ(20.0f * scale, line.height);
        EXPECT_EQ(-4.0f * scale, line.descent);
        EXPECT_EQ(1.0f * scale, line.gap);
        EXPECT_EQ(1u, line.layerCount);
        // The line takes the larger ascent 16 and the lower descent -4, which gives the height 20.
        // Its baseline lies at 20 - 4 = 16, so a starts at 16 - 16 = 0 and b, with ascent 8, at 16
        // - 8 = 8. At scale 2 all of these double.
        EXPECT_EQ(0.0f, line.glyphs[0].attribute.offset.y);
        EXPECT_EQ(8.0f * scale, line.glyphs[1].attribute.offset.y);
        EXPECT_EQ(10.0f * scale, line.glyphs[1].attribute.offset.x);
        EXPECT_EQ(glm::vec2(scale), line.glyphs[1].attribute.scale);
        EXPECT_EQ(10.0f * scale, line.glyphs[1].advance);
    }
}

struct OffsetCase {
    const char* name;
    glm::vec2 offset;
    float height;
    glm::vec2 position;
};

// The vertical offset counts once in the line height (moving the baseline) and once in the glyph.
const OffsetCase kOffsetCases[] = {
    { "none", { 0.0f, 0.0f }, 10.0f, { 0.0f, 0.0f } },
    { "down", { 0.0f, 5.0f }, 15.0f, { 0.0f, 10.0f } },
    { "up", { 0.0f, -5.0f }, 5.0f, { 0.0f, -10.0f } },
    { "sideways", { 3.0f, 0.0f }, 10.0f, { 3.0f, 0.0f } },
};

TEST(DumbTextLayoutEngine, RunOffsetsMoveLinesAndGlyphs)
{
    for (const auto& c : kOffsetCases) {
        SCOPED_TRACE(c.name);
        TextAttribute attribute = attributeOf(letterFont());
        attribute.offset = c.offset;
        const auto result = layOut(FormattedText("a", attribute), kUnlimited);
        ASSERT_EQ(1u, result->lines.size());
        EXPECT_EQ(c.height, result->lines[0].height);
        EXPECT_EQ(c.position, result->lines[0].glyphs[0].attribute.offset);
    }
}

TEST(DumbTextLayoutEngine, LinesTakeTheAlignmentOfTheirFirstWord)
{
    const auto font = letterFont();
    TextAttribute center = attributeOf(font);
    center.alignment = TextAlignment::Center;
    TextAttribute right = center;
    right.alignment = TextAlignment::Right;
    FormattedText text(center);
    text.appendText(U"ab ");
    text.setAttribute(right);
    text.appendText(U"cd\n\nef");
    // At width 25 cd does not fit behind "ab ", so the right-aligned run starts a line of its own.
    // The first line feed ends that line and the second makes an empty one, which gives four lines
    // with ef.
    const auto result = layOut(text, 25.0f);
    ASSERT_EQ(4u, result->lines.size());
    EXPECT_EQ(TextAlignment::Center, result->lines[0].alignment);
    EXPECT_EQ(TextAlignment::Right, result->lines[1].alignment);
    // a line of only a line feed keeps the default
    EXPECT_EQ(TextAlignment::Left, result->lines[2].alignment);
    EXPECT_EQ(TextAlignment::Right, result->lines[3].alignment);
}

// A colour change inside Japanese text neither hides a break nor makes one before a full stop.
TEST(DumbTextLayoutEngine, IdeographsBreakAcrossRunsByTheSameRules)
{
    FormattedText text(attributeOf(letterFont(800.0f, -200.0f, U"あいう。")));
    text.appendText(U"あい");
    TextAttribute red = text.attribute;
    red.color = { 1.0f, 0.0f, 0.0f, 1.0f };
    text.setAttribute(red);
    text.appendText(U"う。");
    const std::u32string source = U"あいう。";
    // Four characters of 10 need 40, so one break is due. Filling the first line up to 30 would
    // leave the full stop at the start of the second, so う moves down with it, and the break falls
    // on the border between the runs.
    const auto result = layOut(text, 30.0f);
    ASSERT_EQ(2u, result->lines.size());
    EXPECT_TRUE(U"あい" == lineText(result->lines[0], source));
    EXPECT_TRUE(U"う。" == lineText(result->lines[1], source));
}

TEST(DumbTextLayoutEngine, CharacterIndicesCountEveryCodePointAcrossRuns)
{
    FormattedText text(attributeOf(letterFont()));
    text.appendText(U"a\n");
    TextAttribute red = text.attribute;
    red.color = { 1.0f, 0.0f, 0.0f, 1.0f };
    text.setAttribute(red);
    text.appendText(U"\uE000b c");
    const auto result = layOut(text, kUnlimited, 1.0f, FakeElements({ { 4.0f, 4.0f } }));
    ASSERT_EQ(2u, result->lines.size());
    std::vector<uint64_t> indices;
    for (const auto& line : result->lines) {
        for (const auto& glyph : line.glyphs) {
            indices.push_back(glyph.characterIndex);
        }
    }
    // Index 1 belongs to the line feed, which gets no glyph but still uses up an index. The second
    // run goes on at 2 with the element instead of starting again at 0.
    EXPECT_EQ((std::vector<uint64_t> { 0, 2, 3, 4, 5 }), indices);
}

// In the text, U+E000 + k stands for the element with size sizes[k]. nextX is compared only if a
// glyph follows the element on the first line, so it stays 0 in the cases where the element ends
// that line.
struct ElementCase {
    const char* name;
    std::u32string text;
    std::vector<glm::vec2> sizes;
    float maxWidth;
    float scale;
    std::vector<std::u32string> lines;
    float height;
    /// Position of the first element glyph, and x of the glyph after it.
    glm::vec2 elementPosition;
    float nextX;
};

// The bottom of an element lies on the bottom of the line, not on the baseline: 4 high in a line
// of 10 gives y = 10 - 4 = 6. At layout scale 2 the letter a advances 20 and the element is 40 by
// 60, so the next glyph starts at 60. At width 50, ab and the first element take 40; the second
// would reach 60 and wraps. In the last case ab and the element take 25 of 30, and cd can move
// down because the element separates it from ab.
const ElementCase kElementCases[] = {
    { "taller element makes the line taller", U"a\uE000b", { { 20.0f, 30.0f } }, kUnlimited, 1.0f,
        { U"a\uE000b" }, 30.0f, { 10.0f, 0.0f }, 30.0f },
    { "short element rests on the line bottom", U"a\uE000b", { { 20.0f, 4.0f } }, kUnlimited, 1.0f,
        { U"a\uE000b" }, 10.0f, { 10.0f, 6.0f }, 30.0f },
    { "layout scale scales the element", U"a\uE000b", { { 20.0f, 30.0f } }, kUnlimited, 2.0f,
        { U"a\uE000b" }, 60.0f, { 20.0f, 0.0f }, 60.0f },
    { "element first on the line", U"\uE000ab", { { 20.0f, 4.0f } }, kUnlimited, 1.0f, { U"\uE000ab" }, 10.0f,
        { 0.0f, 6.0f }, 20.0f },
    { "elements wrap like words", U"ab\uE000\uE001", { { 20.0f, 4.0f }, { 20.0f, 4.0f } }, 50.0f, 1.0f,
        { U"ab\uE000", U"\uE001" }, 10.0f, { 20.0f, 6.0f }, 0.0f },
    { "an element ends the word before it", U"ab\uE000cd", { { 5.0f, 4.0f } }, 30.0f, 1.0f,
        { U"ab\uE000", U"cd" }, 10.0f, { 20.0f, 6.0f }, 0.0f },
};

TEST(DumbTextLayoutEngine, PlacesEmbeddedElementsInline)
{
    const TextAttribute attribute = attributeOf(letterFont());
    for (const auto& c : kElementCases) {
        SCOPED_TRACE(c.name);
        const auto result = layOut(FormattedText(NX::utf32ToUtf8(c.text.data(), c.text.size()), attribute),
            c.maxWidth, c.scale, FakeElements(c.sizes));
        ASSERT_EQ(c.lines.size(), result->lines.size());
        for (size_t k = 0; k < c.lines.size(); ++k) {
            EXPECT_TRUE(c.lines[k] == lineText(result->lines[k], c.text)) << "line " << k;
        }
        const TextLayoutLine& line = result->lines[0];
        EXPECT_EQ(c.height, line.height);
        size_t element = 0;
        // Glyphs of the font have indices of 0 or more, while element ids are negative and count
        // up from ElementGlyphBase, so the first negative id marks the element.
        while (element < line.glyphs.size() && line.glyphs[element].glyph >= 0) {
            ++element;
        }
        ASSERT_LT(element, line.glyphs.size());
        const PositionedGlyph& glyph = line.glyphs[element];
        EXPECT_EQ(NX3::ElementGlyphBase, glyph.glyph);
        EXPECT_TRUE(NX3::isElementGlyph(glyph.glyph, c.sizes.size()));
        // An element is drawn through the dummy font, which has no images, while the font field
        // still names the font of the run around it.
        EXPECT_EQ(NX3::DummyFont::sharedInstance, glyph.glyphFont);
        EXPECT_EQ(attribute.font->getFont(), glyph.font);
        EXPECT_EQ(c.elementPosition, glyph.attribute.offset);
        if (element + 1 < line.glyphs.size()) {
            EXPECT_EQ(c.nextX, line.glyphs[element + 1].attribute.offset.x);
        }
    }
}

// U+E000 + 5 with five elements is no element: the font has no such character.
TEST(DumbTextLayoutEngine, ElementCodePointPastTheListIsACharacter)
{
    // Five elements have the indices 0 to 4, so U+E005 lies just past the end. It is then looked
    // up like a letter, and as letterFont has neither it nor a replacement character, an invisible
    // glyph without advance remains.
    const auto result = layOut(FormattedText("\xEE\x80\x85", attributeOf(letterFont())), kUnlimited, 1.0f,
        FakeElements(std::vector<glm::vec2>(5, { 20.0f, 20.0f })));
    ASSERT_EQ(1u, result->lines.size());
    ASSERT_EQ(1u, result->lines[0].glyphs.size());
    EXPECT_EQ(NX3::InvisibleGlyph, result->lines[0].glyphs[0].glyph);
    EXPECT_EQ(0.0f, result->lines[0].width);
}

// Element 4096 would get glyph id 0, a real glyph of the font: it stays a character instead.
TEST(DumbTextLayoutEngine, ElementsPastTheGlyphIdRangeAreCharacters)
{
    // The bytes encode U+F000, which is U+E000 + 4096. With 4097 entries the list does have an
    // element 4096, so only the range of glyph ids can rule it out.
    const auto result = layOut(FormattedText("\xEF\x80\x80", attributeOf(letterFont())), kUnlimited, 1.0f,
        FakeElements(std::vector<glm::vec2>(4097, { 20.0f, 20.0f })));
    ASSERT_EQ(1u, result->lines.size());
    ASSERT_EQ(1u, result->lines[0].glyphs.size());
    EXPECT_EQ(NX3::InvisibleGlyph, result->lines[0].glyphs[0].glyph);
}

// Line feeds are measured with the font of the last glyph drawn, here the second member of a
// composite; a character no member has does not change that.
TEST(DumbTextLayoutEngine, LineFeedsTakeTheFontOfTheLastDrawnGlyph)
{
    // The composite itself merges both members into ascender 1600 and descender -400, so measuring
    // an empty line with it would give 20 in each case. The expected 10 after a shows that the
    // member which drew the glyph is measured instead.
    auto composite = std::make_shared<NX3::CompositeFont>();
    composite->addFont(letterFont(800.0f, -200.0f, U"a"));
    composite->addFont(letterFont(1600.0f, -400.0f, U"b"));
    struct Case {
        const char* name;
        std::string text;
        float emptyLineHeight;
    };
    const Case cases[] = {
        { "after the first member", "a\n\nb", 10.0f },
        { "after the second member", "b\n\na", 20.0f },
        { "missing character in between", "b\xE2\x82\xAC\n\na", 20.0f },
        { "at the start: the primary font", "\n", 10.0f },
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        const auto result = layOut(FormattedText(c.text, attributeOf(composite)), kUnlimited);
        // The text with a lone line feed gives a single line, which is the empty one. In the other
        // cases the empty line comes second.
        const size_t emptyLine = result->lines.size() == 1 ? 0 : 1;
        ASSERT_LT(emptyLine, result->lines.size());
        EXPECT_TRUE(result->lines[emptyLine].glyphs.empty());
        EXPECT_EQ(c.emptyLineHeight, result->lines[emptyLine].height);
    }
}

// A composite without members has no units per em; its lines measure 0 instead of NaN.
TEST(DumbTextLayoutEngine, FontWithoutUnitsMeasuresZero)
{
    // The composite has size 0 and 0 units per em, and 0 / 0 is NaN in floating point. The first
    // line is empty, the second holds the a, and the final line feed adds none, so both an empty
    // line and one with a glyph are covered.
    const auto result = layOut(FormattedText("\na\n", attributeOf(std::make_shared<NX3::CompositeFont>())), kUnlimited,
        1.0f, FakeElements());
    ASSERT_EQ(2u, result->lines.size());
    for (const auto& line : result->lines) {
        EXPECT_EQ(0.0f, line.height);
        for (const auto& glyph : line.glyphs) {
            EXPECT_FALSE(std::isnan(glyph.attribute.offset.y));
        }
    }
}

TEST(DumbTextLayoutEngine, EmptyFontResourceDrawsWithTheDummyFont)
{
    // A missing font resource does not stop the layout: both characters still get a glyph entry,
    // so their indices stay complete, but neither moves the pen.
    const auto result = layOut(FormattedText("ab", TextAttribute(nullptr, nullptr)), kUnlimited);
    ASSERT_EQ(1u, result->lines.size());
    ASSERT_EQ(2u, result->lines[0].glyphs.size());
    EXPECT_EQ(NX3::DummyFont::sharedInstance, result->lines[0].glyphs[0].glyphFont);
    EXPECT_EQ(0.0f, result->lines[0].width);
}

// DejaVu Sans: wrapped lines stay within the width, glyphs follow their advances and sit on
// one baseline, and no character is lost.
TEST(DumbTextLayoutEngine, WrapsARealFont)
{
    auto description = NX3::FreeTypeFontDescription();
    description.size = 20.0f;
    const auto font = std::make_shared<NX3::FreeTypeFont>(nullptr, TextTest::fileStream(TextTest::kDejaVuSans), description, 1.0f);
    ASSERT_GT(font->getUnitsPerEm(), 0.0f);
    const std::u32string source = U"Snip the rope just in time and the candy swings past every spike";
    const auto result = layOut(FormattedText(NX::utf32ToUtf8(source.data(), source.size()), attributeOf(font)), 150.0f);
    ASSERT_GT(result->lines.size(), 2u);
    // Turns the ascender from font units into layout units, at scale 1, to find the baseline from
    // the top of a glyph.
    const float ascent = font->getAscender() * font->getSize() / font->getUnitsPerEm();
    std::u32string joined;
    for (const auto& line : result->lines) {
        // This holds as long as each word of the source is narrower than 150, since a wider word
        // would overflow on a line of its own.
        EXPECT_LE(line.width, 150.0f);
        float pen = 0.0f;
        for (const auto& glyph : line.glyphs) {
            EXPECT_FLOAT_EQ(pen, glyph.attribute.offset.x);
            // offset.y is the top of the glyph, so adding the ascent gives its baseline. The
            // descent is negative, so height + descent is the baseline of the line, measured from
            // its top.
            EXPECT_FLOAT_EQ(line.height + line.descent, glyph.attribute.offset.y + ascent);
            pen += glyph.advance;
        }
        const std::u32string text = lineText(line, source);
        joined += text;
        // The pen has passed the space at the end of a wrapped line, but the width leaves it out.
        // The words are separated by single spaces, so taking off one advance is enough.
        const float trailing = text.back() == U' ' ? line.glyphs.back().advance : 0.0f;
        EXPECT_FLOAT_EQ(pen - trailing, line.width);
    }
    // The source has no line feed, so each character has a glyph, and joining the lines must give
    // back the full text, including the spaces at which it wrapped.
    EXPECT_TRUE(source == joined);
}

// A bitmap font wraps by its strike's advances into lines of its strike's height.
TEST(DumbTextLayoutEngine, WrapsABitmapFont)
{
    auto description = NX3::FreeTypeFontDescription();
    description.size = 12.0f;
    const auto font
        = std::make_shared<NX3::FreeTypeFont>(nullptr, TextTest::textStream(TextTest::kBitmapFont), description, 1.0f);
    // words of four W, 44 pixels wide, one to a line of 50
    const auto result = layOut(FormattedText("WWWW WWWW WWWW", attributeOf(font)), 50.0f);
    // Two words would need more than 88 pixels, so each wraps. The space that ends the first two
    // lines is not part of their width of 44.
    ASSERT_EQ(result->lines.size(), 3u);
    for (const auto& line : result->lines) {
        EXPECT_FLOAT_EQ(line.height, 12.0f);
        EXPECT_FLOAT_EQ(line.width, 44.0f);
        EXPECT_FLOAT_EQ(line.glyphs.front().advance, 11.0f);
    }
}

TEST(DumbTextLayoutEngine, SharedInstanceIsOneEngine)
{
    EXPECT_NE(nullptr, NX3::DumbTextLayoutEngine::sharedInstance());
    EXPECT_EQ(NX3::DumbTextLayoutEngine::sharedInstance(), NX3::DumbTextLayoutEngine::sharedInstance());
}

} // namespace

// A fit measures a text prepared once at each scale it tries and lays out only the scale it keeps: the measure must
// give the sizes the layout has, at every scale and width, across fonts, offsets, run scales, elements and line feeds.
TEST(DumbTextLayoutEngine, APreparedTextMeasuresWhatItLaysOut)
{
    TextAttribute plain = attributeOf(letterFont());
    TextAttribute raised = attributeOf(letterFont(900.0f, -300.0f));
    // The offset, the run scale and the different font metrics make the height of a line depend on
    // which words it holds, so a measure that ignored one of them would differ from the layout.
    raised.offset = { 2.0f, 3.0f };
    raised.scale = { 1.5f, 0.75f };
    FormattedText text(plain);
    text.appendText(U"snip a strand ");
    text.setAttribute(raised);
    text.appendText(U"then the candy falls\n\nand ");
    // The element is added while raised is the current attribute, so it belongs to that run and
    // not to the plain one that follows.
    text.append(static_cast<char32_t>(NX3::EmbeddedElementFirstCodePoint));
    text.setAttribute(plain);
    text.appendText(U" swings into the mouth");
    FakeElements elements({ { 24.0f, 30.0f } });
    const auto engine = NX3::DumbTextLayoutEngine::sharedInstance();
    // The text is prepared once and then serves twelve pairs of width and scale. Neither measure
    // nor complete may leave anything behind in it that changes the next pair.
    const auto prepared = engine->prepare(nullptr, text, elements);
    // At width 40 and scale 1 a word such as strand, 60 wide, overflows; 95 gives ordinary
    // wrapping; with FLT_MAX only the line feeds break the text.
    for (const float width : { 40.0f, 95.0f, FLT_MAX }) {
        for (const float scale : { 1.0f, 0.75f, 0.5f, 0.3125f }) {
            SCOPED_TRACE("width " + std::to_string(width) + ", scale " + std::to_string(scale));
            const auto laidOut = engine->layout(nullptr, text, elements, width, FLT_MAX, scale);
            auto measured = prepared->measure(width, FLT_MAX, scale);
            // EXPECT_EQ asks for identical floats, not close ones. A fit accepts a scale from the
            // measured size, so a layout that came out slightly larger could exceed the box that
            // the measure had passed.
            EXPECT_EQ(laidOut->width, measured->width);
            EXPECT_EQ(laidOut->height, measured->height);
            ASSERT_EQ(laidOut->lines.size(), measured->lines.size());
            for (size_t i = 0; i < measured->lines.size(); ++i) {
                EXPECT_EQ(laidOut->lines[i].width, measured->lines[i].width) << "line " << i;
                EXPECT_EQ(laidOut->lines[i].height, measured->lines[i].height) << "line " << i;
                EXPECT_TRUE(measured->lines[i].glyphs.empty()) << "a measure copies no glyphs";
            }
            // complete takes over the measured result, so measured must not be read after this
            // call and its sizes have to be compared before it. The width, height limit and scale
            // passed here are those of the measure, whose line breaks the glyphs are filled into.
            const auto completed = prepared->complete(std::move(measured), width, FLT_MAX, scale);
            ASSERT_EQ(laidOut->lines.size(), completed->lines.size());
            for (size_t i = 0; i < completed->lines.size(); ++i) {
                ASSERT_EQ(laidOut->lines[i].glyphs.size(), completed->lines[i].glyphs.size());
                for (size_t g = 0; g < completed->lines[i].glyphs.size(); ++g) {
                    // Equal line sizes do not prove that glyphs sit in the same places, so
                    // position and advance are compared glyph by glyph.
                    EXPECT_EQ(laidOut->lines[i].glyphs[g].attribute.offset, completed->lines[i].glyphs[g].attribute.offset);
                    EXPECT_EQ(laidOut->lines[i].glyphs[g].advance, completed->lines[i].glyphs[g].advance);
                }
            }
        }
    }
}
