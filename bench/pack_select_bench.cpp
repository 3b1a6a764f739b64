// One frame of the no-ads edition's pack selection over the edition's table of the sample bundle: the pages with
// their boxes, track and character, the header, arrows, titles, bullets, counters and shop buttons. The view's
// own draw order (one batch for the small pictures, the background unblended) against the same tree drawn by
// the base pass, as a ratio (goal: at most 1.0), and against the 16.7 ms frame budget (goal: at most the whole
// budget, the screen being all the frame draws).
#include "RatioReporter.h"
#include "ScreenBench.h"

#include "game/menus/PackSelectController.h"
#include "game/menus/PackSelectView.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/ui/TransformStack.h"
#include "tests/app/SampleBundleResources.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr float kFrame = 1.0f / 60.0f;

BaseElement* screenRoot = nullptr;
PackSelectView* packView = nullptr;

void packFrame(bool ownOrder)
{
    screenRoot->update(kFrame);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    TransformStack::instance.reset();
    if (ownOrder)
        packView->draw();
    else
        packView->drawByBasePass();
}

void runPackFrames(benchmark::State& state, bool ownOrder)
{
    for (auto _ : state) {
        packFrame(ownOrder);
        glFinish();
        ZAutoreleasePool::drain();
    }
}

void BM_PackSelectOwnOrder(benchmark::State& state)
{
    runPackFrames(state, true);
}
BENCHMARK(BM_PackSelectOwnOrder)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(kScreenBenchMinSeconds);

void BM_PackSelectBasePass(benchmark::State& state)
{
    runPackFrames(state, false);
}
BENCHMARK(BM_PackSelectBasePass)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(kScreenBenchMinSeconds);

ResourceMgr* openEditionBundle()
{
    ResourceMgr* manager = openSampleBundle(NX_BUNDLE_DIR);
    manager->setResourceTable(NoAdsResourceCatalogue);
    for (int64_t resource :
         {IMG_MENU_PACK_SELECT, IMG_MENU_PACK_SELECT_ICONS, IMG_MENU_PACK_SELECT_GUBBO, IMG_MENU_BUTTON_ROUND,
          IMG_MENU_GENERAL_BGR, IMG_VIGNETTE, STR_MENU, FNT_BIG_FONT, FNT_SMALL_FONT, FL_MENU_BUTTON_ROUND,
          FL_MENU_PACK_SELECT_GUBBO, FL_MENU_PACK_SELECT_UNLOCK, FL_MENU_PACK_SELECT_UNLOCK_FRAME,
          FL_MENU_PACK_SELECT_COMING_SOON})
        manager->loadResource(resource, true);
    return manager;
}

} // namespace

int main(int argc, char** argv)
{
    const ScreenBench bench("pack-select-bench", &argc, argv);
    if (!bench.ready())
        return 1;
    ResourceMgr* manager = openEditionBundle();
    screenRoot = BaseElement::createWithSize(640.0f, 960.0f);
    screenRoot->retain();
    PackSelectController* screen = PackSelectController::create();
    screen->initWithParent(nullptr);
    screenRoot->addChild(screen);
    packView = screen->getView();
    for (int i = 0; i < 60; ++i)
        packFrame(true);
    ScreenBench::finishWarmUp();

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printGoal("Pack selection frame in its own order", timeRatio(reporter, "BM_PackSelectOwnOrder", "BM_PackSelectBasePass"),
              "the base pass", 1.0);
    printFrameGoal(reporter, "BM_PackSelectOwnOrder", "Pack selection frame", 1.0);
    benchmark::Shutdown();

    screenRoot->release();
    ZAutoreleasePool::drain();
    closeSampleBundle(manager);
    return 0;
}
