/*
 * Cuts a text into paragraphs, lays each one out through a ParagraphLayout and, for a given width,
 * cuts those into lines. The constructor copies the text, scans it for separators and hands each
 * stretch to addParagraph, which also gathers the largest line metrics and settles the direction.
 * breakLines can then run again for another width, passing each line to addLine, which finds where
 * its hanging characters begin. Layouts receive pointers into the copied text, so `units` must
 * stay unchanged after construction.
 */
#include "nxkit/text/IcuParagraphs.h"

#include <algorithm>
#include <limits>

#include <unicode/uchar.h>

#include "nxkit/text/FontRuns.h"

namespace NX3 {

namespace {

bool isParagraphSeparator(char16_t unit)
{
    return unit == 0x000A || unit == 0x000D || unit == 0x2028 || unit == 0x2029;
}

/// Characters that hang at the end of a line without counting in its width.
bool isTrailing(char16_t unit)
{
    const int8_t type = u_charType(unit);
    return u_isspace(unit) || type == U_CONTROL_CHAR || type == U_NON_SPACING_MARK;
}

} // namespace

IcuParagraphs::IcuParagraphs(const char16_t* text, int32_t count, const FontRuns& fontRuns, UErrorCode& status)
{
    if (U_FAILURE(status)) {
        return;
    }
    units.assign(text, static_cast<size_t>(std::max(count, 0)));
    // c_str keeps the terminating 0 that ends the scan, so a 0 inside the text ends it too
    const char16_t* scan = units.c_str();
    size_t start = 0;
    while (scan[start] != 0) {
        size_t end = start;
        while (scan[end] != 0 && !isParagraphSeparator(scan[end])) {
            ++end;
        }
        addParagraph(static_cast<int32_t>(start), static_cast<int32_t>(end), fontRuns, status);
        if (U_FAILURE(status) || scan[end] == 0) {
            break;
        }
        // CR LF counts as one separator: "ab", CR, LF, "cd" gives paragraphs at 0 and 4. Reading
        // one unit past the CR is covered by the terminating 0. A separator at the very end opens
        // no further paragraph.
        const bool crLf = scan[end] == 0x000D && scan[end + 1] == 0x000A;
        start = end + (crLf ? 2 : 1);
    }
    height = maxAscent + maxDescent;
}

void IcuParagraphs::addParagraph(int32_t start, int32_t end, const FontRuns& fontRuns, UErrorCode& status)
{
    if (end == start) {
        paragraphs.push_back({ nullptr, start });
        return;
    }
    FontRuns runs;
    for (int32_t run = 0; run < fontRuns.getCount(); ++run) {
        const int32_t limit = fontRuns.getLimit(run);
        if (limit <= start) {
            continue;
        }
        // Limits are rebased to the paragraph: for units 5 to 8, a run limit of 3 is skipped and
        // one of 10 becomes min(10, 8) - 5 = 3.
        runs.add(fontRuns.getFont(run), std::min(limit, end) - start);
        if (limit >= end) {
            break;
        }
    }
    auto layout = std::make_unique<ParagraphLayout>(units.data() + start, end - start, runs, level, status);
    if (U_FAILURE(status)) {
        return;
    }
    // The resolved level replaces the default and is passed to the layouts of later paragraphs.
    if (level == ParagraphLayout::DefaultLtr) {
        level = layout->getParagraphLevel();
    }
    maxAscent = std::max(maxAscent, layout->getAscent());
    maxDescent = std::max(maxDescent, layout->getDescent());
    maxLeading = std::max(maxLeading, layout->getLeading());
    paragraphs.push_back({ std::move(layout), start });
}

void IcuParagraphs::breakLines(float newWidth)
{
    if (newWidth == width) {
        return;
    }
    width = newWidth;
    lines.clear();
    for (const Paragraph& paragraph : paragraphs) {
        if (!paragraph.layout) {
            lines.push_back({ nullptr, paragraph.start, 0, 0 });
            continue;
        }
        // Rewinds the layout, since breaking for an earlier width left it at its end.
        paragraph.layout->reflow();
        while (auto line = paragraph.layout->nextLine(width)) {
            addLine(std::move(line), paragraph.start);
        }
    }
}

// The hanging characters are found in logical order: the visual end of a right-to-left line is
// its first character.
void IcuParagraphs::addLine(std::unique_ptr<ParagraphLayout::Line> line, int32_t paragraphStart)
{
    // For a line without glyphs `first` stays above `limit`, so the backward scan is skipped and
    // the trailing count is 0.
    int32_t first = std::numeric_limits<int32_t>::max();
    int32_t limit = 0;
    for (int32_t run = 0; run < line->countRuns(); ++run) {
        const ParagraphLayout::VisualRun& visual = *line->getVisualRun(run);
        const int32_t* map = visual.getGlyphToCharMap();
        for (int32_t glyph = 0; glyph < visual.getGlyphCount(); ++glyph) {
            first = std::min(first, map[glyph]);
            limit = std::max(limit, map[glyph] + 1);
        }
    }
    int32_t trailingStart = limit;
    while (trailingStart > first && isTrailing(units[static_cast<size_t>(paragraphStart + trailingStart - 1)])) {
        --trailingStart;
    }
    lines.push_back({ std::move(line), paragraphStart, trailingStart, limit });
}

} // namespace NX3
