// The glyph atlas's skyline packer against stb_rect_pack on the glyphs of a real paragraph,
// fed one glyph at a time as text reaches the atlas, on the atlas's own page size. Prints the
// pages each packer used and the CPU time per packing, each as its own ratio skyline / stb_rect_pack; the
// goal is at most 1.0 for both: no more pages and no more time than the reference.

#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <stb_rect_pack.h>

#include <cstdio>
#include <fstream>
#include <iterator>
#include <set>
#include <string>
#include <vector>

#include "nxkit/core/MemoryInputStream.h"
#include "nxkit/text/FreeTypeFont.h"
#include "nxkit/text/SkylineAtlasPacker.h"

namespace {

constexpr int kPage = 1024;

const char32_t kParagraph[] = U"Snip a rope and the candy swings free! Each box on the shelf hides a hungry friend "
                              U"waiting below: guide the sweet past spikes, catch 3 STARS and pop a bubble just in "
                              U"time. Gadgets (air-cushions, magnets, rockets?) bend every fall; 48 rooms, 6 boxes, "
                              U"0 shortcuts. Quiz: which jelly zips fastest? 1234567890 \"Yum!\" Well done.";

struct Size {
    int w = 0;
    int h = 0;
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

int main(int argc, char** argv)
{
    RatioReporter reporter;
    if (!runBenchmarks(argc, argv, reporter))
        return 1;
    const auto ours = reporter.cpuSeconds.find("SkylineAtlasPacker_Paragraph");
    const auto theirs = reporter.cpuSeconds.find("StbRectPack_Paragraph");
    if (ours == reporter.cpuSeconds.end() || theirs == reporter.cpuSeconds.end() || theirs->second <= 0)
        return 0;
    const auto& sizes = glyphSizes();
    const int skylinePages = packSkyline(sizes);
    const int stbPages = packStb(sizes);
    std::printf("%zu glyphs on %dx%d pages: skyline %d pages in %.2f us, stb_rect_pack %d pages in %.2f us\n",
                sizes.size(), kPage, kPage, skylinePages, ours->second * 1e6, stbPages, theirs->second * 1e6);
    printGoal("atlas packing, pages used", stbPages > 0 ? static_cast<double>(skylinePages) / stbPages : 0.0,
              "stb_rect_pack's pages", 1.0);
    printGoal("atlas packing, CPU time", ours->second / theirs->second, "stb_rect_pack's time", 1.0);
    return 0;
}
