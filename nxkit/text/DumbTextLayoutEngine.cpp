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

/// What content of unscaled height `height` in font metrics adds to a line, kept before the layout
/// scale applies: a text is measured once and laid out at every scale a fit tries.
struct ExtentSource {
    bool operator==(const ExtentSource&) const = default;

    LineExtent at(float layoutScale) const
    {
        const float scaleY = attributeScaleY * layoutScale;
        LineExtent extent;
        // the offset counts unscaled
        extent.height = offsetY + scaleY * height;
        extent.descent = scaleY * descent;
        extent.gap = scaleY * gap;
        return extent;
    }

    float offsetY = 0.0f;
    float attributeScaleY = 0.0f;
    float height = 0.0f;
    float descent = 0.0f;
    float gap = 0.0f;
};

ExtentSource extentSource(const FontMetrics& metrics, const TextAttribute& attribute, float height)
{
    return { attribute.offset.y, attribute.scale.y, height, metrics.descent, metrics.gap };
}

/// What one line of text in `font` adds.
ExtentSource textExtent(const IFont& font, const TextAttribute& attribute)
{
    const FontMetrics metrics = metricsOf(font);
    return extentSource(metrics, attribute, metrics.lineHeight);
}

/// An element stands at least one line of its metrics font tall.
ExtentSource elementExtent(const IFont& metricsFont, const TextAttribute& attribute, float elementHeight)
{
    const FontMetrics metrics = metricsOf(metricsFont);
    return extentSource(metrics, attribute, std::max(metrics.lineHeight, elementHeight));
}

/// The attribute under the layout scale.
TextAttribute scaled(TextAttribute attribute, float layoutScale)
{
    attribute.scale *= layoutScale;
    return attribute;
}

uint64_t layerCountOf(const IFont& font)
{
    return static_cast<uint64_t>(std::max(font.getLayerCount(), 0));
}

/// Words keep their glyphs at the runs' own scale; the layout scale applies as they join a line. A
/// line only measured takes their sizes without their glyphs.
class Word {
public:
    virtual ~Word() = default;
    /// The alignment a line starting with this word takes.
    virtual TextAlignment alignment() const = 0;
    virtual bool isLineBreak() const { return false; }
    /// The width that must fit on the line.
    virtual float width(float layoutScale) const = 0;
    virtual void appendTo(TextLayoutLine& line, float layoutScale, bool withGlyphs) const = 0;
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
    float width(float layoutScale) const override
    {
        float sum = 0.0f;
        for (const PositionedGlyph& glyph : glyphs) {
            sum += advanceOf(glyph, layoutScale);
        }
        return sum;
    }
    void appendTo(TextLayoutLine& line, float layoutScale, bool withGlyphs) const override
    {
        float pen = line.width;
        for (const auto* entries : { &glyphs, &separators }) {
            for (const PositionedGlyph& glyph : *entries) {
                const float advance = advanceOf(glyph, layoutScale);
                if (withGlyphs) {
                    PositionedGlyph& placed = line.glyphs.emplace_back(glyph);
                    placed.attribute = scaled(glyph.attribute, layoutScale);
                    placed.attribute.offset.x += pen;
                    placed.advance = advance;
                }
                pen += advance;
            }
        }
        line.width = pen;
        for (const ExtentSource& source : extents) {
            source.at(layoutScale).mergeInto(line);
        }
        line.layerCount = std::max(line.layerCount, layerCount);
    }

    /// The glyph's advance is its font's, unscaled.
    void add(PositionedGlyph glyph, bool separator, const IFont& font, const TextAttribute& attribute)
    {
        const ExtentSource extent = textExtent(font, attribute);
        // a word mostly stands in one run and one font: one source serves all its glyphs
        if (extents.empty() || !(extents.back() == extent)) {
            extents.push_back(extent);
        }
        layerCount = std::max(layerCount, layerCountOf(font));
        (separator ? separators : glyphs).push_back(std::move(glyph));
    }

private:
    static float advanceOf(const PositionedGlyph& glyph, float layoutScale)
    {
        return glyph.advance * (glyph.attribute.scale.x * layoutScale);
    }

    std::vector<PositionedGlyph> glyphs;
    std::vector<PositionedGlyph> separators;
    std::vector<ExtentSource> extents;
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
    float width(float layoutScale) const override
    {
        return elements.getWidth(index) * (attribute.scale.x * layoutScale);
    }
    void appendTo(TextLayoutLine& line, float layoutScale, bool withGlyphs) const override
    {
        const float advance = width(layoutScale);
        if (withGlyphs) {
            PositionedGlyph glyph;
            glyph.attribute = scaled(attribute, layoutScale);
            glyph.attribute.offset.x += line.width;
            glyph.font = metricsFont;
            glyph.glyphFont = DummyFont::sharedInstance;
            glyph.glyph = ElementGlyphBase + static_cast<int32_t>(index);
            glyph.advance = advance;
            glyph.characterIndex = characterIndex;
            line.glyphs.push_back(std::move(glyph));
        }
        line.width += advance;
        extent.at(layoutScale).mergeInto(line);
    }

private:
    IEmbeddedBaseElementsList& elements;
    uint64_t index = 0;
    uint64_t characterIndex = 0;
    TextAttribute attribute;
    ExtentSource extent;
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
    float width(float) const override { return 0.0f; }
    void appendTo(TextLayoutLine& line, float layoutScale, bool) const override
    {
        extent.at(layoutScale).mergeInto(line);
    }

private:
    TextAlignment lineAlignment;
    ExtentSource extent;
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
    explicit WordBuilder(IEmbeddedBaseElementsList& elements)
        : elements(elements)
        , elementCount(referableElementCount(elements))
    {
    }

