#pragma once

#include <cstdint>
#include <memory>
#include <vector>

#include <unicode/uversion.h>
#include <unicode/utypes.h>

#include "nxkit/text/HarfBuzzShaper.h"
#include "nxkit/text/LEFontInstance.h"

struct UBiDi;

U_NAMESPACE_BEGIN
class BreakIterator;
U_NAMESPACE_END

namespace NX3 {

class FontRuns;

/// One paragraph shaped and ordered for display: bidirectional levels and visual runs from ICU's
/// ubidi, script runs from uscript (common and inherited characters join the run around them),
/// line breaks from ICU's line break iterator and each style run (font x level x script) shaped
/// by HarfBuzz. Lines are taken one by one for a width with nextLine.
class ParagraphLayout {
public:
    /// Glyphs of one style run within one line, in visual order.
    class VisualRun {
    public:
        const LEFontInstance* getFont() const { return font; }
        bool isRightToLeft() const { return rightToLeft; }
        int32_t getGlyphCount() const { return static_cast<int32_t>(glyphs.size()); }
        const LEGlyphID* getGlyphs() const { return glyphs.data(); }
        /// x, y of each glyph from the line start (y grows downward), and one more pair: the pen
        /// position after the last glyph.
        const float* getPositions() const { return positions.data(); }
        /// Index in the paragraph text of the character each glyph comes from.
        const int32_t* getGlyphToCharMap() const { return charIndices.data(); }

    private:
        friend class ParagraphLayout;
        const LEFontInstance* font = nullptr;
        bool rightToLeft = false;
        std::vector<LEGlyphID> glyphs;
        std::vector<float> positions;
        std::vector<int32_t> charIndices;
    };

    /// One line: its visual runs left to right.
    class Line {
    public:
        int32_t countRuns() const { return static_cast<int32_t>(runs.size()); }
        const VisualRun* getVisualRun(int32_t run) const { return runs[static_cast<size_t>(run)].get(); }
        /// Pen position after the last glyph, trailing spaces included.
        float getWidth() const;

    private:
        friend class ParagraphLayout;
        std::vector<std::unique_ptr<VisualRun>> runs;
    };

    /// ICU's default level: the first strong character decides, left to right without one.
    static constexpr uint8_t DefaultLtr = 0xFE;

    /// `chars` must outlive the layout; the font runs must end exactly at `count`. Sets `status`
    /// above 0 when the text is refused (runs not covering it, a font that cannot be shaped, ICU
    /// failing); does nothing when it is already above 0.
    /// Horizontal text only.
    ParagraphLayout(
        const char16_t* chars, int32_t count, const FontRuns& fontRuns, uint8_t paragraphLevel, UErrorCode& status);
    ~ParagraphLayout();
    ParagraphLayout(const ParagraphLayout&) = delete;
    ParagraphLayout& operator=(const ParagraphLayout&) = delete;

    /// The resolved level: 0 left to right, 1 right to left.
    uint8_t getParagraphLevel() const { return paragraphLevel; }
    /// The largest of the fonts' metrics.
    int32_t getAscent() const { return ascent; }
    int32_t getDescent() const { return descent; }
    int32_t getLeading() const { return leading; }
    /// Starts taking lines from the beginning again.
    void reflow() { lineEnd = 0; }
    /// The next line that fits `width` (at least one character; trailing white space hangs beyond
    /// it), or null when the paragraph is used up. A width of 0 or below takes the rest.
    std::unique_ptr<Line> nextLine(float width);

private:
    struct StyleRun {
        const LEFontInstance* font = nullptr;
        int32_t start = 0;
        int32_t limit = 0;
        bool rightToLeft = false;
        ShapedGlyphs shaped;
    };

    void buildStyleRuns(const FontRuns& fontRuns, UErrorCode& status);
    std::vector<int32_t> scriptRuns(std::vector<int32_t>& limits) const;
    int32_t fitLimit(float width) const;
    int32_t previousBreak(int32_t charIndex);
    std::unique_ptr<Line> computeVisualRuns(int32_t start, int32_t limit);
    void appendRun(Line& line, const StyleRun& run, int32_t start, int32_t limit, float& pen) const;

    const char16_t* chars = nullptr;
    int32_t count = 0;
    uint8_t paragraphLevel = 0;
    int32_t ascent = 0;
    int32_t descent = 0;
    int32_t leading = 0;
    UBiDi* paragraphBidi = nullptr;
    UBiDi* lineBidi = nullptr;
    std::unique_ptr<icu::BreakIterator> breakIterator;
    HarfBuzzShaper shaper;
    std::vector<StyleRun> styleRuns;
    /// Advance of each character in logical order (a cluster's width on its first character).
    std::vector<float> charWidths;
    int32_t lineEnd = 0;
};

} // namespace NX3
