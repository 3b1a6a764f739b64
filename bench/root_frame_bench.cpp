// One frame of the whole game (the root controller's update and the draw of its screen, finished on the GPU),
// on the level screen reached through the start-up path, against the 16.7 ms frame budget; the goal is at most the
// whole budget.
#include "RatioReporter.h"
#include "ShellLevelBench.h"

#include <benchmark/benchmark.h>

#include <cstdio>

namespace {

ShellLevelBench* game = nullptr;

void BM_RootFrame(benchmark::State& state)
{
    for (auto _ : state)
        game->frame();
}
BENCHMARK(BM_RootFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    ShellLevelBench shell("root-frame-bench");
    if (!shell.app)
        return 1;
    game = &shell;

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    printFrameGoal(reporter, "BM_RootFrame", "root", 1.0);
    return 0;
}
