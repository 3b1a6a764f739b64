#include "nxkit/text/DumbTextLayoutEngine.h"

#include <algorithm>
#include <vector>

#include "nxkit/text/DummyFont.h"
#include "nxkit/text/FormattedText.h"
#include "nxkit/text/IEmbeddedBaseElementsList.h"
#include "nxkit/text/IFont.h"
#include "nxkit/text/IFontResource.h"
#include "nxkit/text/LineBreakRules.h"
#include "nxkit/text/TextLayoutResult.h"

namespace NX3 {

namespace {

constexpr char32_t LineFeed = 0x000A;
constexpr char32_t CarriageReturn = 0x000D;
constexpr char32_t Space = 0x0020;
constexpr char32_t Asterisk = 0x002A;
constexpr char32_t ReplacementCharacter = 0xFFFD;

/// A font's vertical metrics in layout units.
struct FontMetrics {
    float lineHeight = 0.0f;
    float descent = 0.0f;
    float gap = 0.0f;
    float ascent = 0.0f;
};

FontMetrics metricsOf(const IFont& font)
{
    const float units = font.getUnitsPerEm();
    // a font without units per em (an empty composite) has no extent rather than NaN metrics
    if (units == 0.0f) {
        return {};
    }
    const float factor = font.getSize() / units;
    return { (font.getAscender() - font.getDescender()) * factor, font.getDescender() * factor,
        font.getLineGap() * factor, font.getAscender() * factor };
}

/// Height, descent and gap that a word adds to its line.
struct LineExtent {
    void merge(const LineExtent& other)
    {
        height = std::max(height, other.height);
        descent = std::min(descent, other.descent);
        gap = std::max(gap, other.gap);
    }
    void mergeInto(TextLayoutLine& line) const
    {
        line.height = std::max(line.height, height);
        line.descent = std::min(line.descent, descent);
        line.gap = std::max(line.gap, gap);
    }

    float height = 0.0f;
    float descent = 0.0f;
    float gap = 0.0f;
};

/// What content of unscaled height `height` in font metrics `metrics` adds to a line, under
/// `attribute` (scale already applied; the offset counts unscaled).
LineExtent extentOf(const FontMetrics& metrics, const TextAttribute& attribute, float height)
{
    LineExtent extent;
    extent.height = attribute.offset.y + attribute.scale.y * height;
    extent.descent = attribute.scale.y * metrics.descent;
    extent.gap = attribute.scale.y * metrics.gap;
    return extent;
}

/// What one line of text in `font` adds.
LineExtent textExtent(const IFont& font, const TextAttribute& attribute)
{
    const FontMetrics metrics = metricsOf(font);
    return extentOf(metrics, attribute, metrics.lineHeight);
}

/// An element stands at least one line of its metrics font tall.
LineExtent elementExtent(const IFont& metricsFont, const TextAttribute& attribute, float elementHeight)
{
    const FontMetrics metrics = metricsOf(metricsFont);
    return extentOf(metrics, attribute, std::max(metrics.lineHeight, elementHeight));
}

uint64_t layerCountOf(const IFont& font)
{
    return static_cast<uint64_t>(std::max(font.getLayerCount(), 0));
}

class Word {
public:
    virtual ~Word() = default;
    /// The alignment a line starting with this word takes.
    virtual TextAlignment alignment() const = 0;
    virtual bool isLineBreak() const { return false; }
    /// The width that must fit on the line.
    virtual float width() const = 0;
    virtual void appendTo(TextLayoutLine& line) const = 0;
};

/// Ordinary characters and the separators that follow them.
class TextWord : public Word {
public:
    TextAlignment alignment() const override
    {
        if (!glyphs.empty()) {
            return glyphs.front().attribute.alignment;
        }
        return separators.empty() ? TextAlignment::Left : separators.front().attribute.alignment;
    }
    float width() const override { return glyphsWidth; }
    void appendTo(TextLayoutLine& line) const override
    {
        float pen = line.width;
        for (const auto* entries : { &glyphs, &separators }) {
            for (const PositionedGlyph& glyph : *entries) {
                line.glyphs.push_back(glyph);
                line.glyphs.back().attribute.offset.x += pen;
                pen += glyph.advance;
            }
        }
        line.width = pen;
        extent.mergeInto(line);
        line.layerCount = std::max(line.layerCount, layerCount);
    }

