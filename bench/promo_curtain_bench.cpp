// One frame of the menu's promo curtain while it rolls up and down: PromoBanner::update, which steps the
// curtain's own world (slider, rope, hook) by its fixed step, against the 16.7 ms frame budget, with the art the
// menu has loaded. The goal is at most a tenth of the budget: the curtain is one small part of the menu's frame.
#include "game/banners/BannerSystemManager.h"
#include "game/banners/CurtainBannerSystem.h"
#include "game/widgets/screen/PromoBanner.h"
#include "nxkit/core/ZAutoreleasePool.h"

#include "bench/RatioReporter.h"
#include "bench/SampleDesign.h"
#include "bench/ScreenBench.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

void BM_CurtainUpdate(benchmark::State& state)
{
    auto* banner = new PromoBanner();
    if (!banner->initWith(0, {})) {
        state.SkipWithError("no curtain");
        banner->release();
        return;
    }
    int frame = 0;
    for (auto _ : state) {
        // a second down, a second up, so the rope and the slider keep moving
        if (frame % 60 == 0)
            (frame / 60) % 2 == 0 ? banner->rollDown(false) : banner->rollUp();
        banner->update(1.0f / 60.0f);
        ++frame;
    }
    banner->release();
    ZAutoreleasePool::drain();
}

} // namespace

BENCHMARK(BM_CurtainUpdate)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv)
{
    const ScreenBench bench("promo-curtain-bench", &argc, argv);
    if (!bench.ready())
        return 1;
    ResourceMgr* manager = ScreenBench::openScreenBundle(kMenuScreenGroups);
    loadSampleDesign();
    auto* system = (new CurtainBannerSystem())->initWithLocation(0);
    BannerSystemManager::instance()->registerBannerSystem(system);
    system->release();
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    printFrameGoal(reporter, "BM_CurtainUpdate", "curtain update, world step included", 0.1);
    closeSampleBundle(manager);
    return 0;
}