    void addRun(const TextRun& run)
    {
        const TextAttribute& attribute = run.attribute;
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
        entry.advance = glyph.index >= 0 ? glyph.font->getGlyphAdvance(glyph.index) : 0.0f;
        entry.characterIndex = characterIndex;
        currentWord->add(std::move(entry), separator, *glyph.font, attribute);
        previousWasSeparator = separator;
        previousCharacter = ch;
    }

    /// Negative indices other than -1 would read as element ids, so they count as missing too.
    static bool isDrawable(const GlyphRef& glyph) { return glyph.font && glyph.index >= 0; }

    IEmbeddedBaseElementsList& elements;
    const uint64_t elementCount;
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

/// Lines are filled at one layout scale, with the words' glyphs or only their sizes.
struct LineFill {
    float maxWidth = 0.0f;
    float scale = 1.0f;
    bool withGlyphs = true;
};

void appendWord(OpenLine& open, const Word& word, float width, const LineFill& fill)
{
    open.visibleWidth = open.line.width;
    word.appendTo(open.line, fill.scale, fill.withGlyphs);
    open.visibleWidth += width;
    if (open.first) {
        open.line.alignment = word.alignment();
    }
    open.first = false;
}

std::vector<OpenLine> breakLines(const Words& words, const LineFill& fill)
{
    std::vector<OpenLine> lines;
    OpenLine open;
    size_t i = 0;
    while (i < words.size()) {
        const Word& word = *words[i];
        const float width = word.width(fill.scale);
        const bool fits = open.line.width + width <= fill.maxWidth;
        if (word.isLineBreak()) {
            word.appendTo(open.line, fill.scale, fill.withGlyphs);
            ++i;
        } else if (fits || open.first) {
            appendWord(open, word, width, fill);
            ++i;
            if (fits) {
                continue;
            }
            // a line feed right after an overflowing word ends that line, not an empty one
            if (i < words.size() && words[i]->isLineBreak()) {
                words[i]->appendTo(open.line, fill.scale, fill.withGlyphs);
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

/// The text split into words once, for layouts at any scale.
class PreparedDumbLayout : public IPreparedTextLayout {
public:
    PreparedDumbLayout(const DumbTextLayoutEngine& engine, const FormattedText& text, IEmbeddedBaseElementsList& elements)
        : engine(engine)
        , elements(elements)
    {
        WordBuilder builder(elements);
        for (const TextRun& run : text.runs) {
            builder.addRun(run);
        }
        words = std::move(builder.words);
    }

    std::unique_ptr<TextLayoutResult> measure(float maxWidth, float, float scale) override
    {
        auto result = std::make_unique<TextLayoutResult>();
        for (OpenLine& open : breakLines(words, { maxWidth, scale, false })) {
            open.line.width = open.visibleWidth;
            result->addLine(std::move(open.line));
        }
        return result;
    }

    std::unique_ptr<TextLayoutResult> complete(std::unique_ptr<TextLayoutResult>, float maxWidth, float, float scale) override
    {
        auto result = std::make_unique<TextLayoutResult>();
        const uint64_t elementCount = referableElementCount(elements);
        for (OpenLine& open : breakLines(words, { maxWidth, scale, true })) {
            TextLayoutLine& line = open.line;
            line.width = open.visibleWidth;
            const float baseline = line.height + line.descent;
            for (size_t position = 0; position < line.glyphs.size(); ++position) {
                PositionedGlyph& glyph = line.glyphs[position];
                if (isElementGlyph(glyph.glyph, elementCount)) {
                    engine.placeElement(elements, elementIndexOfGlyph(glyph.glyph), glyph, line, position);
                } else {
                    glyph.attribute.offset.y += baseline - metricsOf(*glyph.font).ascent * glyph.attribute.scale.y;
                }
            }
            result->addLine(std::move(line));
        }
        return result;
    }

private:
    const DumbTextLayoutEngine& engine;
    IEmbeddedBaseElementsList& elements;
    Words words;
};

} // namespace

const std::shared_ptr<DumbTextLayoutEngine>& DumbTextLayoutEngine::sharedInstance()
{
    static const std::shared_ptr<DumbTextLayoutEngine> instance = std::make_shared<DumbTextLayoutEngine>();
    return instance;
}

std::unique_ptr<TextLayoutResult> DumbTextLayoutEngine::layout(std::shared_ptr<Services>, const FormattedText& text,
    IEmbeddedBaseElementsList& elements, float maxWidth, float maxHeight, float scale) const
{
    return PreparedDumbLayout(*this, text, elements).complete(nullptr, maxWidth, maxHeight, scale);
}

std::unique_ptr<IPreparedTextLayout> DumbTextLayoutEngine::prepare(
    std::shared_ptr<Services>, const FormattedText& text, IEmbeddedBaseElementsList& elements) const
{
    return std::make_unique<PreparedDumbLayout>(*this, text, elements);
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
