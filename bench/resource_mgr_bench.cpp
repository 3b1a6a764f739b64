// getResource of the product's manager next to the base manager's, both over the sample
// bundle, for a loaded resource that is not a font: the product's manager first asks
// which language is stored. Prints the ratio against the base look-up; the goal is at most 1.2.
#include "game/shell/Mok2ResourceMgr.h"
#include "nxbuild_generated/ResourceDefinitions.h"
#include "nxkit/core/LinuxFileSystem.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZString.h"

#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>

namespace {

ResourceMgr* g_base = nullptr;
ResourceMgr* g_product = nullptr;

void lookUp(benchmark::State& state, ResourceMgr* manager, int64_t resource)
{
    if (!manager->getResource(resource)) {
        state.SkipWithError("the resource is not loaded");
        return;
    }
    for (auto _ : state)
        benchmark::DoNotOptimize(manager->getResource(resource));
}

void BM_BaseGetResource(benchmark::State& state) { lookUp(state, g_base, YT_PLAYER_EMPTY_HTML); }
BENCHMARK(BM_BaseGetResource);

void BM_Mok2GetResource(benchmark::State& state) { lookUp(state, g_product, YT_PLAYER_EMPTY_HTML); }
BENCHMARK(BM_Mok2GetResource);

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // preferences of a throw-away home, never the user's
    char home[] = "/tmp/nxkit-bench-XXXXXX";
    if (!mkdtemp(home))
        return 1;
    setenv("NXKIT_HOME", home, 1);
    setenv("NXKIT_ASSETS", NX_BUNDLE_DIR, 1);
    NX3::initFileSystem(NX3::Services::instance());
    Preferences* preferences = (new Preferences())->init();
    preferences->setStringForKey(ZString::createWithUtf8("de"), Preferences::localeKey(), false);
    g_base = (new ResourceMgr())->init();
    g_base->setResourceTable(ResourceCatalogue);
    g_product = (new Mok2ResourceMgr())->init();
    for (ResourceMgr* manager : {g_base, g_product})
        manager->loadResource(YT_PLAYER_EMPTY_HTML, false);

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    printGoal("Mok2ResourceMgr::getResource", timeRatio(reporter, "BM_Mok2GetResource", "BM_BaseGetResource"),
              "the base manager's", 1.2);

    g_product->release();
    g_base->release();
    preferences->release();
    ZAutoreleasePool::drain();
    std::filesystem::remove_all(home);
    return 0;
}
