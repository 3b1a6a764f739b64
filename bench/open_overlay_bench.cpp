// The first opening of the pause screen over a running level, then of the store from that pause screen, in the
// whole game over the sample bundle: each press is followed by a second of frames (update, draw, finished on the
// GPU), and the slowest of them is reported against the 16.7 ms frame budget; the goal for each is at most two
// budgets. A frame is timed in the main thread's CPU time, what the game does in it (decodes, uploads, building the
// screen), so that a busy machine preempting the thread does not decide it; the wall time of the same frames is
// printed beside it. Only the first opening in a run pays for what the screen loads, so each is timed once a run.
#include "PlayingLevel.h"
#include "RatioReporter.h"

#include "game/level/GameController.h"
#include "game/level/hud/GameHud.h"
#include "game/level/hud/PauseScreen.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <ctime>
#include <functional>
#include <map>
#include <string>

namespace {

constexpr int kFramesAfterPress = 60;

ShellLevelBench* shell = nullptr;
GameController* level = nullptr;
/// The worst wall time of each benchmark's frames, for the line beside its goal.
std::map<std::string, double> worstWallSeconds;

double threadSeconds()
{
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) + static_cast<double>(now.tv_nsec) * 1e-9;
}

/// The press inside the first frame, then the frames after it; the slowest frame's CPU seconds.
double worstFrameAfter(const std::string& name, const std::function<void()>& press)
{
    double worst = 0.0;
    double worstWall = 0.0;
    for (int i = 0; i < kFramesAfterPress; ++i) {
        const auto wallStart = std::chrono::steady_clock::now();
        const double start = threadSeconds();
        if (i == 0)
            press();
        shell->frame();
        ZAutoreleasePool::drain();
        worst = std::max(worst, threadSeconds() - start);
        worstWall = std::max(worstWall, std::chrono::duration<double>(std::chrono::steady_clock::now() - wallStart).count());
    }
    worstWallSeconds[name] = worstWall;
    return worst;
}

void BM_OpenPauseScreen(benchmark::State& state)
{
    for (auto _ : state)
        state.SetIterationTime(worstFrameAfter("BM_OpenPauseScreen", [] { level->onHudEvent(GameHud::PAUSE); }));
    if (!level->isPaused())
        state.SkipWithError("the level did not pause");
}
BENCHMARK(BM_OpenPauseScreen)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void BM_OpenStoreFromPause(benchmark::State& state)
{
    for (auto _ : state)
        state.SetIterationTime(worstFrameAfter("BM_OpenStoreFromPause", [] { level->onPauseScreenEvent(PauseScreen::STORE); }));
    if (!level->getChildView(GameController::CHILD_STORE))
        state.SkipWithError("the store did not open");
}
BENCHMARK(BM_OpenStoreFromPause)->Iterations(1)->UseManualTime()->Unit(benchmark::kMillisecond);

void printOpening(const RatioReporter& reporter, const std::string& name, const std::string& what)
{
    const auto wall = worstWallSeconds.find(name);
    if (wall != worstWallSeconds.end())
        std::printf("%s: worst frame %.1f ms on the main thread, %.1f ms of wall time\n", what.c_str(),
                    secondsPerRun(reporter, name) * 1e3, wall->second * 1e3);
    printFrameGoal(reporter, name, "the worst frame of " + what, 2.0);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    ShellLevelBench game("open-overlay-bench");
    if (!game.app)
        return 1;
    shell = &game;
    level = playingLevel(game);
    if (!level)
        return 1;
    // the level's own first frames upload its textures
    for (int i = 0; i < 60; ++i)
        game.frame();
    ZAutoreleasePool::drain();

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    printOpening(reporter, "BM_OpenPauseScreen", "opening the pause screen");
    printOpening(reporter, "BM_OpenStoreFromPause", "opening the store from the pause screen");
    return 0;
}
