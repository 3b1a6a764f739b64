// One frame of the level screen alone (the level controller's update and the draw of the scene with the HUD, pause and
// result screens over it, finished on the GPU), in play and paused, against the 16.7 ms frame budget.
#include "RatioReporter.h"

#include "game/level/GameController.h"
#include "game/scene/GameState.h"
#include "game/shell/EarlyServices.h"
#include "game/shell/PlayerSettings.h"
#include "game/shell/upper/Mok2Application.h"
#include "game/shell/upper/Mok2RootController.h"
#include "game/shell/upper/ScreenIndex.h"
#include "nxkit/app/ResourceMgr.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/platform/host/HeadlessGL.h"
#include "nxkit/ui/GLES2State.h"
#include "nxkit/ui/TransformStack.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>
#include <unistd.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>

namespace {

constexpr double kFrameBudgetSeconds = 1.0 / 60.0;
constexpr float kFrame = 1.0f / 60.0f;

GameController* level = nullptr;

void levelFrame()
{
    level->update(kFrame);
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

void printShare(const RatioReporter& reporter, const char* name, const char* what)
{
    const auto found = reporter.seconds.find(name);
    if (found != reporter.seconds.end())
        std::printf("%s: %.3f ms, %.1f%% of the 16.7 ms frame budget\n", what, found->second * 1000.0,
                    100.0 * found->second / kFrameBudgetSeconds);
}

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("nxkit-level-frame-bench-" + std::to_string(getpid()));
    setenv("NXKIT_HOME", home.c_str(), 1);
    setenv("NXKIT_ASSETS", NX_BUNDLE_DIR, 0);
    const std::unique_ptr<GLContext> context = createHeadlessGLContext(640, 960);
    if (!context) {
        std::fprintf(stderr, "no GL context\n");
        return 1;
    }
    GLES2State::install();
    ResourceMgr::loadOnCallingThread = true;
    NX2::initEarlyServices(NX3::Services::instance());
    auto* app = new Mok2Application();
    app->init(640.0f, 960.0f);
    app->resizeScreen(640.0f, 960.0f);
    setUserAge(30);
    // the start-up path opens the first level
    auto* root = dynamic_cast<Mok2RootController*>(app->getRootController());
    for (int i = 0; i < 1200 && (root->getActiveChildIndex() != ScreenIndex::Level || root->isTransitionActive()); ++i) {
        app->update(kFrame);
        app->draw();
    }
    level = dynamic_cast<GameController*>(root->getChildView(ScreenIndex::Level));
    if (!level) {
        std::fprintf(stderr, "the level screen did not open\n");
        return 1;
    }
    // the first frames of the screen upload its textures
    for (int i = 0; i < 30; ++i)
        levelFrame();

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    printShare(reporter, "BM_LevelFrame", "level frame");
    printShare(reporter, "BM_PausedLevelFrame", "paused level frame");

    app->terminate();
    delete app;
    NX3::Services::instance()->releaseAll();
    ZAutoreleasePool::drain();
    std::filesystem::remove_all(home);
    return 0;
}
