/*
 * Exercises IcuParagraphs, which cuts a UTF-16 text into paragraphs at separators and then breaks
 * these into lines for a given width. LetterRuns supplies one font run over the whole text;
 * construction reports errors through the status, and lines are asked for after breakLines. With
 * letters 10 wide and spaces 5, the expected widths can be added up by hand.
 */
#include "nxkit/text/IcuParagraphs.h"
#include "nxkit/text/PositionedGlyph.h"

#include <gtest/gtest.h>

#include <string>

#include "IcuTestSupport.h"
#include "TextTestSupport.h"
#include "nxkit/text/FontRuns.h"
#include "nxkit/text/IcuFontAdapter.h"

using NX3::IcuParagraphs;

namespace {

/// Letters advance 10 and a space 5 at size 10: ascent 8, descent 2, leading 1.
std::shared_ptr<TextTest::SquareFont> paragraphFont()
{
    auto font = std::make_shared<TextTest::SquareFont>(nullptr);
    for (char32_t ch = U'a'; ch <= U'z'; ++ch) {
        font->glyphs[ch] = 10;
    }
    font->glyphs[U' '] = 5;
    font->glyphs[0x05D0] = 10;
    font->ascender = 800.0f;
    font->descender = -200.0f;
    font->lineGap = 100.0f;
    return font;
}

// Holds the font, elements, adapter and runs that a paragraph object is built from, so one
// instance can serve several texts in turn.
struct LetterRuns {
    IcuParagraphs paragraphs(const std::u16string& text, UErrorCode& status)
    {
        // Clears the run of the previous text; otherwise the new one would be added behind it.
        runs.reset();
        // The length is in UTF-16 code units, and the single run has to cover them all or
        // construction fails.
        runs.add(&adapter, static_cast<int32_t>(text.size()));
        return IcuParagraphs(text.data(), static_cast<int32_t>(text.size()), runs, status);
    }

    std::shared_ptr<TextTest::SquareFont> font = paragraphFont();
    TextTest::SizedElements elements;
    // Built from font and elements, so it must stay declared after them: members are initialised
    // in declaration order.
    NX3::IcuTextLayoutEngine::IcuFontAdapter adapter { TextTest::attributeWith(font), font, &elements, 1.0f };
    NX3::FontRuns runs;
};

struct SplitCase {
    const char* name;
    std::u16string text;
    /// Glyph count of each line; -1 for a missing line (an empty paragraph).
    std::vector<int32_t> lines;
};

// Separators end a paragraph, so one at the very end opens no new line, while one at the start
// leaves an empty line before the text. The case with code unit 0 gives its length of 5
// explicitly, since a plain literal would end at the zero.
const SplitCase kSplitCases[] = {
    { "line feed splits", u"ab\ncd", { 2, 2 } },
    { "two line feeds leave an empty paragraph", u"ab\n\ncd", { 2, -1, 2 } },
    { "leading line feed", u"\nab", { -1, 2 } },
    { "trailing line feed adds nothing", u"ab\n", { 2 } },
    { "carriage return and line feed separate once", u"ab\r\ncd", { 2, 2 } },
    { "two carriage returns", u"ab\r\rcd", { 2, -1, 2 } },
    { "paragraph and line separators", u"a\u2029b\u2028c", { 1, 1, 1 } },
    { "code unit 0 ends the text", std::u16string(u"ab\0cd", 5), { 2 } },
    { "empty text", u"", {} },
};

} // namespace

TEST(IcuParagraphs, SplitsAtSeparators)
{
    LetterRuns letters;
    for (const auto& c : kSplitCases) {
        SCOPED_TRACE(c.name);
        UErrorCode status = U_ZERO_ERROR;
        IcuParagraphs paragraphs = letters.paragraphs(c.text, status);
        ASSERT_FALSE(U_FAILURE(status));
        // Wide enough for every case, so any further line comes from a separator and not from
        // wrapping.
        paragraphs.breakLines(1000.0f);
        ASSERT_EQ(paragraphs.getLineCount(), static_cast<int32_t>(c.lines.size()));
        for (int32_t k = 0; k < paragraphs.getLineCount(); ++k) {
            const auto* line = paragraphs.getLine(k);
            if (c.lines[static_cast<size_t>(k)] < 0) {
                // An empty paragraph counts as a line but has no line object, so callers must test
                // for null before using it.
                EXPECT_EQ(line, nullptr) << "line " << k;
                continue;
            }
            ASSERT_NE(line, nullptr) << "line " << k;
            // A line may consist of several visual runs, so the glyphs are added up over them.
            int32_t glyphs = 0;
            for (int32_t r = 0; r < line->countRuns(); ++r) {
                glyphs += line->getVisualRun(r)->getGlyphCount();
            }
            EXPECT_EQ(glyphs, c.lines[static_cast<size_t>(k)]) << "line " << k;
        }
    }
}

