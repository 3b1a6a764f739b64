// One frame of two heavy sample levels against the 16.7 ms frame budget: the fruit challenge (its level
// played in game mode 1, where the fruit grid adds some 132 still sensors) and the water level (the
// refraction renders the frame into a screen-size texture and draws it back row by row). The update is
// GameScene::update; the draw, under Mesa without a display, is finished on the GPU. The goal: update and
// draw together at most the whole budget.
#include "game/scene/GameScene.h"
#include "game/scene/GameState.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/platform/host/HeadlessGL.h"
#include "nxkit/ui/GLES2State.h"
#include "nxkit/ui/ScreenSizeMgr.h"

#include "bench/LevelArt.h"
#include "bench/RatioReporter.h"
#include "bench/SampleLevels.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

struct Level {
    const char* name = nullptr;
    const char* file = nullptr;
    int32_t mode = 0;
};
const Level kFruit = {"fruit challenge", "fruit_challenge.xml", 1};
const Level kWater = {"water", "gadget_water.xml", 0};

GameScene* loadLevel(const Level& level)
{
    loadSampleDesign();
    GameState::instance()->setGameMode(level.mode);
    return loadScene(sampleFile(level.file));
}

void runUpdate(benchmark::State& state, const Level& level)
{
    GameScene* scene = loadLevel(level);
    state.counters["fruits"] = static_cast<double>(scene->getList(GameScene::FRUITS)->nonNullCount);
    for (auto _ : state) {
        scene->update(GameScene::FIXED_STEP);
        ZAutoreleasePool::drain();
    }
    scene->release();
    ZAutoreleasePool::drain();
}

void runDraw(benchmark::State& state, const Level& level)
{
    measureDraws(state, loadLevel(level));
}

void BM_FruitChallengeUpdate(benchmark::State& state)
{
    runUpdate(state, kFruit);
}
BENCHMARK(BM_FruitChallengeUpdate)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_WaterUpdate(benchmark::State& state)
{
    runUpdate(state, kWater);
}
BENCHMARK(BM_WaterUpdate)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_FruitChallengeDraw(benchmark::State& state)
{
    runDraw(state, kFruit);
}

void BM_WaterDraw(benchmark::State& state)
{
    runDraw(state, kWater);
}

} // namespace

int main(int argc, char** argv)
{
    // the draws run only where a headless GL context can be made
    const std::unique_ptr<GLContext> context = createHeadlessGLContext(640, 960);
    if (context) {
        GLES2State::install();
        ScreenSizeMgr::setScreenSize(640, 960);
        ScreenSizeMgr::setDrawableSize(640, 960);
        benchmark::RegisterBenchmark("BM_FruitChallengeDraw", BM_FruitChallengeDraw)
            ->Unit(benchmark::kMicrosecond)
            ->UseRealTime();
        benchmark::RegisterBenchmark("BM_WaterDraw", BM_WaterDraw)->Unit(benchmark::kMicrosecond)->UseRealTime();
    }
    const LevelArt art;
    RatioReporter reporter;
    if (!runBenchmarks(argc, argv, reporter))
        return 1;
    const char* const rows[][3] = {{kFruit.name, "BM_FruitChallengeUpdate", "BM_FruitChallengeDraw"},
                                   {kWater.name, "BM_WaterUpdate", "BM_WaterDraw"}};
    for (const auto& row : rows) {
        const double update = secondsPerRun(reporter, row[1]);
        const double draw = secondsPerRun(reporter, row[2]);
        std::printf("%s: update %.3f ms, draw %.3f ms\n", row[0],
                    update * 1000.0, draw * 1000.0);
        printGoal(std::string(row[0]) + ", update and draw", draw > 0.0 ? (update + draw) / kFrameBudgetSeconds : 0.0,
                  "the 16.7 ms frame budget", 1.0);
    }
    return 0;
}
