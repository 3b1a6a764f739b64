/*
 * Runs the complete ICU layout engine on formatted text and checks line breaks, visual order,
 * widths and the font chosen for each glyph. Most situations are rows of one table, compared by
 * the character indices of their glyphs from left to right, with an optional function for further
 * checks. The tests after it cover missing characters, the fallback to the simple engine, joining
 * and ligatures, indices, the ICU data and the set of invisible characters.
 */
#include "nxkit/text/IcuTextLayoutEngine.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "IcuTestSupport.h"
#include "TextTestSupport.h"
#include "nxkit/core/Services.h"
#include "nxkit/text/DummyFont.h"
#include "nxkit/text/FormattedText.h"
#include "nxkit/text/TextLayoutResult.h"

using NX3::FormattedText;
using NX3::TextLayoutLine;
using NX3::TextLayoutResult;
using TextTest::kNoWrap;
using TextTest::SizedElements;

namespace {

using Order = std::vector<uint64_t>;

// Takes the elements by value, so a temporary list can be passed and lives until the layout call
// has returned. The height is unlimited and the scale 1.
std::unique_ptr<TextLayoutResult> layOutIcu(const FormattedText& text, float maxWidth, SizedElements elements = SizedElements())
{
    NX3::IcuTextLayoutEngine engine;
    return engine.layout(nullptr, text, elements, maxWidth, kNoWrap, 1.0f);
}

FormattedText textIn(const std::shared_ptr<NX3::IFont>& font, const std::u32string& text)
{
    FormattedText formatted(TextTest::attributeWith(font));
    formatted.appendText(text);
    return formatted;
}

// Glyphs are stored from left to right while characterIndex counts in reading order, so three
// Hebrew letters give 2, 1, 0.
Order visualOrder(const TextLayoutLine& line)
{
    Order order;
    for (const auto& glyph : line.glyphs) {
        order.push_back(glyph.characterIndex);
    }
    return order;
}

// Adds up the first count glyphs from the left; count must not exceed the line's glyphs. Callers
// use it to leave out a trailing space.
float glyphAdvances(const TextLayoutLine& line, size_t count)
{
    float sum = 0.0f;
    for (size_t i = 0; i < count; ++i) {
        sum += line.glyphs[i].advance;
    }
    return sum;
}

struct EdgeCase {
    const char* name;
    std::u32string text;
    float maxWidth;
    std::vector<glm::vec2> elements;
    // Compared for every case, including those with no expected lines.
    bool rightToLeft;
    /// Character indices of each line's glyphs, left to right; empty: checked by `extra` only.
    std::vector<Order> lines;
    // Null when the indices say enough. The lambdas capture nothing, so they convert to this plain
    // function pointer.
    void (*extra)(const TextLayoutResult& result);
};

// Indices follow the source text, so a line feed uses one up without giving a glyph. In the case
// with a later paragraph, the feed is 2, "ab" is 3 and 4, and the order 7, 6, 5, 3, 4 shows the
// Latin word on the right: the first paragraph's direction holds although this one starts with
// Latin.
const EdgeCase kEdgeCases[] = {
    { "hebrew runs right to left", U"\u05D0\u05D1\u05D2", kNoWrap, {}, true, { { 2, 1, 0 } }, nullptr },
    { "arabic runs right to left", U"\u0633\u0645\u0643", kNoWrap, {}, true, { { 2, 1, 0 } }, nullptr },
    { "first strong hebrew turns latin inside it", U"\u05D0\u05D1 cd", kNoWrap, {}, true, { { 3, 4, 2, 1, 0 } },
        nullptr },
    { "first strong hebrew decides the later paragraphs", U"\u05D0\u05D1\nab \u05D0\u05D1", kNoWrap, {}, true,
        { { 1, 0 }, { 7, 6, 5, 3, 4 } }, nullptr },
    { "first strong latin keeps left to right", U"ab \u05D0\u05D1", kNoWrap, {}, false, { { 0, 1, 2, 4, 3 } },
        nullptr },
    { "word wider than the line is broken inside", U"abcdefghij", 50.0f, {}, false, {},
        [](const TextLayoutResult& result) {
            // Where the breaks fall depends on the font's widths, so only the least number of
            // lines is fixed.
            ASSERT_GE(result.lines.size(), 2u);
            Order all;
            for (const auto& line : result.lines) {
                EXPECT_LE(line.width, 50.0f);
                const Order order = visualOrder(line);
                all.insert(all.end(), order.begin(), order.end());
            }
            // The lines put end to end must give each letter once and in order, so nothing is lost
            // or doubled at a break.
            EXPECT_EQ(all, (Order { 0, 1, 2, 3, 4, 5, 6, 7, 8, 9 }));
        } },
    { "trailing space hangs outside the width", U"ab cd", 40.0f, {}, false, { { 0, 1, 2 }, { 3, 4 } },
        [](const TextLayoutResult& result) {
            const TextLayoutLine& first = result.lines[0];
            // The first two glyphs are the letters. The space at index 2 keeps its glyph and
            // advance but is not counted in the width.
            EXPECT_FLOAT_EQ(first.width, glyphAdvances(first, 2));
            EXPECT_GT(first.glyphs[2].advance, 0.0f);
        } },
    // the space ends the line logically, so it sits at the left of a right-to-left line
    { "right-to-left trailing space hangs outside the width", U"\u05D0\u05D1 \u05D2\u05D3", 40.0f, {}, true,
        { { 2, 1, 0 }, { 4, 3 } },
        [](const TextLayoutResult& result) {
            const TextLayoutLine& first = result.lines[0];
            // Glyph 0 is the space here, so the width is that of the other two glyphs.
            EXPECT_FLOAT_EQ(first.width, first.glyphs[1].advance + first.glyphs[2].advance);
            EXPECT_GT(first.glyphs[0].advance, 0.0f);
        } },
    { "line of only elements", U"\uE000\uE001", kNoWrap, { { 10.0f, 30.0f }, { 20.0f, 40.0f } }, false,
        { { 0, 1 } },
        [](const TextLayoutResult& result) {
            const TextLayoutLine& line = result.lines[0];
            // The tallest element sets the height, and the widths add up: 10 + 20 = 30.
            EXPECT_FLOAT_EQ(line.height, 40.0f);
            EXPECT_FLOAT_EQ(line.width, 30.0f);
            EXPECT_EQ(line.glyphs[0].glyph, NX3::ElementGlyphBase);
            EXPECT_EQ(line.glyphs[1].glyph, NX3::ElementGlyphBase + 1);
            // bottoms rest on the bottom of the line box
            EXPECT_FLOAT_EQ(line.glyphs[0].attribute.offset.y, 10.0f);
            EXPECT_FLOAT_EQ(line.glyphs[1].attribute.offset.y, 0.0f);
            // The second element starts where the first one, 10 wide, ends.
            EXPECT_FLOAT_EQ(line.glyphs[1].attribute.offset.x, 10.0f);
        } },
    { "empty text", U"", kNoWrap, {}, false, {},
        [](const TextLayoutResult& result) {
            EXPECT_TRUE(result.lines.empty());
            EXPECT_EQ(result.width, 0.0f);
            EXPECT_EQ(result.height, 0.0f);
        } },
    { "blank middle line takes the paragraph defaults", U"ab\n\ncd", kNoWrap, {}, false, { { 0, 1 }, {}, { 4, 5 } },
        [](const TextLayoutResult& result) {
            const TextLayoutLine& text = result.lines[0];
            const TextLayoutLine& blank = result.lines[1];
            // one font: the defaults are that font's integer metrics
            EXPECT_GT(blank.height, 0.0f);
            // A line without glyphs has no font of its own to measure, yet it must take as much
            // height as its neighbours or the following text would move up.
            EXPECT_EQ(blank.height, text.height);
            EXPECT_EQ(blank.descent, text.descent);
            EXPECT_EQ(blank.gap, text.gap);
            EXPECT_EQ(blank.width, 0.0f);
        } },
    { "joiners and bidi controls give no glyph", U"a\u200Db\u202Ec\u202C\u2066d\u2069\u2060\u00AD", kNoWrap, {}, false,
        { { 0, 2, 4, 7 } },
        [](const TextLayoutResult& result) {
            const TextLayoutLine& line = result.lines[0];
            for (const auto& glyph : line.glyphs) {
                EXPECT_GE(glyph.glyph, 0);
            }
            // The hidden characters use up indices 1, 3, 5, 6 and 8 to 10 but add no glyph and no
            // width, so the four letters make up the whole line.
            EXPECT_FLOAT_EQ(line.width, glyphAdvances(line, 4));
        } },
};

} // namespace

