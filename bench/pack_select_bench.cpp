// One frame of the no-ads edition's pack selection over the edition's table of the sample bundle: the pages with
// their boxes, track and character, the header, arrows, titles, bullets, counters and shop buttons. The view's
// own draw order (the background unblended, then one batch for the pages and everything over them, which leaves
// out the page layers off the screen and samples the one-colour vignette at one point) against the peer, the same
// tree drawn by the base pass (each element's own draw in child order, as any other screen draws), both giving the
// same pixels, as the median ratio of alternating blocks of frames (goal: at most 1.0), and against the 16.7 ms
// frame budget (goal: at most the whole budget, the screen being all the frame draws).
#include "DrawStatsReport.h"
#include "RatioReporter.h"
#include "ScreenBench.h"

#include "game/menus/PackSelectController.h"
#include "game/menus/PackSelectView.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/ui/TransformStack.h"
#include "tests/app/SampleBundleResources.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <vector>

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

// A frame drawn to the end, its autoreleased objects gone.
void finishedPackFrame(bool ownOrder)
{
    packFrame(ownOrder);
    glFinish();
    ZAutoreleasePool::drain();
}

void runPackFrames(benchmark::State& state, bool ownOrder)
{
    for (auto _ : state)
        finishedPackFrame(ownOrder);
}

void BM_PackSelectOwnOrder(benchmark::State& state)
{
    runPackFrames(state, true);
}
BENCHMARK(BM_PackSelectOwnOrder)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(kScreenBenchMinSeconds);

// Seconds a frame over a block of frames drawn in one order.
double secondsAFrame(bool ownOrder, int frames)
{
    const auto start = std::chrono::steady_clock::now();
    for (int i = 0; i < frames; ++i)
        finishedPackFrame(ownOrder);
    return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count() / frames;
}

// The two orders differ by a few per cent, less than this machine drifts in a second: blocks of each alternate,
// so that a slow stretch falls on both, and the median of the rounds' ratios is the figure.
double ownOrderOverBasePass()
{
    constexpr int kRounds = 15;
    constexpr int kFramesABlock = 40;
    std::vector<double> ratios;
    for (int round = 0; round < kRounds; ++round) {
        const double own = secondsAFrame(true, kFramesABlock);
        const double base = secondsAFrame(false, kFramesABlock);
        ratios.push_back(base > 0.0 ? own / base : 0.0);
    }
    std::sort(ratios.begin(), ratios.end());
    return ratios[ratios.size() / 2];
}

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
    printGoal("Pack selection frame in its own order", ownOrderOverBasePass(),
              "the base pass", 1.0);
    printFrameGoal(reporter, "BM_PackSelectOwnOrder", "Pack selection frame", 1.0);
    printDrawStats("Pack selection frame", [] { packFrame(true); });
    benchmark::Shutdown();

    screenRoot->release();
    ZAutoreleasePool::drain();
    closeSampleBundle(manager);
    return 0;
}
