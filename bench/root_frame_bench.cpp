// One frame of the whole game (the root controller's update and the draw of its screen, finished on the GPU),
// on the level screen reached through the start-up path, against the 16.7 ms frame budget.
#include "RatioReporter.h"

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

Mok2Application* app = nullptr;

void runFrame()
{
    app->update(kFrame);
    app->draw();
    glFinish();
}

void BM_RootFrame(benchmark::State& state)
{
    for (auto _ : state)
        runFrame();
}
BENCHMARK(BM_RootFrame)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("nxkit-root-frame-bench-" + std::to_string(getpid()));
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
    app = new Mok2Application();
    app->init(640.0f, 960.0f);
    app->resizeScreen(640.0f, 960.0f);
    setUserAge(30);
    auto* root = dynamic_cast<Mok2RootController*>(app->getRootController());
    for (int i = 0; i < 1200 && root->getActiveChildIndex() != ScreenIndex::Level; ++i)
        runFrame();

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto frame = reporter.seconds.find("BM_RootFrame");
    if (frame != reporter.seconds.end())
        std::printf("root frame: %.3f ms, %.1f%% of the 16.7 ms frame budget\n", frame->second * 1000.0,
            100.0 * frame->second / kFrameBudgetSeconds);

    app->terminate();
    delete app;
    NX3::Services::instance()->releaseAll();
    ZAutoreleasePool::drain();
    std::filesystem::remove_all(home);
    return 0;
}
