// One frame of the free-to-play result screen while its start hub counts the run's scores: the character, the
// status bar, the hub's card on its score side with a counting line, updated and drawn from the sample bundle and
// finished on the GPU, against the 16.7 ms frame budget; the goal is at most the whole budget, the screen being all
// the frame draws.
#include "RatioReporter.h"
#include "ScreenBench.h"

#include "game/level/BlueStartHub.h"
#include "game/level/ResultScreenFtp.h"
#include "game/scene/GameState.h"
#include "game/scene/LevelChallenge.h"
#include "game/shell/GameProgress.h"
#include "game/widgets/BaseElementHelper.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZString.h"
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

struct NoEvents : ResultScreenDelegate {
    void onResultScreenEvent(int32_t) override {}
};

NoEvents events;
BaseElement* screenRoot = nullptr;
BlueStartHub* hub = nullptr;

void frame()
{
    screenRoot->update(kFrame);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    TransformStack::instance.reset();
    screenRoot->draw();
}

void BM_ResultScreenCounting(benchmark::State& state)
{
    BlueStartHub::ScoreLine* line = hub->scoreLines[0];
    for (auto _ : state) {
        // the count starts over a second after it has reached its last value
        if (line->tuples.empty() && line->state == BlueStartHub::ScoreLine::COUNTING && line->elapsed > 1.0f)
            line->showDynamic({{ZString::createWithUtf8("Time points"), 1500, 0.6f},
                               {ZString::createWithUtf8("Star points"), 3000, 0.6f},
                               {ZString::createWithUtf8("Score"), 4500, -1.0f}});
        frame();
        glFinish();
        ZAutoreleasePool::drain();
    }
}
BENCHMARK(BM_ResultScreenCounting)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(kScreenBenchMinSeconds);

} // namespace

int main(int argc, char** argv)
{
    const ScreenBench bench("result-screen-bench", &argc, argv);
    if (!bench.ready())
        return 1;
    ResourceMgr* manager = ScreenBench::openScreenBundle(kLevelScreenGroups);

    // a three-star run of a level played in all three modes, so the score side shows three lines
    setCurrentPackAndLevel({1, 3});
    for (int32_t mode = 0; mode < 3; ++mode)
        setLevelScore(1, 3, mode, 1500 + 500 * mode);
    GameState* game = GameState::instance();
    game->setGameMode(0);
    for (int i = 0; i < 3; ++i)
        game->starCollected();
    game->setCoinsEarned(25);
    screenRoot = BaseElement::createWithSize(640.0f, 960.0f);
    screenRoot->retain();
    ResultScreenFtp* screen = ResultScreenFtp::alloc()->initWith(&events);
    screenRoot->addChild(screen);
    screen->setEnabled(true);
    screen->onShowWith(true, true, 14.0f, 1500, 3000, false);
    hub = screen->startHub;
    for (int i = 0; i < 120; ++i)
        frame();
    // the card turns to its score side, as a touch on its edge does
    BaseElement* edge = hub->card->getChildWithName(ZString::createWithUtf8("edge_2"));
    const Vector at = BaseElementHelper::getCenter(edge);
    screenRoot->onTouchDown(NX::Touch{0, at.x, at.y, 1.0f});
    for (int i = 0; i < 40; ++i)
        frame();
    if (hub->cardFlipped != 1 || hub->scoreLines[0]->state == BlueStartHub::ScoreLine::STATIC) {
        std::fprintf(stderr, "the hub is not counting\n");
        return 1;
    }
    ScreenBench::finishWarmUp();

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printFrameGoal(reporter, "BM_ResultScreenCounting", "Result screen while the hub counts", 1.0);
    benchmark::Shutdown();

    screenRoot->release();
    ZAutoreleasePool::drain();
    closeSampleBundle(manager);
    return 0;
}
