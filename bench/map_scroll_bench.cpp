// Frames of the sample level map scrolled across its whole width (pages, lines, nodes and the character, culled and
// batched), drawn under Mesa and finished on the GPU, against the 16.7 ms frame budget; the goal is at most the whole
// budget, the map being all the frame draws.
#include "RatioReporter.h"
#include "ScreenBench.h"

#include "game/map/MapStructure.h"
#include "game/map/screen/CustomScrollableContainer.h"
#include "game/map/screen/MapElement.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/platform/ios/ZNative.h"
#include "nxkit/ui/ScreenSizeMgr.h"
#include "nxkit/ui/TransformStack.h"
#include "tests/app/SampleBundleResources.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <string>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr float kScreenWidth = 640.0f;
// a brisk swipe: the whole sample map in about four seconds
constexpr float kStep = 20.0f;

MapElement* mapElement = nullptr;

void BM_MapScrollFrame(benchmark::State& state)
{
    const float range = mapElement->width - kScreenWidth;
    float x = 0.0f;
    for (auto _ : state) {
        x = x + kStep > range ? 0.0f : x + kStep;
        mapElement->getContainer()->setScrollPosition(x, 0.0f);
        mapElement->update(kFrame);
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        TransformStack::instance.reset();
        mapElement->draw();
        glFinish();
    }
}
BENCHMARK(BM_MapScrollFrame)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(kScreenBenchMinSeconds);

} // namespace

int main(int argc, char** argv)
{
    const ScreenBench bench("map-scroll-bench", &argc, argv);
    if (!bench.ready())
        return 1;
    ResourceMgr* manager = openSampleBundle(NX_BUNDLE_DIR);
    for (const std::vector<int64_t>* group : {&GROUP_common, &GROUP_map})
        for (int64_t resource : *group)
            manager->loadResource(resource, true);

    // the signed sample map, as a download would have left it
    const std::filesystem::path caches = ZNative::getCachesDirectoryString();
    std::filesystem::create_directories(caches);
    std::filesystem::copy_file(std::filesystem::path(NX_BUNDLE_DIR) / "maps" / MapStructure::kFileName,
                               caches / MapStructure::kFileName, std::filesystem::copy_options::overwrite_existing);
    MapStructure::instance()->reload();
    mapElement = MapElement::create();
    mapElement->retain();
    if (mapElement->width <= kScreenWidth) {
        std::fprintf(stderr, "the sample map did not load\n");
        return 1;
    }
    ScreenBench::finishWarmUp();

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printFrameGoal(reporter, "BM_MapScrollFrame",
                   "map scrolled across " + std::to_string(static_cast<int>(mapElement->width)) + " units", 1.0);
    benchmark::Shutdown();

    mapElement->release();
    ZAutoreleasePool::drain();
    closeSampleBundle(manager);
    return 0;
}
