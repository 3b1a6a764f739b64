// One frame of the level screen alone (the level controller's update and the draw of the scene with the HUD, pause and
// result screens over it, finished on the GPU), in play and paused, against the 16.7 ms frame budget; the goal for
// each is at most the whole budget.
#include "PlayingLevel.h"
#include "RatioReporter.h"

#include "game/level/GameController.h"
#include "game/scene/GameState.h"
#include "nxkit/ui/TransformStack.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

GameController* level = nullptr;

void levelFrame()
{
    level->update(ShellLevelBench::kFrame);
    glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
    TransformStack::instance.reset();
    level->draw();
    glFinish();
    ZAutoreleasePool::drain();
}

void BM_LevelFrame(benchmark::State& state)
{
    GameState::instance()->resume();
    for (auto _ : state)
        levelFrame();
}
BENCHMARK(BM_LevelFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_PausedLevelFrame(benchmark::State& state)
{
    GameState::instance()->pause();
    for (auto _ : state)
        levelFrame();
    GameState::instance()->resume();
}
BENCHMARK(BM_PausedLevelFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    ShellLevelBench shell("level-frame-bench");
    if (!shell.app)
        return 1;
    level = playingLevel(shell);
    if (!level)
        return 1;
    // the first frames of the screen upload its textures
    for (int i = 0; i < 30; ++i)
        levelFrame();

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    printFrameGoal(reporter, "BM_LevelFrame", "level", 1.0);
    printFrameGoal(reporter, "BM_PausedLevelFrame", "paused level", 1.0);
    return 0;
}
