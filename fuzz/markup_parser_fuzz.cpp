// Feeds arbitrary bytes, read as UTF-8, to the text markup parser and lays the result out with the
// simple engine: nothing may crash, tags only ever remove characters, and every laid-out glyph
// points back at a character of the text.
#include "nxkit/core/Services.h"
#include "nxkit/core/Utf8.h"
#include "nxkit/text/AbstractFont.h"
#include "nxkit/text/DumbTextLayoutEngine.h"
#include "nxkit/text/IEmbeddedBaseElementsList.h"
#include "nxkit/text/IFontProvider.h"
#include "nxkit/text/NX2FontResource.h"
#include "nxkit/text/TextColor.h"
#include "nxkit/text/TextLayoutResult.h"
#include "nxkit/text/TextMarkupParser.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <string>

namespace {

// Ends through abort, which libFuzzer records as a crash along with the input. Unlike assert, it
// still works when NDEBUG is defined.
void check(bool condition)
{
    if (!condition)
        std::abort();
}

/// Draws ASCII letters and digits with an advance of `size`; nothing else.
class LetterFont : public NX3::AbstractFont {
public:
    explicit LetterFont(float size)
        : AbstractFont(nullptr)
        , size(size)
    {
    }
    float getSize() const override { return size; }
    float getUnitsPerEm() const override { return 1000.0f; }
    float getAscender() const override { return 800.0f; }
    float getDescender() const override { return -200.0f; }
    float getLineGap() const override { return 100.0f; }
    NX3::GlyphRef getGlyph(uint32_t codePoint) override
    {
        const bool letter = (codePoint >= 'a' && codePoint <= 'z') || (codePoint >= 'A' && codePoint <= 'Z')
            || (codePoint >= '0' && codePoint <= '9') || codePoint == ' ';
        // The glyph number is the code point itself, so 'A' gives 65, while a character the font
        // does not draw gives -1 and takes the layout through its missing-glyph handling.
        return { self(), letter ? static_cast<int32_t>(codePoint) : -1 };
    }
    float getGlyphAdvance(uint32_t) override { return size; }
    int32_t getLayerCount() const override { return 1; }
    NX3::GlyphBitmap renderGlyph(uint32_t, int32_t) override { return {}; }

private:
    float size = 0.0f;
};

std::shared_ptr<NX3::IFontResource> fontResource(float size)
{
    return std::make_shared<NX2FontResource>(std::make_shared<LetterFont>(size));
}

/// Knows one font by name, "big".
struct Provider : NX3::IFontProvider {
    std::shared_ptr<NX3::IFontResource> getDefaultFont() override { return {}; }
    std::shared_ptr<NX3::IFontResource> getFontByName(const std::string& name) override
    {
        // Any other name gives null, as the default font does, so the parser also meets fonts that
        // cannot be found.
        return name == "big" ? big : nullptr;
    }
    std::shared_ptr<NX3::IShaderResource> getShaderResource() override { return {}; }
    int32_t getDefaultAlignment() override { return 0; }
    void fillTexture(const std::shared_ptr<NX3::ITexture>&, const std::shared_ptr<NX3::IImage>&) override { }
    std::shared_ptr<NX3::IFontResource> big = fontResource(40.0f);
};

/// Three elements of different sizes.
struct Elements : NX3::IEmbeddedBaseElementsList {
    uint64_t getCount() const override { return 3; }
    // With the height below, the sizes are 0 by 30, 10 by 20 and 20 by 10, so an element without
    // width is laid out too.
    float getWidth(uint64_t index) const override { return 10.0f * static_cast<float>(index); }
    float getHeight(uint64_t index) const override { return 30.0f - 10.0f * static_cast<float>(index); }
    glm::vec2 getSize(uint64_t index) const override { return { getWidth(index), getHeight(index) }; }
    void setPlacement(uint64_t, glm::vec2, glm::vec2) override { }
};

struct Fixture {
    // Members are initialised before the constructor body runs, so services already exists when
    // the provider is registered in it.
    Fixture() { services->set<NX3::IFontProvider>(std::make_shared<Provider>()); }
    std::shared_ptr<NX3::Services> services = std::make_shared<NX3::Services>();
    std::shared_ptr<NX3::IFontResource> first = fontResource(10.0f);
    std::shared_ptr<NX3::IFontResource> second = fontResource(20.0f);
};

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    // Built on the first input and shared by all later ones; the parser and the elements are made
    // afresh for each input.
    static Fixture fixture;
    const std::u32string markup = NX::utf8ToUtf32(reinterpret_cast<const char*>(data), size);
    NX3::TextMarkupParser parser(fixture.services, fixture.first, fixture.second);
    parser.parse(markup);
    const NX3::FormattedText& text = parser.getResult();

    // Summed over all runs, because glyph indexes are checked below against the whole text and not
    // against a single run.
    size_t characters = 0;
    for (const NX3::TextRun& run : text.runs) {
        characters += run.text.size();
        // The packed values are dropped; the calls only put whatever colours the parser left in a
        // run through the packing.
        NX3::packColor(run.attribute.color);
        NX3::packColor(run.attribute.shadowColor);
    }
    check(characters <= markup.size());
    // Markup may come out without runs only if it is empty or opens with a bracket. Plain "abc"
    // must leave at least one run.
    check(markup.empty() || !text.runs.empty() || markup.front() == U'[');

    Elements elements;
    // The first byte is both part of the text and the line width, so text starting with 'A' is
    // laid out 65 wide and a zero byte asks for no width at all. Empty input has no byte to read
    // and takes 100.
    const float maxWidth = size > 0 ? static_cast<float>(data[0]) : 100.0f;
    const auto result = NX3::DumbTextLayoutEngine::sharedInstance()->layout(
        fixture.services, text, elements, maxWidth, 1000.0f, 1.0f);
    check(result != nullptr);
    // Only NaN is refused here; an infinite size would pass.
    check(!std::isnan(result->width) && !std::isnan(result->height));
    check(characters == 0 || !result->lines.empty());
    for (const NX3::TextLayoutLine& line : result->lines) {
        for (const NX3::PositionedGlyph& glyph : line.glyphs) {
            // Two runs of 3 and 2 characters allow the indexes 0 to 4. With no characters at all,
            // a single glyph fails the check.
            check(glyph.characterIndex < characters);
            check(glyph.font != nullptr && glyph.glyphFont != nullptr);
        }
    }
    return 0;
}
