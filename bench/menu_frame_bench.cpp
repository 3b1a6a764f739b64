// One frame of the main menu: the sky, four drifting clouds, the foreground, the title character idling with its
// gesture hint, the title, the candy chooser, the buttons and the promo curtain with its butterfly, updated and
// drawn from the sample bundle and finished on the GPU, against the 16.7 ms frame budget; the goal is at most the
// whole budget, the menu being all the frame draws.
#include "DrawStatsReport.h"
#include "RatioReporter.h"
#include "SampleDesign.h"
#include "ScreenBench.h"

#include "game/menus/MenuController.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/ui/TransformStack.h"
#include "tests/app/SampleBundleResources.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

BaseElement* screenRoot = nullptr;

void frame()
{
    screenRoot->update(kFrame);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    TransformStack::instance.reset();
    screenRoot->draw();
}

void BM_MenuFrame(benchmark::State& state)
{
    for (auto _ : state) {
        frame();
        glFinish();
        ZAutoreleasePool::drain();
    }
}
BENCHMARK(BM_MenuFrame)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(kScreenBenchMinSeconds);

} // namespace

int main(int argc, char** argv)
{
    const ScreenBench bench("menu-frame-bench", &argc, argv);
    if (!bench.ready())
        return 1;
    ResourceMgr* manager = ScreenBench::openScreenBundle(kMenuScreenGroups);
    loadSampleDesign();
    screenRoot = BaseElement::createWithSize(640.0f, 960.0f);
    screenRoot->retain();
    MenuController* menu = MenuController::create();
    menu->initWithParent(nullptr);
    screenRoot->addChild(menu);
    if (!menu->getPromoBanner()) {
        std::fprintf(stderr, "no promo curtain\n");
        return 1;
    }
    // past the clouds' start delays and the first hint
    for (int i = 0; i < 180; ++i)
        frame();
    ScreenBench::finishWarmUp();

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printFrameGoal(reporter, "BM_MenuFrame", "Main menu", 1.0);
    printDrawStats("Main menu", frame);
    benchmark::Shutdown();

    screenRoot->release();
    ZAutoreleasePool::drain();
    closeSampleBundle(manager);
    return 0;
}
