// One frame of what a paused level lays over its scene: the HUD with the open power-up row and the pause screen
// with its mission card, updated and drawn from the sample bundle and finished on the GPU, against the 16.7 ms
// frame budget; the goal is at most half of it, the scene below taking the rest.
#include "RatioReporter.h"
#include "ScreenBench.h"

#include "game/level/hud/GameHud.h"
#include "game/level/hud/GameHudDelegate.h"
#include "game/level/hud/PauseScreen.h"
#include "game/level/hud/PauseScreenDelegate.h"
#include "game/scene/GameState.h"
#include "game/scene/LevelChallenge.h"
#include "nxkit/core/ZAutoreleasePool.h"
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

struct NoEvents : GameHudDelegate, PauseScreenDelegate {
    void onHudEvent(int32_t) override {}
    void onPauseScreenEvent(int32_t) override {}
};

NoEvents events;
BaseElement* overlays = nullptr;

void BM_PausedLevelOverlays(benchmark::State& state)
{
    for (auto _ : state) {
        overlays->update(kFrame);
        glClear(GL_COLOR_BUFFER_BIT);
        TransformStack::instance.reset();
        overlays->draw();
        glFinish();
    }
}
BENCHMARK(BM_PausedLevelOverlays)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(kScreenBenchMinSeconds);

} // namespace

int main(int argc, char** argv)
{
    const ScreenBench bench("level-hud-bench", &argc, argv);
    if (!bench.ready())
        return 1;
    ResourceMgr* manager = ScreenBench::openScreenBundle(kLevelScreenGroups);

    GameState::instance()->setGameMode(2);
    LevelChallenge& challenge = LevelChallenge::challengeInstance();
    challenge.timer = 90;
    challenge.desiredStars = 3;
    overlays = BaseElement::createWithSize(640.0f, 960.0f);
    overlays->retain();
    GameHud* hud = GameHud::alloc()->initWith(&events, nullptr);
    overlays->addChild(hud);
    hud->release();
    hud->expandPowerList();
    hud->startTimer();
    PauseScreen* pause = PauseScreen::alloc()->initWith(&events, nullptr);
    overlays->addChild(pause);
    pause->release();
    pause->show(challenge, false);
    for (int i = 0; i < 60; ++i)
        overlays->update(kFrame);
    ScreenBench::finishWarmUp();

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printFrameGoal(reporter, "BM_PausedLevelOverlays", "HUD and pause screen", 0.5);
    benchmark::Shutdown();

    overlays->release();
    ZAutoreleasePool::drain();
    closeSampleBundle(manager);
    return 0;
}
