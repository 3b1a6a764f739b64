// A screen of 50 texts whose strings change every frame (coin counters, timers, scores), as a
// HUD or a store shows them: each frame sets every string (which lays the text out at once)
// and then lays it out again the way the draw does. Printed: layout time per frame against the
// 16.7 ms frame budget (goal: at most a quarter of it, the draw taking the rest). The glyphs reach the atlas in the
// first frame; later frames only lay out.

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <vector>

#include "BenchFont.h"
#include "RatioReporter.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/FontProvider.h"
#include "nxkit/text/NX2FontTextureManager.h"
#include "nxkit/text/SkylineAtlasPacker.h"
#include "nxkit/text/Text.h"

namespace {

constexpr int kTexts = 50;

/// Counters, timers and labels the way a screen formats them.
ZString* frameString(int text, int frame)
{
    char buffer[64];
    switch (text % 4) {
    case 0:
        std::snprintf(buffer, sizeof buffer, "%d", 1000 + frame * 7 + text);
        break;
    case 1:
        std::snprintf(buffer, sizeof buffer, "%02d:%02d.%03d", frame / 3600 % 60, frame / 60 % 60, frame * 16 % 1000);
        break;
    case 2:
        std::snprintf(buffer, sizeof buffer, "Score x%d: %d", text, frame * 13);
        break;
    default:
        std::snprintf(buffer, sizeof buffer, "Next gift in %d h %d min", frame % 24, frame % 60);
        break;
    }
    return ZString::createWithUtf8(buffer);
}

void BM_ScreenOfChangingTexts(benchmark::State& state)
{
    auto services = NX3::Services::instance();
    services->set<NX3::IIncrementalAtlasPackerFactory>(std::make_shared<NX3::SkylineAtlasPackerFactory>());
    services->set<NX3::IFontProvider>(std::make_shared<NX2::FontProvider>());
    auto manager = std::make_shared<NX2::FontTextureManager>(services);
    services->set<NX3::IFontTextureManager>(manager);
    const auto font = benchFont(manager);

    std::vector<Text*> texts;
    for (int i = 0; i < kTexts; ++i) {
        Text* text = Text::alloc();
        text->initWithFont(font);
        // every third text lives in a fixed box and shrinks, the rest wrap at a width
        if (i % 3 == 0) {
            text->shrinkToWidth(60.0f);
        } else {
            text->wrapToSize(200.0f, 3.0e38f);
        }
        texts.push_back(text);
    }
    int frame = 0;
    for (auto _ : state) {
        for (int i = 0; i < kTexts; ++i) {
            texts[static_cast<size_t>(i)]->setString(frameString(i, frame));
            texts[static_cast<size_t>(i)]->updateLayout(true);
        }
        ZAutoreleasePool::drain();
        ++frame;
    }
    for (Text* text : texts) {
        text->release();
    }
    services->set<NX3::IFontTextureManager>(nullptr);
    services->set<NX3::IFontProvider>(nullptr);
    services->set<NX3::IIncrementalAtlasPackerFactory>(nullptr);
}
BENCHMARK(BM_ScreenOfChangingTexts)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter;
    if (!runBenchmarks(argc, argv, reporter))
        return 1;
    printFrameGoal(reporter, "BM_ScreenOfChangingTexts", std::to_string(kTexts) + " changing texts laid out", 0.25);
    return 0;
}