TEST(IcuTextLayoutEngine, EdgeCases)
{
    auto font = TextTest::dejaVuSans();
    for (const auto& c : kEdgeCases) {
        SCOPED_TRACE(c.name);
        auto result = layOutIcu(textIn(font, c.text), c.maxWidth, SizedElements(c.elements));
        ASSERT_NE(result, nullptr);
        EXPECT_EQ(result->rightToLeft, c.rightToLeft);
        // An empty list means that the case leaves the line contents to its own function.
        if (!c.lines.empty()) {
            // Ends the test on a wrong line count, so the loop and the extra function find the
            // lines they index.
            ASSERT_EQ(result->lines.size(), c.lines.size());
            for (size_t i = 0; i < c.lines.size(); ++i) {
                EXPECT_EQ(visualOrder(result->lines[i]), c.lines[i]) << "line " << i;
            }
        }
        if (c.extra != nullptr) {
            // Runs after the order check because several of these functions index lines and glyphs
            // without testing their number first.
            c.extra(*result);
        }
    }
}

TEST(IcuTextLayoutEngine, CharacterNoFontCoversIsShapedWithTheDummyFont)
{
    // This font has no U+FFFD either, which is what sends the missing character to the dummy font.
    auto font = std::make_shared<TextTest::SquareFont>(nullptr);
    font->glyphs[U'a'] = 10;
    auto result = layOutIcu(textIn(font, U"a\uA000a"), kNoWrap);
    ASSERT_EQ(result->lines.size(), 1u);
    const auto& glyphs = result->lines[0].glyphs;
    ASSERT_EQ(glyphs.size(), 3u);
    EXPECT_EQ(glyphs[1].glyphFont, NX3::DummyFont::sharedInstance);
    EXPECT_EQ(glyphs[1].glyph, 0);
    EXPECT_EQ(glyphs[1].advance, 0.0f);
    EXPECT_EQ(glyphs[0].glyphFont, font);
    // The dummy glyph has no advance, so the second "a" starts at 10, right behind the first, and
    // the line is 20 wide.
    EXPECT_FLOAT_EQ(glyphs[2].attribute.offset.x, 10.0f);
    EXPECT_FLOAT_EQ(result->lines[0].width, 20.0f);
}