    void add(PositionedGlyph glyph, bool separator, const IFont& font, const TextAttribute& attribute)
    {
        extent.merge(textExtent(font, attribute));
        layerCount = std::max(layerCount, layerCountOf(font));
        if (separator) {
            separators.push_back(std::move(glyph));
        } else {
            glyphsWidth += glyph.advance;
            glyphs.push_back(std::move(glyph));
        }
    }

private:
    std::vector<PositionedGlyph> glyphs;
    std::vector<PositionedGlyph> separators;
    float glyphsWidth = 0.0f;
    LineExtent extent;
    uint64_t layerCount = 0;
};

/// One embedded element, placed like a glyph of its own width.
class BaseElementWord : public Word {
public:
    BaseElementWord(IEmbeddedBaseElementsList& elements, uint64_t index, uint64_t characterIndex,
        const TextAttribute& attribute, std::shared_ptr<IFont> metricsFont)
        : elements(elements)
        , index(index)
        , characterIndex(characterIndex)
        , attribute(attribute)
        , extent(elementExtent(*metricsFont, attribute, elements.getHeight(index)))
        , metricsFont(std::move(metricsFont))
    {
    }
    TextAlignment alignment() const override { return attribute.alignment; }
    float width() const override { return elements.getWidth(index) * attribute.scale.x; }
    void appendTo(TextLayoutLine& line) const override
    {
        PositionedGlyph glyph;
        glyph.attribute = attribute;
        glyph.attribute.offset.x += line.width;
        glyph.font = metricsFont;
        glyph.glyphFont = DummyFont::sharedInstance;
        glyph.glyph = ElementGlyphBase + static_cast<int32_t>(index);
        glyph.advance = width();
        glyph.characterIndex = characterIndex;
        line.glyphs.push_back(std::move(glyph));
        line.width += width();
        extent.mergeInto(line);
    }

private:
    IEmbeddedBaseElementsList& elements;
    uint64_t index = 0;
    uint64_t characterIndex = 0;
    TextAttribute attribute;
    LineExtent extent;
    std::shared_ptr<IFont> metricsFont;
};

/// A line feed: ends the line and lends it the height of the font in use.
class LineBreak : public Word {
public:
    LineBreak(const TextAttribute& attribute, const IFont& metricsFont)
        : lineAlignment(attribute.alignment)
        , extent(textExtent(metricsFont, attribute))
    {
    }
    TextAlignment alignment() const override { return lineAlignment; }
    bool isLineBreak() const override { return true; }
    float width() const override { return 0.0f; }
    void appendTo(TextLayoutLine& line) const override { extent.mergeInto(line); }

private:
    TextAlignment lineAlignment;
    LineExtent extent;
};

using Words = std::vector<std::unique_ptr<Word>>;

/// Element glyph ids run from ElementGlyphBase to -1, so later elements could not be told from
/// glyph indices; their code points stay ordinary characters.
uint64_t referableElementCount(const IEmbeddedBaseElementsList& elements)
{
    return std::min(elements.getCount(), static_cast<uint64_t>(-ElementGlyphBase));
}

std::shared_ptr<IFont> runFont(const TextAttribute& attribute)
{
    if (attribute.font && attribute.font->getFont()) {
        return attribute.font->getFont();
    }
    return DummyFont::sharedInstance;
}

/// Splits the text into words; state that carries across runs lives here.
class WordBuilder {
public:
    WordBuilder(IEmbeddedBaseElementsList& elements, float scale)
        : elements(elements)
        , elementCount(referableElementCount(elements))
        , scale(scale)
    {
    }

    void addRun(const TextRun& run)
    {
        TextAttribute attribute = run.attribute;
        attribute.scale *= scale;
        const std::shared_ptr<IFont> font = runFont(run.attribute);
        for (const char32_t ch : run.text) {
            addCodePoint(ch, attribute, font);
            ++characterIndex;
        }
    }

    Words words;

private:
    void addCodePoint(char32_t ch, const TextAttribute& attribute, const std::shared_ptr<IFont>& font)
    {
        const uint64_t element = static_cast<uint64_t>(ch) - EmbeddedElementFirstCodePoint;
        if (ch >= EmbeddedElementFirstCodePoint && element < elementCount) {
            words.push_back(std::make_unique<BaseElementWord>(
                elements, element, characterIndex, attribute, lineMetricsFont(font)));
            breakWord();
        } else if (ch == LineFeed) {
            words.push_back(std::make_unique<LineBreak>(attribute, *lineMetricsFont(font)));
            breakWord();
        } else {
            addGlyph(ch, attribute, font);
        }
    }

    /// The font that measures elements and line feeds: the font of the last real glyph.
    std::shared_ptr<IFont> lineMetricsFont(const std::shared_ptr<IFont>& font) const
    {
        if (metricsFont) {
            return metricsFont;
        }
        std::shared_ptr<IFont> primary = font->getPrimaryFont();
        return primary ? primary : DummyFont::sharedInstance;
    }

    void breakWord()
    {
        currentWord = nullptr;
        previousWasSeparator = false;
        previousCharacter = 0;
    }

    /// A word ends after its separators, or between two characters of a script without spaces.
    bool startsWord(char32_t ch, bool separator) const
    {
        if (!currentWord) {
            return true;
        }
        if (separator) {
            return false;
        }
        return previousWasSeparator || mayBreakBetween(previousCharacter, ch);
    }

