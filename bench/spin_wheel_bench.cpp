// One frame of the spin-to-win screen while its wheel turns at full speed (the wheel with its eight sector icons
// and counts, the glow following it, the decorations and the spin button): update, draw and finished on the GPU
// under Mesa, against the 16.7 ms frame budget; the goal is at most the whole budget, the screen being all the frame
// draws.
#include "DrawStatsReport.h"
#include "RatioReporter.h"
#include "ScreenBench.h"

#include "game/features/dailyspin/SpinToWinView.h"
#include "game/shell/LabelDefaults.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/TransformStack.h"
#include "nxkit/ui/View.h"
#include "tests/app/SampleBundleResources.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
// 2 s in: past the speed-up, in the steady run
constexpr int kRunUpFrames = 120;

SpinToWinView* screen = nullptr;

void BM_SpinningWheelFrame(benchmark::State& state)
{
    for (auto _ : state) {
        // a new spin before this one slows down, so every frame turns at speed
        if (!screen->isSpinning() || screen->getWheel()->rotation > 5000.0f) {
            state.PauseTiming();
            screen->getWheel()->rotation = 0.0f;
            screen->spin();
            for (int i = 0; i < kRunUpFrames; ++i)
                screen->update(kFrame);
            state.ResumeTiming();
        }
        screen->update(kFrame);
        glClear(GL_COLOR_BUFFER_BIT);
        TransformStack::instance.reset();
        screen->draw();
        glFinish();
    }
}
BENCHMARK(BM_SpinningWheelFrame)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(kScreenBenchMinSeconds);

} // namespace

int main(int argc, char** argv)
{
    const ScreenBench bench("spin-wheel-bench", &argc, argv);
    if (!bench.ready())
        return 1;
    ResourceMgr* manager = ScreenBench::openScreenBundle(kSpinWheelGroups);
    installLabelDefaults();

    View* host = View::create();
    host->retain();
    host->setSize(640.0f, 960.0f);
    screen = SpinToWinView::create();
    screen->retain();
    screen->initWithParent(host);
    screen->show();
    if (!screen->getWheel()) {
        std::fprintf(stderr, "no wheel\n");
        return 1;
    }
    ScreenBench::finishWarmUp();

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printFrameGoal(reporter, "BM_SpinningWheelFrame", "spinning wheel", 1.0);
    printDrawStats("spinning wheel", [] {
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        TransformStack::instance.reset();
        screen->draw();
    });
    benchmark::Shutdown();

    screen->release();
    host->release();
    ZAutoreleasePool::drain();
    closeSampleBundle(manager);
    return 0;
}