namespace {

/// A font that cannot be shaped with: it has glyphs but no units per em.
class UnitlessFont : public TextTest::SquareFont {
public:
    using TextTest::SquareFont::SquareFont;
    // Without units per em, font units cannot be turned into sizes, and the ICU engine gives the
    // text up.
    float getUnitsPerEm() const override { return 0.0f; }
};

} // namespace

TEST(IcuTextLayoutEngine, RefusedTextFallsBackToTheSimpleEngine)
{
    auto font = std::make_shared<UnitlessFont>(nullptr);
    font->glyphs[U'\u05D0'] = 10;
    font->glyphs[U'\u05D1'] = 12;
    const FormattedText text = textIn(font, U"\u05D0\u05D1");
    auto result = layOutIcu(text, kNoWrap);
    SizedElements none;
    // The simple engine's own result is the reference for the sizes of the fallback.
    auto simple = NX3::DumbTextLayoutEngine().layout(nullptr, text, none, kNoWrap, kNoWrap, 1.0f);
    EXPECT_FALSE(result->rightToLeft);
    ASSERT_EQ(result->lines.size(), 1u);
    // Reading order and not 1, 0: the fallback does no reordering, so Hebrew comes out left to
    // right.
    EXPECT_EQ(visualOrder(result->lines[0]), (Order { 0, 1 }));
    EXPECT_EQ(result->width, simple->width);
    EXPECT_EQ(result->height, simple->height);
}

TEST(IcuTextLayoutEngine, ArabicLettersJoin)
{
    auto font = TextTest::dejaVuSans();
    // seen, meem, kaf: initial, medial and final forms
    const std::u32string letters = U"\u0633\u0645\u0643";
    auto result = layOutIcu(textIn(font, letters), kNoWrap);
    ASSERT_EQ(result->lines.size(), 1u);
    const auto& glyphs = result->lines[0].glyphs;
    // Three glyphs for three letters: they change shape but do not merge, so each can be compared
    // with its own letter.
    ASSERT_EQ(glyphs.size(), 3u);
    for (const auto& glyph : glyphs) {
        SCOPED_TRACE(glyph.characterIndex);
        // The glyphs arrive in reversed order, so the letter is found through characterIndex and
        // not through the loop position. A direct lookup gives the unjoined form.
        const int32_t isolated = font->getGlyph(letters[glyph.characterIndex]).index;
        EXPECT_NE(glyph.glyph, isolated);
    }
}