TEST(IcuParagraphs, BreaksAtWordsAndCountsTrailingSpaces)
{
    LetterRuns letters;
    UErrorCode status = U_ZERO_ERROR;
    IcuParagraphs paragraphs = letters.paragraphs(u"ab  cd", status);
    // "ab" takes 20 and the spaces reach 30, but spaces may hang over the limit of 25; "cd" would
    // end at 50 and moves to the next line.
    paragraphs.breakLines(25.0f);
    ASSERT_EQ(paragraphs.getLineCount(), 2);
    EXPECT_EQ(paragraphs.getTrailingCount(0), 2);
    EXPECT_EQ(paragraphs.getTrailingCount(1), 0);
    // The line's own width includes the hanging spaces: 20 + 2 * 5. The trailing count is what
    // lets a caller take them off again.
    EXPECT_FLOAT_EQ(paragraphs.getLine(0)->getWidth(), 30.0f);
    // The second line comes from wrapping, so it still belongs to the paragraph that starts at 0.
    EXPECT_EQ(paragraphs.getParagraphStart(1), 0);
}

TEST(IcuParagraphs, BreakingTwiceWithTheSameWidthKeepsTheLines)
{
    LetterRuns letters;
    UErrorCode status = U_ZERO_ERROR;
    IcuParagraphs paragraphs = letters.paragraphs(u"ab cd ef", status);
    paragraphs.breakLines(25.0f);
    const auto* first = paragraphs.getLine(0);
    paragraphs.breakLines(25.0f);
    // The same pointer shows that a repeated width does not rebuild the lines.
    EXPECT_EQ(paragraphs.getLine(0), first);
    // Another width does break again: the whole text is 6 * 10 + 2 * 5 = 70 wide and fits on one
    // line.
    paragraphs.breakLines(1000.0f);
    EXPECT_EQ(paragraphs.getLineCount(), 1);
}

TEST(IcuParagraphs, MetricsAndDirection)
{
    LetterRuns letters;
    UErrorCode status = U_ZERO_ERROR;
    IcuParagraphs empty = letters.paragraphs(u"", status);
    // With no character to decide the direction, the level stays at the left-to-right default.
    EXPECT_EQ(empty.paragraphLevel(), NX3::ParagraphLayout::DefaultLtr);
    EXPECT_EQ(empty.lineHeight(), 0);
    // Building this one resets the runs shared through letters, so the checks on the empty text
    // come before it.
    IcuParagraphs hebrew = letters.paragraphs(u"\u05D0 ab\nab", status);
    // Level 1 is right to left, chosen by the Hebrew letter at the start although Latin letters
    // follow.
    EXPECT_EQ(hebrew.paragraphLevel(), 1);
    // Ascent 8 plus descent 2; the leading of 1 is reported separately and not included.
    EXPECT_EQ(hebrew.lineHeight(), 10);
    EXPECT_EQ(hebrew.ascent(), 8);
    EXPECT_EQ(hebrew.descent(), 2);
    EXPECT_EQ(hebrew.leading(), 1);
}

TEST(IcuParagraphs, RunsNotCoveringTheTextAreRefused)
{
    LetterRuns letters;
    NX3::FontRuns runs;
    // The run ends after two of the four code units, leaving the rest without a font.
    runs.add(&letters.adapter, 2);
    const std::u16string text = u"abcd";
    UErrorCode status = U_ZERO_ERROR;
    IcuParagraphs paragraphs(text.data(), 4, runs, status);
    EXPECT_TRUE(U_FAILURE(status));
}

TEST(IcuParagraphs, InvisibleCharactersKeepAnInvisibleGlyphWithoutAdvance)
{
    LetterRuns letters;
    UErrorCode status = U_ZERO_ERROR;
    // a joiner HarfBuzz hides itself, and a word joiner the adapter maps
    IcuParagraphs paragraphs = letters.paragraphs(u"a\u200Db\u2060c", status);
    paragraphs.breakLines(1000.0f);
    ASSERT_EQ(paragraphs.getLineCount(), 1);
    const auto* run = paragraphs.getLine(0)->getVisualRun(0);
    // Invisible characters keep their place in the glyph array, so five code units still give five
    // glyphs.
    ASSERT_EQ(run->getGlyphCount(), 5);
    const NX3::LEGlyphID expected[] = { 10, NX3::InvisibleGlyph, 10, NX3::InvisibleGlyph, 10 };
    for (int32_t g = 0; g < 5; ++g) {
        SCOPED_TRACE(g);
        EXPECT_EQ(run->getGlyphs()[g], expected[g]);
    }
    // Positions are x, y pairs: entry 4 is the x of glyph 2 and entry 2 the x of glyph 1. No
    // difference means the joiner takes no room.
    EXPECT_FLOAT_EQ(run->getPositions()[4] - run->getPositions()[2], 0.0f);
    EXPECT_FLOAT_EQ(paragraphs.getLine(0)->getWidth(), 30.0f);
}
