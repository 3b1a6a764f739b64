/*
 * Lays out formatted text with ICU and turns the outcome into positioned glyphs. The text is first
 * flattened into UTF-16 units with font runs, one adapter per run; IcuParagraphs splits and breaks
 * it, and each ICU line is then measured, filled with glyphs, freed of its trailing width and
 * given its embedded elements, in that order. The adapters travel through ICU's runs and come back
 * as the source of attribute and font for each glyph. ICU's data is set up once per process, and
 * without it, or when ICU reports a failure, the simple engine does the layout.
 */
#include "nxkit/text/IcuTextLayoutEngine.h"

#include <algorithm>
#include <cmath>
#include <mutex>
#include <vector>

#include <unicode/uclean.h>
#include <unicode/udata.h>

#include "nxkit/core/IFileSystem.h"
#include "nxkit/core/IMemoryMappedFile.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/Services.h"
#include "nxkit/text/DummyFont.h"
#include "nxkit/text/FontRuns.h"
#include "nxkit/text/FormattedText.h"
#include "nxkit/text/IEmbeddedBaseElementsList.h"
#include "nxkit/text/IFont.h"
#include "nxkit/text/IFontResource.h"
#include "nxkit/text/IcuDataFile.h"
#include "nxkit/text/IcuFontAdapter.h"
#include "nxkit/text/IcuParagraphs.h"
#include "nxkit/text/TextLayoutResult.h"

namespace NX3 {

namespace {

constexpr char32_t ReplacementCharacter = 0xFFFD;

// Process-wide outcome of the one attempt to load the data; `once` guards the writing of the other
// two members.
struct IcuDataState {
    std::once_flag once;
    bool loaded = false;
    /// Kept mapped for the rest of the process once ICU reads from it.
    std::shared_ptr<IMemoryMappedFile> file;
};

IcuDataState& icuDataState()
{
    static IcuDataState state;
    return state;
}

/// ICU works from its built-in data when no data file was handed to it.
bool hasBuiltInData()
{
    // The answer of u_init is kept for the process. It is asked only when no data file is present
    // or after the load attempt has ended, because udata_setCommonData has to come before ICU
    // looks for its own data.
    static const bool available = [] {
        UErrorCode status = U_ZERO_ERROR;
        u_init(&status);
        return U_SUCCESS(status);
    }();
    return available;
}

bool loadDataFile(const std::shared_ptr<Services>& services, IcuDataState& state)
{
    const std::string name = IcuTextLayoutEngine::DataFileName;
    auto fileSystem = services ? services->get<IFileSystem>() : nullptr;
    // Null services or a missing file system count as an absent file, which leaves the built-in
    // data as the one way to succeed.
    const bool present = fileSystem && fileSystem->fileExists(FileSystemLocation::Assets, name);
    // a distribution's ICU carries its data in the library: no file to ship then, and nothing wrong
    if (!present && hasBuiltInData()) {
        log(LogLevel::Info, "Text", "No \"%1\" among the assets; ICU uses its built-in data", name);
        return true;
    }
    state.file = present ? fileSystem->mapFile(FileSystemLocation::Assets, name) : nullptr;
    const uint8_t* data = state.file ? state.file->getData() : nullptr;
    if (data == nullptr) {
        state.file.reset();
        log(LogLevel::Error, "Text", "Unable to open file \"%1\".", name);
        return false;
    }
    // a package of another ICU version would feed this ICU tables it cannot read
    UErrorCode status = U_ZERO_ERROR;
    if (isMatchingIcuData(data, state.file->getSize())) {
        // ICU keeps this pointer and does not copy the data, so `state.file` has to hold the
        // mapping from here on. U_FAILURE ignores warnings, so a warning still counts as loaded.
        udata_setCommonData(data, &status);
    } else {
        status = U_INVALID_FORMAT_ERROR;
    }
    if (U_FAILURE(status)) {
        state.file.reset();
        log(LogLevel::Error, "Text", "File \"%1\" is corrupt.", name);
        return false;
    }
    return true;
}

std::shared_ptr<IFont> runFont(const TextAttribute& attribute)
{
    std::shared_ptr<IFont> font = attribute.font ? attribute.font->getFont() : nullptr;
    return font ? font : DummyFont::sharedInstance;
}

/// The font that holds the glyph of a character: the run font's choice, U+FFFD's for a missing
/// character, the dummy font for invisible characters and what nothing covers.
std::shared_ptr<IFont> holdingFont(IFont& font, char32_t ch)
{
    if (IcuTextLayoutEngine::isInvisible(ch)) {
        return DummyFont::sharedInstance;
    }
    GlyphRef glyph = font.getGlyph(ch);
    // An index of -1 or a null font means the character is missing. U+FFFD itself is not looked up
    // a second time. Only the font is chosen here: the text keeps the original character, not the
    // replacement.
    if (ch != ReplacementCharacter && (!glyph.font || glyph.index == -1)) {
        glyph = font.getGlyph(ReplacementCharacter);
    }
    return glyph.font && glyph.index != -1 ? glyph.font : DummyFont::sharedInstance;
}

/// The engine's text as ICU takes it: UTF-16 code units, the font runs over them and, per unit,
/// the index of its code point in the whole text.
struct IcuInput {
    void append(char32_t ch)
    {
        if (ch > 0x10FFFF) {
            ch = ReplacementCharacter;
        }
        if (ch > 0xFFFF) {
            // 0xD7C0 is 0xD800 minus 0x40, which takes off the 0x10000 offset in the same step.
            // U+1F600 becomes 0xD83D, 0xDE00, and both units get the same character index, so
            // `units` and `characterIndices` stay equally long.
            units.push_back(static_cast<char16_t>(0xD7C0 + (ch >> 10)));
            units.push_back(static_cast<char16_t>(0xDC00 | (ch & 0x3FF)));
            characterIndices.push_back(character);
        } else {
            units.push_back(static_cast<char16_t>(ch));
        }
        characterIndices.push_back(character++);
    }
    int32_t limit() const { return static_cast<int32_t>(units.size()); }

