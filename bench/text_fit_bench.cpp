// A text at the 4 KB bound of a store text, shrunk to fit its box, against the same text laid out once at
// its width without a height to fit. A fit tries up to a dozen scales; each try only measures the words found
// once, so the fit costs a small multiple of one layout (goal: at most 3x), not one layout per try.

#include <benchmark/benchmark.h>

#include <memory>
#include <string>
#include <vector>

#include "BenchFont.h"
#include "RatioReporter.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/FontProvider.h"
#include "nxkit/text/NX2FontTextureManager.h"
#include "nxkit/text/SkylineAtlasPacker.h"
#include "nxkit/text/Text.h"

namespace {

constexpr size_t kTextBytes = 4096;
constexpr float kBoxWidth = 300.0f;
constexpr float kBoxHeight = 2400.0f;

std::string storeText()
{
    const std::string sentence = "Snip a strand as the sweet sways above Gubbo, and gather every star on its fall. ";
    std::string text;
    while (text.size() + sentence.size() <= kTextBytes) {
        text += sentence;
    }
    return text + std::string(kTextBytes - text.size(), ' ');
}

/// Lays the text out again and again in a box of the height; the first layout brings the glyphs to the atlas.
void layOutRepeatedly(benchmark::State& state, float boxHeight)
{
    auto services = NX3::Services::instance();
    services->set<NX3::IIncrementalAtlasPackerFactory>(std::make_shared<NX3::SkylineAtlasPackerFactory>());
    services->set<NX3::IFontProvider>(std::make_shared<NX2::FontProvider>());
    auto manager = std::make_shared<NX2::FontTextureManager>(services);
    services->set<NX3::IFontTextureManager>(manager);
    Text* text = Text::alloc();
    text->initWithFont(benchFont(manager));
    text->setString(ZString::createWithStdString(storeText()));
    text->wrapToSize(kBoxWidth, boxHeight);
    text->updateLayout(false);
    for (auto _ : state) {
        text->updateLayout(false);
    }
    state.counters["scale"] = text->getLayoutScale();
    text->release();
    ZAutoreleasePool::drain();
    services->set<NX3::IFontTextureManager>(nullptr);
    services->set<NX3::IFontProvider>(nullptr);
    services->set<NX3::IIncrementalAtlasPackerFactory>(nullptr);
}

void BM_TextShrunkToItsBox(benchmark::State& state)
{
    layOutRepeatedly(state, kBoxHeight);
}
BENCHMARK(BM_TextShrunkToItsBox)->Repetitions(5)->Unit(benchmark::kMillisecond);

void BM_TextLaidOutOnce(benchmark::State& state)
{
    layOutRepeatedly(state, 3.0e38f);
}
BENCHMARK(BM_TextLaidOutOnce)->Repetitions(5)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter;
    if (!runBenchmarks(argc, argv, reporter))
        return 1;
    printGoal("A 4 KB text shrunk to fit its box", timeRatio(reporter, "BM_TextShrunkToItsBox", "BM_TextLaidOutOnce"),
        "the same text laid out once", 3.0);
    return 0;
}
