/*
 * Turns one paragraph into lines of positioned glyphs. The constructor resolves the bidirectional
 * levels, takes the largest font metrics and shapes the text once, piece by piece, leaving glyphs
 * and a width for each UTF-16 unit. Each nextLine call then measures from lineEnd with those
 * widths, moves back to a permitted break and picks the shaped glyphs of that range in display
 * order, without shaping again. Lines therefore come in sequence, and the constructor must have
 * left the status clear before the first call.
 */
#include "nxkit/text/ParagraphLayout.h"

#include <algorithm>

#include <unicode/brkiter.h>
#include <unicode/ubidi.h>
#include <unicode/uchar.h>
#include <unicode/uscript.h>
#include <unicode/utext.h>
#include <unicode/utf16.h>

#include "nxkit/text/FontRuns.h"

namespace NX3 {

float ParagraphLayout::Line::getWidth() const
{
    if (runs.empty()) {
        return 0.0f;
    }
    const VisualRun& last = *runs.back();
    // Positions hold an x, y pair per glyph plus the closing pen pair, so with three glyphs the
    // line's end is at index 6. appendRun never stores an empty run.
    return last.positions[static_cast<size_t>(last.getGlyphCount()) * 2];
}

ParagraphLayout::ParagraphLayout(
    const char16_t* chars, int32_t count, const FontRuns& fontRuns, uint8_t paragraphLevel, UErrorCode& status)
    : chars(chars)
    , count(count)
    , paragraphLevel(paragraphLevel & 1)
{
    if (U_FAILURE(status)) {
        return;
    }
    if (count < 0 || fontRuns.getLimit() != count) {
        status = U_ILLEGAL_ARGUMENT_ERROR;
        return;
    }
    // Empty text needs no ICU objects: the metrics stay 0, nextLine returns null at once, and
    // DefaultLtr counts as left to right because 0xFE & 1 is 0.
    if (count == 0) {
        return;
    }
    paragraphBidi = ubidi_openSized(count, 0, &status);
    lineBidi = ubidi_openSized(count, 0, &status);
    ubidi_setPara(paragraphBidi, chars, count, paragraphLevel, nullptr, &status);
    if (U_FAILURE(status)) {
        return;
    }
    this->paragraphLevel = ubidi_getParaLevel(paragraphBidi) & 1;
    for (int32_t run = 0; run < fontRuns.getCount(); ++run) {
        const LEFontInstance* font = fontRuns.getFont(run);
        if (font == nullptr) {
            status = U_ILLEGAL_ARGUMENT_ERROR;
            return;
        }
        ascent = std::max(ascent, font->getAscent());
        descent = std::max(descent, font->getDescent());
        leading = std::max(leading, font->getLeading());
    }
    buildStyleRuns(fontRuns, status);
}

ParagraphLayout::~ParagraphLayout()
{
    // The line object refers to data of the paragraph object, so it is closed first.
    if (lineBidi != nullptr) {
        ubidi_close(lineBidi);
    }
    if (paragraphBidi != nullptr) {
        ubidi_close(paragraphBidi);
    }
}

std::vector<int32_t> ParagraphLayout::scriptRuns(std::vector<int32_t>& limits) const
{
    std::vector<int32_t> scripts;
    int32_t current = USCRIPT_INVALID_CODE;
    int32_t index = 0;
    while (index < count) {
        const int32_t start = index;
        UChar32 c = 0;
        U16_NEXT(chars, index, count, c);
        UErrorCode status = U_ZERO_ERROR;
        const int32_t script = uscript_getScript(c, &status);
        // common and inherited characters (spaces, digits, marks) belong to the run around them
        if (script == USCRIPT_COMMON || script == USCRIPT_INHERITED || U_FAILURE(status) || script == current) {
            continue;
        }
        // Nothing is closed before the first real script, so leading digits or spaces join it. For
        // "abc " followed by three Cyrillic letters, the limits become 4 and 7.
        if (current != USCRIPT_INVALID_CODE) {
            limits.push_back(start);
            scripts.push_back(current);
        }
        current = script;
    }
    limits.push_back(count);
    scripts.push_back(current == USCRIPT_INVALID_CODE ? USCRIPT_COMMON : current);
    return scripts;
}

void ParagraphLayout::buildStyleRuns(const FontRuns& fontRuns, UErrorCode& status)
{
    std::vector<int32_t> scriptLimits;
    const std::vector<int32_t> scripts = scriptRuns(scriptLimits);
    charWidths.assign(static_cast<size_t>(count), 0.0f);
    int32_t fontRun = 0;
    size_t scriptRun = 0;
    int32_t start = 0;
    while (start < count) {
        int32_t levelLimit = count;
        UBiDiLevel level = 0;
        ubidi_getLogicalRun(paragraphBidi, start, &levelLimit, &level);
        // A piece ends at the nearest of the three limits. With one font up to 10, a level change
        // at 6 and a script change at 4, the pieces are 0-4, 4-6 and 6-10.
        const int32_t limit = std::min({ fontRuns.getLimit(fontRun), levelLimit, scriptLimits[scriptRun] });
        StyleRun run { fontRuns.getFont(fontRun), start, limit, (level & 1) != 0, {} };
        if (!shaper.shape(*run.font, chars, count, start, limit - start, run.rightToLeft, scripts[scriptRun],
                run.shaped)) {
            status = U_ILLEGAL_ARGUMENT_ERROR;
            return;
        }
        for (size_t i = 0; i < run.shaped.glyphs.size(); ++i) {
            // Summing by character gives widths in logical order whatever the glyph order; a
            // character without a glyph of its own keeps 0.
            charWidths[static_cast<size_t>(run.shaped.charIndices[i])] += run.shaped.advances[i];
        }
        styleRuns.push_back(std::move(run));
        // Limits can coincide, so each index advances on its own. After the last piece both are
        // past their ends, and the loop stops before reading them.
        fontRun += fontRuns.getLimit(fontRun) == limit;
        scriptRun += scriptLimits[scriptRun] == limit;
        start = limit;
    }
}

// Returns the first character that does not fit, or count. With widths 5, 5, 5 and a width of 12
// it stops after two; when the first is too wide it returns lineEnd itself.
int32_t ParagraphLayout::fitLimit(float width) const
{
    float used = 0.0f;
    int32_t index = lineEnd;
    while (index < count && used + charWidths[static_cast<size_t>(index)] <= width) {
        used += charWidths[static_cast<size_t>(index)];
        ++index;
    }
    return index;
}

// Finds the last permitted break at or before the character, after skipping white space. In "ab
// cd", 4 gives 3, while 2 is the space, moves on to 3 and stays there. ICU's preceding looks
// strictly before its argument, hence the + 1.
int32_t ParagraphLayout::previousBreak(int32_t charIndex)
{
    // white space and controls may hang beyond the width
    while (charIndex < count && (u_isWhitespace(chars[charIndex]) || u_iscntrl(chars[charIndex]))) {
        ++charIndex;
    }
    if (charIndex >= count) {
        return count;
    }
    if (!breakIterator) {
        UErrorCode status = U_ZERO_ERROR;
        breakIterator.reset(icu::BreakIterator::createLineInstance(icu::Locale::getRoot(), status));
        UText text = UTEXT_INITIALIZER;
        utext_openUChars(&text, chars, count, &status);
        if (breakIterator) {
            breakIterator->setText(&text, status);
        }
        // The iterator keeps its own shallow clone, so this handle can close; the characters
        // themselves must stay alive.
        utext_close(&text);
        if (U_FAILURE(status)) {
            breakIterator.reset();
        }
    }
    // without a break iterator the line breaks where the width ends
    return breakIterator ? breakIterator->preceding(charIndex + 1) : charIndex;
}

std::unique_ptr<ParagraphLayout::Line> ParagraphLayout::nextLine(float width)
{
    if (lineEnd >= count) {
        return nullptr;
    }
    const int32_t start = lineEnd;
    int32_t limit = count;
    if (width > 0.0f) {
        const int32_t fit = fitLimit(width);
        if (fit < count) {
            limit = previousBreak(fit);
            // a word wider than the line breaks where the width ends, after one character at least
            if (limit <= start) {
                limit = std::max(fit, start + 1);
            }
            // A forced cut may land between the halves of a surrogate pair; taking the second half
            // too keeps the character whole.
            if (limit < count && U16_IS_TRAIL(chars[limit]) && U16_IS_LEAD(chars[limit - 1])) {
                ++limit;
            }
        }
    }
    lineEnd = limit;
    return computeVisualRuns(start, limit);
}

std::unique_ptr<ParagraphLayout::Line> ParagraphLayout::computeVisualRuns(int32_t start, int32_t limit)
{
    auto line = std::make_unique<Line>();
    UErrorCode status = U_ZERO_ERROR;
    ubidi_setLine(paragraphBidi, start, limit, lineBidi, &status);
    const int32_t runCount = ubidi_countRuns(lineBidi, &status);
    if (U_FAILURE(status)) {
        return line;
    }
    float pen = 0.0f;
    for (int32_t visual = 0; visual < runCount; ++visual) {
        int32_t runStart = 0;
        int32_t length = 0;
        const bool rightToLeft = ubidi_getVisualRun(lineBidi, visual, &runStart, &length) == UBIDI_RTL;
        runStart += start;
        const int32_t runLimit = runStart + length;
        auto first = std::find_if(styleRuns.begin(), styleRuns.end(),
            [runStart](const StyleRun& run) { return run.limit > runStart; });
        auto last = std::find_if(first, styleRuns.end(), [runLimit](const StyleRun& run) { return run.start >= runLimit; });
        // In right-to-left text later pieces stand further left: of pieces 0-4 and 4-10, 4-10 is
        // appended first.
        if (rightToLeft) {
            for (auto run = last; run != first;) {
                --run;
                appendRun(*line, *run, std::max(runStart, run->start), std::min(runLimit, run->limit), pen);
            }
        } else {
            for (auto run = first; run != last; ++run) {
                appendRun(*line, *run, std::max(runStart, run->start), std::min(runLimit, run->limit), pen);
            }
        }
    }
    return line;
}

// Copies only the glyphs whose characters lie in the range, so a piece cut by a line break is
// divided between lines. The pen carries over from run to run, which keeps positions relative to
// the line start.
void ParagraphLayout::appendRun(Line& line, const StyleRun& run, int32_t start, int32_t limit, float& pen) const
{
    auto visual = std::make_unique<VisualRun>();
    visual->font = run.font;
    visual->rightToLeft = run.rightToLeft;
    const ShapedGlyphs& shaped = run.shaped;
    for (size_t i = 0; i < shaped.glyphs.size(); ++i) {
        const int32_t character = shaped.charIndices[i];
        if (character < start || character >= limit) {
            continue;
        }
        visual->glyphs.push_back(shaped.glyphs[i]);
        visual->charIndices.push_back(character);
        visual->positions.push_back(pen + shaped.offsets[i].fX);
        visual->positions.push_back(shaped.offsets[i].fY);
        pen += shaped.advances[i];
    }
    if (visual->glyphs.empty()) {
        return;
    }
    visual->positions.push_back(pen);
    visual->positions.push_back(0.0f);
    line.runs.push_back(std::move(visual));
}

} // namespace NX3
