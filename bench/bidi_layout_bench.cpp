// A 2,000-character mixed Arabic and Latin paragraph laid out into lines of 300 units by the ICU
// engine, against libraqm (FriBidi + HarfBuzz) doing the same: the paragraph shaped once for the
// line breaks (greedy at spaces), then each line laid out again for its visual order, the way
// libraqm callers break lines. A single libraqm pass without lines is timed too.
#include <benchmark/benchmark.h>

#include <cfloat>
#include <cstdio>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

#include <ft2build.h>
#include FT_FREETYPE_H
#include <raqm.h>

#include "bench/RatioReporter.h"
#include "nxkit/core/MemoryInputStream.h"
#include "nxkit/text/EmptyEmbeddedBaseElementsList.h"
#include "nxkit/text/FormattedText.h"
#include "nxkit/text/FreeTypeFont.h"
#include "nxkit/text/IcuTextLayoutEngine.h"
#include "nxkit/text/NX2FontResource.h"
#include "nxkit/text/TextLayoutResult.h"

namespace {

// Both sides load this font, the engine through FreeTypeFont and libraqm through FT_New_Face, so
// the ratio compares layout on the same glyphs.
const char* const kFontPath = "/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf";
constexpr float kSize = 16.0f;
// Shared by engine.layout and lineStarts; changing it for one side alone would give the two
// different amounts of breaking work.
constexpr float kLineWidth = 300.0f;
constexpr size_t kCharacters = 2000;

const std::u32string& paragraph()
{
    static const std::u32string text = [] {
        const std::u32string words[] = { U"\u0645\u0631\u062D\u0628\u0627", U"hello", U"\u0628\u0627\u0644\u0639\u0627\u0644\u0645",
            U"world", U"\u0643\u062A\u0627\u0628", U"office", U"\u0644\u0627", U"2024", U"\u0642\u0644\u0645\u060C",
            U"flow." };
        std::u32string made;
        // Whole words are added until the length reaches kCharacters, which can overshoot; the
        // resize below cuts back to exactly 2,000 code points, possibly inside a word or just
        // after one.
        for (size_t i = 0; made.size() < kCharacters; ++i) {
            made += words[i % std::size(words)];
            made += U' ';
        }
        made.resize(kCharacters);
        return made;
    }();
    return text;
}

std::shared_ptr<NX3::IFont> ownFont()
{
    // Built on first use and kept, so repeated runs of the benchmark don't read the font again.
    static const std::shared_ptr<NX3::IFont> font = [] {
        std::ifstream in(kFontPath, std::ios::binary);
        const std::vector<uint8_t> bytes { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
        NX3::FreeTypeFontDescription description;
        description.size = kSize;
        return std::make_shared<NX3::FreeTypeFont>(nullptr,
            std::make_shared<NX3::MemoryInputStream>(bytes.data(), bytes.size()), description, 1.0f);
    }();
    return font;
}

void BM_IcuEngine(benchmark::State& state)
{
    NX3::FormattedText text(NX3::TextAttribute(nullptr, std::make_shared<NX2FontResource>(ownFont())));
    text.appendText(paragraph());
    NX3::IcuTextLayoutEngine engine;
    NX3::EmptyEmbeddedBaseElementsList elements;
    size_t lines = 0;
    for (auto _ : state) {
        auto result = engine.layout(nullptr, text, elements, kLineWidth, FLT_MAX, 1.0f);
        lines = result->lines.size();
        benchmark::DoNotOptimize(result);
    }
    state.counters["lines"] = static_cast<double>(lines);
}

// Owns one FreeType library and face for a whole benchmark, which keeps font loading outside the
// timed loops; layOut creates and destroys just the raqm_t.
struct Raqm {
    Raqm()
    {
        FT_Init_FreeType(&library);
        FT_New_Face(library, kFontPath, 0, &face);
        FT_Set_Pixel_Sizes(face, 0, static_cast<FT_UInt>(kSize));
    }
    ~Raqm()
    {
        // The face goes first, because FT_Done_FreeType also destroys the faces still open in its
        // library.
        FT_Done_Face(face);
        FT_Done_FreeType(library);
    }
    /// Glyphs of the text in visual order.
    size_t layOut(const uint32_t* text, size_t length, std::vector<float>* clusterWidths)
    {
        raqm_t* rq = raqm_create();
        raqm_set_text(rq, text, length);
        raqm_set_freetype_face(rq, face);
        raqm_set_par_direction(rq, RAQM_DIRECTION_DEFAULT);
        raqm_layout(rq);
        size_t count = 0;
        const raqm_glyph_t* glyphs = raqm_get_glyphs(rq, &count);
        // Glyphs arrive in visual order, but line breaking needs logical order, so each advance is
        // added at its cluster's character index. Characters merged into another's cluster keep 0,
        // and sums over whole clusters stay right. Advances are in 1/64 pixel: 640 becomes 10.0.
        if (clusterWidths != nullptr) {
            clusterWidths->assign(length, 0.0f);
            for (size_t i = 0; i < count; ++i) {
                (*clusterWidths)[glyphs[i].cluster] += static_cast<float>(glyphs[i].x_advance) / 64.0f;
            }
        }
        // The glyph array belongs to rq, so it must be read before this call; count is a plain
        // copy and outlives it.
        raqm_destroy(rq);
        return count;
    }
    FT_Library library = nullptr;
    FT_Face face = nullptr;
};

/// Greedy breaks at spaces over the logical advances; the spaces hang at the line ends.
std::vector<size_t> lineStarts(const std::vector<uint32_t>& text, const std::vector<float>& widths)
{
    std::vector<size_t> starts { 0 };
    float used = 0.0f;
    size_t wordStart = 0;
    for (size_t i = 0; i < text.size(); ++i) {
        if (text[i] == U' ') {
            wordStart = i + 1;
            continue;
        }
        // The second condition stops a word that already starts its line from being broken again:
        // a word wider than the line overflows, and the starts keep strictly increasing. With 290
        // used and a 12-unit character, 302 exceeds 300, so a word begun at 40 opens a new line
        // there; exactly 300 still fits.
        if (used + widths[i] > kLineWidth && wordStart > starts.back()) {
            starts.push_back(wordStart);
            used = 0.0f;
            // The word's earlier characters were counted on the previous line, so their widths are
            // summed again for the new one; character i is added after the loop.
            for (size_t j = wordStart; j < i; ++j) {
                used += widths[j];
            }
        }
        used += widths[i];
    }
    return starts;
}

void BM_RaqmLines(benchmark::State& state)
{
    Raqm raqm;
    const std::vector<uint32_t> text(paragraph().begin(), paragraph().end());
    std::vector<float> widths;
    size_t lines = 0;
    for (auto _ : state) {
        raqm.layOut(text.data(), text.size(), &widths);
        std::vector<size_t> starts = lineStarts(text, widths);
        // The text's end closes the last line: starts 0 and 40 in 100 characters become 0, 40,
        // 100, giving lines of 40 and 60.
        starts.push_back(text.size());
        for (size_t line = 0; line + 1 < starts.size(); ++line) {
            benchmark::DoNotOptimize(raqm.layOut(text.data() + starts[line], starts[line + 1] - starts[line], nullptr));
        }
        lines = starts.size() - 1;
    }
    state.counters["lines"] = static_cast<double>(lines);
}

void BM_RaqmParagraphOnly(benchmark::State& state)
{
    Raqm raqm;
    const std::vector<uint32_t> text(paragraph().begin(), paragraph().end());
    for (auto _ : state) {
        benchmark::DoNotOptimize(raqm.layOut(text.data(), text.size(), nullptr));
    }
}

} // namespace

// main looks results up by these function names as strings, so a rename must be made there too.
BENCHMARK(BM_IcuEngine)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RaqmLines)->Unit(benchmark::kMicrosecond);
BENCHMARK(BM_RaqmParagraphOnly)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    RatioReporter reporter;
    if (!runBenchmarks(argc, argv, reporter))
        return 1;
    printGoal("ICU engine paragraph with lines", timeRatio(reporter, "BM_IcuEngine", "BM_RaqmLines"),
              "libraqm with lines", 1.5);
    // Informational, with no goal attached; a ratio that isn't positive is left unprinted.
    const double single = timeRatio(reporter, "BM_IcuEngine", "BM_RaqmParagraphOnly");
    if (single > 0)
        std::printf("against one libraqm pass without lines: %.2fx\n", single);
    return 0;
}
