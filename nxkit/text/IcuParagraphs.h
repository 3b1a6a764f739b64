#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include <unicode/utypes.h>

#include "nxkit/text/ParagraphLayout.h"

namespace NX3 {

class FontRuns;

/// A text split into paragraphs at line and paragraph separators, one ParagraphLayout each, broken
/// into lines for a width. The first non-empty paragraph decides the direction of all of them.
class IcuParagraphs {
public:
    /// The font runs cover the code units. A code unit 0 ends the text. Does nothing when
    /// `status` is already above 0; sets it above 0 when a paragraph is refused.
    IcuParagraphs(const char16_t* units, int32_t count, const FontRuns& fontRuns, UErrorCode& status);

    /// Breaks every paragraph into lines of at most `width` (trailing white space hangs beyond
    /// it); the same width again keeps the lines.
    void breakLines(float width);

    int32_t getLineCount() const { return static_cast<int32_t>(lines.size()); }
    /// Null for an empty paragraph.
    const ParagraphLayout::Line* getLine(int32_t line) const { return lines[static_cast<size_t>(line)].line.get(); }
    /// Index of the first code unit of the line's paragraph; glyph-to-character maps count from it.
    int32_t getParagraphStart(int32_t line) const { return lines[static_cast<size_t>(line)].paragraphStart; }
    /// Characters at the logical end of the line that are white space, controls or marks; in a
    /// right-to-left line they sit at its left.
    int32_t getTrailingCount(int32_t line) const
    {
        const LineEntry& entry = lines[static_cast<size_t>(line)];
        return entry.limit - entry.trailingStart;
    }
    /// The first of those characters, counted from the paragraph start like the glyph maps.
    int32_t getTrailingStart(int32_t line) const { return lines[static_cast<size_t>(line)].trailingStart; }

    /// Largest ascent + largest descent of the paragraphs (without leading).
    int32_t lineHeight() const { return height; }
    int32_t ascent() const { return maxAscent; }
    int32_t descent() const { return maxDescent; }
    int32_t leading() const { return maxLeading; }
    /// 0 left to right, 1 right to left; ParagraphLayout::DefaultLtr while no paragraph decided.
    uint8_t paragraphLevel() const { return level; }

private:
    struct Paragraph {
        std::unique_ptr<ParagraphLayout> layout;
        int32_t start = 0;
    };
    struct LineEntry {
        std::unique_ptr<ParagraphLayout::Line> line;
        int32_t paragraphStart = 0;
        int32_t trailingStart = 0;
        /// One past the line's last character, from the paragraph start.
        int32_t limit = 0;
    };

    void addParagraph(int32_t start, int32_t end, const FontRuns& fontRuns, UErrorCode& status);
    void addLine(std::unique_ptr<ParagraphLayout::Line> line, int32_t paragraphStart);

    std::u16string units;
    std::vector<Paragraph> paragraphs;
    std::vector<LineEntry> lines;
    int32_t height = 0;
    int32_t maxAscent = 0;
    int32_t maxDescent = 0;
    int32_t maxLeading = 0;
    float width = -1.0f;
    uint8_t level = ParagraphLayout::DefaultLtr;
};

} // namespace NX3