    std::vector<char16_t> units;
    std::vector<uint64_t> characterIndices;
    uint64_t character = 0;
    FontRuns fontRuns;
    // Held by pointer because `fontRuns` keeps the raw addresses, which must not move when this
    // vector grows.
    std::vector<std::unique_ptr<IcuTextLayoutEngine::IcuFontAdapter>> adapters;
};

void closeFontRun(IcuInput& input, const TextAttribute& attribute, const std::shared_ptr<IFont>& font,
    IEmbeddedBaseElementsList& elements, float scale, int32_t start)
{
    // No font is open before the first character of a text run, and an empty text run never opens
    // one; neither may add a font run.
    if (!font || input.limit() == start) {
        return;
    }
    input.adapters.push_back(
        std::make_unique<IcuTextLayoutEngine::IcuFontAdapter>(attribute, font, &elements, scale));
    input.fontRuns.add(input.adapters.back().get(), input.limit());
}

/// Runs split wherever the attribute or the font that holds the glyphs changes.
void buildInput(IcuInput& input, const FormattedText& text, IEmbeddedBaseElementsList& elements, float scale)
{
    for (const TextRun& run : text.runs) {
        const std::shared_ptr<IFont> font = runFont(run.attribute);
        std::shared_ptr<IFont> open;
        int32_t start = input.limit();
        for (const char32_t ch : run.text) {
            std::shared_ptr<IFont> holder = holdingFont(*font, ch);
            // The open run is closed before the character is appended, so its limit excludes that
            // character. With a font covering "a" and "b", the text "a", U+200B, "b" gives three
            // font runs with limits 1, 2 and 3, the middle one on the dummy font.
            if (holder != open) {
                closeFontRun(input, run.attribute, open, elements, scale, start);
                open = std::move(holder);
                start = input.limit();
            }
            input.append(ch);
        }
        closeFontRun(input, run.attribute, open, elements, scale, start);
    }
}

using Adapter = IcuTextLayoutEngine::IcuFontAdapter;

const Adapter& adapterOf(const ParagraphLayout::VisualRun& run)
{
    // The cast holds because closeFontRun puts nothing but IcuFontAdapter objects into the font
    // runs.
    return static_cast<const Adapter&>(*run.getFont());
}

/// Height, descent, gap and width of a line from its runs' fonts and elements.
void measureLine(const ITextLayoutEngine& engine, const ParagraphLayout::Line& icuLine,
    IEmbeddedBaseElementsList& elements, TextLayoutLine& line)
{
    const uint64_t elementCount = elements.getCount();
    float offsetX = 0.0f;
    for (int32_t r = 0; r < icuLine.countRuns(); ++r) {
        const ParagraphLayout::VisualRun& run = *icuLine.getVisualRun(r);
        const Adapter& font = adapterOf(run);
        offsetX = std::max(offsetX, std::fabs(font.attribute.offset.x));
        float height = static_cast<float>(font.getAscent() + font.getDescent());
        for (int32_t g = 0; g < run.getGlyphCount(); ++g) {
            const LEGlyphID glyph = run.getGlyphs()[g];
            if (isElementGlyph(glyph, elementCount)) {
                height = std::max(height,
                    engine.scaleElementHeight(elements.getHeight(elementIndexOfGlyph(glyph)), font.attribute.scale.y));
            }
        }
        // The vertical offset counts towards the height: ascent 20, descent 5 and offset 3 ask for
        // 28. Descents are stored negative, so the minimum picks the deepest one.
        line.height = std::max(line.height, height + font.attribute.offset.y);
        line.gap = std::max(line.gap, static_cast<float>(font.getLeading()));
        line.descent = std::min(line.descent, -static_cast<float>(font.getDescent()));
    }
    line.width = icuLine.getWidth() + offsetX;
}

void applyDefaults(const IcuParagraphs& paragraphs, TextLayoutLine& line)
{
    // Lines without a height of their own take the largest metrics of the whole text, so an empty
    // paragraph still occupies a line.
    if (line.height <= 0.0f) {
        line.height = static_cast<float>(paragraphs.lineHeight());
        line.descent = -static_cast<float>(paragraphs.descent());
        line.gap = static_cast<float>(paragraphs.leading());
    }
}

void addGlyphs(const ParagraphLayout::Line& icuLine, const IcuInput& input, int32_t paragraphStart,
    IEmbeddedBaseElementsList& elements, TextLayoutLine& line)
{
    const uint64_t elementCount = elements.getCount();
    for (int32_t r = 0; r < icuLine.countRuns(); ++r) {
        const ParagraphLayout::VisualRun& run = *icuLine.getVisualRun(r);
        const Adapter& font = adapterOf(run);
        const float* positions = run.getPositions();
        for (int32_t g = 0; g < run.getGlyphCount(); ++g) {
            const LEGlyphID glyph = run.getGlyphs()[g];
            if (glyph == InvisibleGlyph) {
                continue;
            }
            const float x = positions[g * 2];
            float y = positions[g * 2 + 1];
            if (!isElementGlyph(glyph, elementCount)) {
                // Height plus the negative descent is the baseline measured from the line's top;
                // taking off the ascent gives the top of the glyph's font. With height 25 and
                // descent -5 the baseline is at 20, so a font with ascent 12 starts at 8. Elements
                // are left out because placeElements positions them later.
                y += (line.height + line.descent) - static_cast<float>(font.getAscent());
            }
            PositionedGlyph positioned;
            positioned.attribute = font.attribute;
            positioned.attribute.offset += glm::vec2(x, y);
            positioned.font = font.font;
            positioned.glyphFont = font.font;
            positioned.glyph = glyph;
            // Positions are x, y pairs with one pair more than there are glyphs, so the last glyph
            // also has a following x to subtract from.
            positioned.advance = positions[g * 2 + 2] - x;
            // The glyph map counts UTF-16 units from the paragraph start, while `characterIndices`
            // covers the whole text.
            const auto unit = static_cast<size_t>(paragraphStart + run.getGlyphToCharMap()[g]);
            positioned.characterIndex = input.characterIndices[unit];
            line.layerCount = std::max(line.layerCount, static_cast<uint64_t>(std::max(font.font->getLayerCount(), 0)));
            line.glyphs.push_back(std::move(positioned));
        }
    }
}

/// Takes the advances of the characters hanging at the line's logical end out of its width,
/// wherever their glyphs sit.
void removeTrailingWidth(const ParagraphLayout::Line& icuLine, int32_t trailingStart, TextLayoutLine& line)
{
    for (int32_t r = 0; r < icuLine.countRuns(); ++r) {
        const ParagraphLayout::VisualRun& run = *icuLine.getVisualRun(r);
        const float* positions = run.getPositions();
        const int32_t* map = run.getGlyphToCharMap();
        for (int32_t g = 0; g < run.getGlyphCount(); ++g) {
            if (map[g] >= trailingStart) {
                line.width -= positions[g * 2 + 2] - positions[g * 2];
            }
        }
    }
}

// Runs after the other steps, since placeElement is given the line with its height, width and
// glyph positions already set.
void placeElements(const ITextLayoutEngine& engine, IEmbeddedBaseElementsList& elements, TextLayoutLine& line)
{
    const uint64_t elementCount = elements.getCount();
    for (size_t position = 0; position < line.glyphs.size(); ++position) {
        PositionedGlyph& glyph = line.glyphs[position];
        if (isElementGlyph(glyph.glyph, elementCount)) {
            engine.placeElement(elements, elementIndexOfGlyph(glyph.glyph), glyph, line, position);
        }
    }
}

} // namespace

bool IcuTextLayoutEngine::loadIcuData(const std::shared_ptr<Services>& services)
{
    IcuDataState& state = icuDataState();
    // Concurrent first callers wait here until the load has finished. The services passed by later
    // callers are not consulted.
    std::call_once(state.once, [&] { state.loaded = loadDataFile(services, state); });
    return state.loaded;
}

bool IcuTextLayoutEngine::isInvisible(char32_t ch)
{
    // These characters still enter ICU's input, so direction marks and embeddings among them take
    // part in the ordering although they show no glyph.
    return ch < 0x0020 || (ch >= 0x007F && ch <= 0x009F) || ch == 0x061C || (ch >= 0x200B && ch <= 0x200F)
        || (ch >= 0x2028 && ch <= 0x202E) || (ch >= 0x2066 && ch <= 0x2069) || ch == 0xFEFF || ch == 0xFFF9
        || ch == 0xFFFA || ch == 0xFFFB || ch == 0xFFFE || ch == 0xFFFF;
}

std::unique_ptr<IPreparedTextLayout> IcuTextLayoutEngine::prepare(
    std::shared_ptr<Services> services, const FormattedText& text, IEmbeddedBaseElementsList& elements) const
{
    // The qualified call steps over the direct base class and its own way of preparing.
    return ITextLayoutEngine::prepare(std::move(services), text, elements);
}

std::unique_ptr<TextLayoutResult> IcuTextLayoutEngine::layout(std::shared_ptr<Services> services,
    const FormattedText& text, IEmbeddedBaseElementsList& elements, float maxWidth, float maxHeight,
    float scale) const
{
    if (!loadIcuData(services) && !hasBuiltInData()) {
        return DumbTextLayoutEngine::layout(services, text, elements, maxWidth, maxHeight, scale);
    }
    // Declared before `paragraphs` and therefore destroyed after it: the layouts refer to adapters
    // that `input` owns.
    IcuInput input;
    buildInput(input, text, elements, scale);
    UErrorCode status = U_ZERO_ERROR;
    IcuParagraphs paragraphs(input.units.data(), input.limit(), input.fontRuns, status);
    if (U_FAILURE(status)) {
        return DumbTextLayoutEngine::layout(services, text, elements, maxWidth, maxHeight, scale);
    }
    paragraphs.breakLines(maxWidth);
    auto result = std::make_unique<TextLayoutResult>();
    result->rightToLeft = paragraphs.paragraphLevel() == 1;
    for (int32_t k = 0; k < paragraphs.getLineCount(); ++k) {
        TextLayoutLine line;
        if (const ParagraphLayout::Line* icuLine = paragraphs.getLine(k)) {
            if (icuLine->countRuns() > 0) {
                // Runs are in visual order, so the leftmost run decides the alignment, also in a
                // right-to-left line.
                line.alignment = adapterOf(*icuLine->getVisualRun(0)).attribute.alignment;
            }
            measureLine(*this, *icuLine, elements, line);
            // The height and descent must be final before addGlyphs, which derives the baseline
            // from them. The call after this block serves empty paragraphs, which have no ICU
            // line.
            applyDefaults(paragraphs, line);
            addGlyphs(*icuLine, input, paragraphs.getParagraphStart(k), elements, line);
            removeTrailingWidth(*icuLine, paragraphs.getTrailingStart(k), line);
            placeElements(*this, elements, line);
        }
        applyDefaults(paragraphs, line);
        result->addLine(std::move(line));
    }
    return result;
}

} // namespace NX3
