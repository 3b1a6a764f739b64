// The glyph atlas's skyline packer against stb_rect_pack on the glyphs of a real paragraph,
// fed one glyph at a time as text reaches the atlas. Counters: pages used by each packer and
// their ratio; compare the times of the two benchmarks for the time ratio.

#include <benchmark/benchmark.h>

#include <stb_rect_pack.h>

#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "nxkit/core/MemoryInputStream.h"
#include "nxkit/text/FreeTypeFont.h"
#include "nxkit/text/SkylineAtlasPacker.h"

namespace {

constexpr int kPage = 256;

const char32_t kParagraph[] = U"Cut the rope to feed candy to the little green monster! A mysterious package has "
                              U"arrived, and the little monster inside has only one request: CANDY! Collect gold "
                              U"stars, discover hidden prizes and unlock exciting new levels in this addictively "
                              U"fun, award-winning, physics-based game. 1234567890 (quick, jumpy, fizzy?) \"Wow!\"";

struct Size {
    int w;
    int h;
};

/// Atlas footprints of the paragraph's glyphs in order of first appearance, at three text sizes,
/// as the atlas asks for them: one pixel of border each side, even sides.
const std::vector<Size>& glyphSizes()
{
    static const std::vector<Size> sizes = [] {
        std::ifstream in("/usr/share/fonts/truetype/dejavu/DejaVuSans.ttf", std::ios::binary);
        const std::vector<char> bytes { std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>() };
        std::vector<Size> out;
        for (float size : { 16.0f, 24.0f, 40.0f }) {
            NX3::FreeTypeFontDescription description;
            description.size = size;
            auto stream = std::make_shared<NX3::MemoryInputStream>(bytes.data(), bytes.size());
            auto font = std::make_shared<NX3::FreeTypeFont>(nullptr, stream, description, 0.5f);
            std::set<char32_t> seen;
            for (const char32_t* c = kParagraph; *c; ++c) {
                if (!seen.insert(*c).second) {
                    continue;
                }
                const auto bitmap = font->renderGlyph(static_cast<uint32_t>(font->getGlyph(*c).index), 0);
                if (bitmap.image) {
                    const int w = static_cast<int>(bitmap.image->getWidth()) + 2;
                    const int h = static_cast<int>(bitmap.image->getHeight()) + 2;
                    out.push_back({ (w + 1) / 2 * 2, (h + 1) / 2 * 2 });
                }
            }
        }
        return out;
    }();
    return sizes;
}

int packSkyline(const std::vector<Size>& sizes)
{
    NX3::SkylineAtlasPacker packer(kPage, kPage, true);
    int pages = 0;
    for (const auto& s : sizes) {
        pages = packer.insert({ s.w, s.h, 2 }).page + 1;
    }
    return pages;
}

int packStb(const std::vector<Size>& sizes)
{
    std::vector<stbrp_node> nodes(kPage);
    stbrp_context context;
    stbrp_init_target(&context, kPage, kPage, nodes.data(), kPage);
    int pages = 1;
    for (const auto& s : sizes) {
        stbrp_rect rect {};
        rect.w = s.w;
        rect.h = s.h;
        if (!stbrp_pack_rects(&context, &rect, 1)) {
            ++pages;
            stbrp_init_target(&context, kPage, kPage, nodes.data(), kPage);
            stbrp_pack_rects(&context, &rect, 1);
        }
    }
    return pages;
}

void SkylineAtlasPacker_Paragraph(benchmark::State& state)
{
    const auto& sizes = glyphSizes();
    int pages = 0;
    for (auto _ : state) {
        pages = packSkyline(sizes);
        benchmark::DoNotOptimize(pages);
    }
    state.counters["glyphs"] = static_cast<double>(sizes.size());
    state.counters["pages"] = pages;
    state.counters["pagesVsStb"] = static_cast<double>(pages) / packStb(sizes);
}
BENCHMARK(SkylineAtlasPacker_Paragraph);

void StbRectPack_Paragraph(benchmark::State& state)
{
    const auto& sizes = glyphSizes();
    int pages = 0;
    for (auto _ : state) {
        pages = packStb(sizes);
        benchmark::DoNotOptimize(pages);
    }
    state.counters["glyphs"] = static_cast<double>(sizes.size());
    state.counters["pages"] = pages;
}
BENCHMARK(StbRectPack_Paragraph);

} // namespace

BENCHMARK_MAIN();