    void addGlyph(char32_t ch, const TextAttribute& attribute, const std::shared_ptr<IFont>& font)
    {
        const bool hidden = ch == CarriageReturn || ch == Asterisk;
        const bool separator = hidden || ch == Space;
        const std::shared_ptr<IFont> lookupFont = hidden ? DummyFont::sharedInstance : font;
        GlyphRef glyph = lookupFont->getGlyph(ch);
        if (ch != ReplacementCharacter && !isDrawable(glyph)) {
            glyph = lookupFont->getGlyph(ReplacementCharacter);
        }
        bool dummy = hidden;
        if (!isDrawable(glyph)) {
            glyph = { DummyFont::sharedInstance, InvisibleGlyph };
            dummy = true;
        }
        if (startsWord(ch, separator)) {
            auto word = std::make_unique<TextWord>();
            currentWord = word.get();
            words.push_back(std::move(word));
        }
        if (!dummy) {
            metricsFont = glyph.font;
        }
        PositionedGlyph entry;
        entry.attribute = attribute;
        entry.font = glyph.font;
        entry.glyphFont = glyph.font;
        entry.glyph = glyph.index;
        entry.advance = glyph.index >= 0 ? glyph.font->getGlyphAdvance(glyph.index) * attribute.scale.x : 0.0f;
        entry.characterIndex = characterIndex;
        currentWord->add(std::move(entry), separator, *glyph.font, attribute);
        previousWasSeparator = separator;
        previousCharacter = ch;
    }

    /// Negative indices other than -1 would read as element ids, so they count as missing too.
    static bool isDrawable(const GlyphRef& glyph) { return glyph.font && glyph.index >= 0; }

    IEmbeddedBaseElementsList& elements;
    const uint64_t elementCount;
    const float scale;
    uint64_t characterIndex = 0;
    std::shared_ptr<IFont> metricsFont;
    /// The word that takes the next glyph; null when the next glyph starts a word.
    TextWord* currentWord = nullptr;
    bool previousWasSeparator = false;
    char32_t previousCharacter = 0;
};

/// A line being filled, with its width without the separators after its last word.
struct OpenLine {
    TextLayoutLine line;
    float visibleWidth = 0.0f;
    bool first = true;
};

void appendWord(OpenLine& open, const Word& word)
{
    open.visibleWidth = open.line.width;
    word.appendTo(open.line);
    open.visibleWidth += word.width();
    if (open.first) {
        open.line.alignment = word.alignment();
    }
    open.first = false;
}

std::vector<OpenLine> breakLines(const Words& words, float maxWidth)
{
    std::vector<OpenLine> lines;
    OpenLine open;
    size_t i = 0;
    while (i < words.size()) {
        const Word& word = *words[i];
        const bool fits = open.line.width + word.width() <= maxWidth;
        if (word.isLineBreak()) {
            word.appendTo(open.line);
            ++i;
        } else if (fits || open.first) {
            appendWord(open, word);
            ++i;
            if (fits) {
                continue;
            }
            // a line feed right after an overflowing word ends that line, not an empty one
            if (i < words.size() && words[i]->isLineBreak()) {
                words[i]->appendTo(open.line);
                ++i;
            }
        }
        lines.push_back(std::move(open));
        open = OpenLine();
    }
    if (!open.first) {
        lines.push_back(std::move(open));
    }
    return lines;
}

} // namespace

const std::shared_ptr<DumbTextLayoutEngine>& DumbTextLayoutEngine::sharedInstance()
{
    static const std::shared_ptr<DumbTextLayoutEngine> instance = std::make_shared<DumbTextLayoutEngine>();
    return instance;
}

std::unique_ptr<TextLayoutResult> DumbTextLayoutEngine::layout(std::shared_ptr<Services>, const FormattedText& text,
    IEmbeddedBaseElementsList& elements, float maxWidth, float, float scale) const
{
    auto result = std::make_unique<TextLayoutResult>();
    const uint64_t elementCount = referableElementCount(elements);
    WordBuilder builder(elements, scale);
    for (const TextRun& run : text.runs) {
        builder.addRun(run);
    }
    for (OpenLine& open : breakLines(builder.words, maxWidth)) {
        TextLayoutLine& line = open.line;
        line.width = open.visibleWidth;
        const float baseline = line.height + line.descent;
        for (size_t position = 0; position < line.glyphs.size(); ++position) {
            PositionedGlyph& glyph = line.glyphs[position];
            if (isElementGlyph(glyph.glyph, elementCount)) {
                placeElement(elements, elementIndexOfGlyph(glyph.glyph), glyph, line, position);
            } else {
                glyph.attribute.offset.y += baseline - metricsOf(*glyph.font).ascent * glyph.attribute.scale.y;
            }
        }
        result->addLine(std::move(line));
    }
    return result;
}

float DumbTextLayoutEngine::scaleElementHeight(float height, float scaleY) const
{
    return height * scaleY;
}

void DumbTextLayoutEngine::placeElement(IEmbeddedBaseElementsList& elements, uint64_t index, PositionedGlyph& glyph,
    const TextLayoutLine& line, size_t) const
{
    glyph.attribute.offset.y += line.height - scaleElementHeight(elements.getHeight(index), glyph.attribute.scale.y);
}

} // namespace NX3