TEST(IcuTextLayoutEngine, LatinLigaturesApplyWhereTheFontHasThem)
{
    auto font = TextTest::dejaVuSans();
    auto result = layOutIcu(textIn(font, U"fl"), kNoWrap);
    ASSERT_EQ(result->lines.size(), 1u);
    const auto& glyphs = result->lines[0].glyphs;
    ASSERT_EQ(glyphs.size(), 1u);
    // U+FB02 is the code point of the "fl" ligature, so looking it up gives the glyph that shaping
    // should have chosen.
    EXPECT_EQ(glyphs[0].glyph, font->getGlyph(0xFB02).index);
    // A ligature reports the first of the characters it stands for.
    EXPECT_EQ(glyphs[0].characterIndex, 0u);
}

TEST(IcuTextLayoutEngine, CharacterIndicesCountCodePointsAcrossRuns)
{
    auto font = TextTest::dejaVuSans();
    FormattedText text(TextTest::attributeWith(font));
    // U+1D400 takes two UTF-16 code units, so "b" is at unit 3 but must be reported as character
    // 2.
    text.appendText(U"a\U0001D400");
    NX3::TextAttribute red = TextTest::attributeWith(font);
    red.color = { 1.0f, 0.0f, 0.0f, 1.0f };
    // Applies to text appended from here on, so "a" and the character after it keep the first
    // attribute.
    text.setAttribute(red);
    text.appendText(U"bc");
    auto result = layOutIcu(text, kNoWrap);
    ASSERT_EQ(result->lines.size(), 1u);
    EXPECT_EQ(visualOrder(result->lines[0]), (Order { 0, 1, 2, 3 }));
    // Glyph 2 is "b", the first character of the red run; a mix-up of units and characters would
    // pick the wrong attribute here.
    EXPECT_EQ(result->lines[0].glyphs[2].attribute.color, red.color);
}

TEST(IcuTextLayoutEngine, MissingDataFileKeepsBuiltInDataAndTheEngineWorking)
{
    auto services = std::make_shared<NX3::Services>();
    // no file system here, so no "icudt61l.dat": ICU keeps its built-in data, which serves
    EXPECT_TRUE(NX3::IcuTextLayoutEngine::loadIcuData(services));
    auto font = TextTest::dejaVuSans();
    SizedElements none;
    auto result = NX3::IcuTextLayoutEngine().layout(services, textIn(font, U"\u05D0\u05D1"), none, kNoWrap, kNoWrap,
        1.0f);
    // The simple engine reports left to right for Hebrew, so this value shows that ICU did the
    // layout.
    EXPECT_TRUE(result->rightToLeft);
}

TEST(IcuTextLayoutEngine, InvisibleCharacters)
{
    // Many of these are the first or last value of a range, such as 0x0000 and 0x001F, 0x007F and
    // 0x009F, or 0xFFF9 and 0xFFFB.
    const char32_t invisible[] = { 0x0000, 0x0009, 0x001F, 0x007F, 0x009F, 0x061C, 0x200B, 0x200F, 0x2028, 0x202E,
        0x2066, 0x2069, 0xFEFF, 0xFFF9, 0xFFFB, 0xFFFE, 0xFFFF };
    // Mostly close neighbours of those ranges: 0x0020 follows 0x001F, 0x00A0 follows 0x009F,
    // 0x2065 comes just before 0x2066, and 0xFFFC and 0xFFFD lie between two invisible groups. A
    // range one too wide fails here.
    const char32_t visible[] = { 0x0020, 0x00A0, 0x0610, 0x2010, 0x2065, 0xFFFC, 0xFFFD };
    for (const char32_t ch : invisible) {
        // The cast makes a failure print the code point as a hexadecimal number.
        EXPECT_TRUE(NX3::IcuTextLayoutEngine::isInvisible(ch)) << std::hex << static_cast<uint32_t>(ch);
    }
    for (const char32_t ch : visible) {
        EXPECT_FALSE(NX3::IcuTextLayoutEngine::isInvisible(ch)) << std::hex << static_cast<uint32_t>(ch);
    }
}
