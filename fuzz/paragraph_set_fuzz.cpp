// Feeds arbitrary bytes, read as UTF-16 code units, to the paragraph set over two font runs (an
// outline font covering Latin, Hebrew and Arabic, then the dummy font) and breaks it into lines,
// then lays the same units out with the ICU engine: nothing may crash, and every glyph of every
// line points back at a code unit of the text.
#include "nxkit/core/MemoryInputStream.h"
#include "nxkit/text/DummyFont.h"
#include "nxkit/text/FontRuns.h"
#include "nxkit/text/FormattedText.h"
#include "nxkit/text/FreeTypeFont.h"
#include "nxkit/text/IEmbeddedBaseElementsList.h"
#include "nxkit/text/IcuFontAdapter.h"
#include "nxkit/text/IcuParagraphs.h"
#include "nxkit/text/NX2FontResource.h"
#include "nxkit/text/TextLayoutResult.h"

#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

void check(bool condition)
{
    if (!condition)
        std::abort();
}

struct TwoElements : NX3::IEmbeddedBaseElementsList {
    uint64_t getCount() const override { return 2; }
    float getWidth(uint64_t index) const override { return 5.0f + static_cast<float>(index); }
    float getHeight(uint64_t) const override { return 30.0f; }
    glm::vec2 getSize(uint64_t index) const override { return { getWidth(index), getHeight(index) }; }
    void setPlacement(uint64_t, glm::vec2, glm::vec2) override { }
};

std::shared_ptr<NX3::IFont> outlineFont()
{
    static const std::shared_ptr<NX3::IFont> font = [] {
        std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
        const std::vector<uint8_t> bytes { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
        NX3::FreeTypeFontDescription description;
        description.size = 16.0f;
        return std::make_shared<NX3::FreeTypeFont>(nullptr,
            std::make_shared<NX3::MemoryInputStream>(bytes.data(), bytes.size()), description, 1.0f);
    }();
    return font;
}

void checkLines(const NX3::IcuParagraphs& paragraphs, int32_t count)
{
    for (int32_t k = 0; k < paragraphs.getLineCount(); ++k) {
        const NX3::ParagraphLayout::Line* line = paragraphs.getLine(k);
        if (line == nullptr) {
            continue;
        }
        check(std::isfinite(line->getWidth()));
        check(paragraphs.getTrailingCount(k) >= 0);
        for (int32_t r = 0; r < line->countRuns(); ++r) {
            const auto* run = line->getVisualRun(r);
            for (int32_t g = 0; g < run->getGlyphCount(); ++g) {
                const int32_t unit = paragraphs.getParagraphStart(k) + run->getGlyphToCharMap()[g];
                check(unit >= 0 && unit < count);
            }
        }
    }
}

} // namespace

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size)
{
    if (size < 2) {
        return 0;
    }
    // the first byte picks the line width and the split between the two font runs
    const float width = static_cast<float>(data[0] % 64) * 4.0f;
    std::u16string units;
    for (size_t i = 1; i + 1 < size; i += 2) {
        units.push_back(static_cast<char16_t>(data[i] | (data[i + 1] << 8)));
    }
    const auto count = static_cast<int32_t>(units.size());
    const int32_t split = count == 0 ? 0 : (data[0] >> 6) * count / 3;

    TwoElements elements;
    auto font = outlineFont();
    NX3::TextAttribute attribute(nullptr, std::make_shared<NX2FontResource>(font));
    NX3::IcuTextLayoutEngine::IcuFontAdapter outline(attribute, font, &elements, 1.0f);
    NX3::IcuTextLayoutEngine::IcuFontAdapter dummy(attribute, NX3::DummyFont::sharedInstance, &elements, 1.0f);
    NX3::FontRuns runs;
    runs.add(&outline, split);
    runs.add(&dummy, count);
    UErrorCode status = U_ZERO_ERROR;
    NX3::IcuParagraphs paragraphs(units.data(), count, runs, status);
    if (U_SUCCESS(status)) {
        paragraphs.breakLines(width);
        checkLines(paragraphs, count);
    }

    NX3::FormattedText text(attribute);
    text.appendText(std::u32string(units.begin(), units.end()));
    auto result = NX3::IcuTextLayoutEngine().layout(nullptr, text, elements, width, 1000.0f, 1.0f);
    check(result != nullptr);
    for (const auto& line : result->lines) {
        for (const auto& glyph : line.glyphs) {
            check(glyph.characterIndex < units.size());
        }
    }
    return 0;
}
