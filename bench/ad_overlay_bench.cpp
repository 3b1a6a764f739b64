// The stand-in ads drawn over the game each frame (a presented interstitial with its block
// letters and close box, and a bottom banner), finished on the GPU, against the 16.7 ms
// frame budget (goal: at most a quarter of it, the game below taking the rest) and, as a
// figure, against a frame that only clears the screen.
#include "RatioReporter.h"

#include "nxkit/platform/host/AdOverlay.h"
#include "nxkit/platform/host/HeadlessGL.h"
#include "nxkit/ui/GLES2State.h"
#include "nxkit/ui/ScreenSizeMgr.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>

namespace {

void drawFrame()
{
    glClear(GL_COLOR_BUFFER_BIT);
    AdOverlay::draw(640.0f, 960.0f, 1.0f);
    glFinish();
}

void BM_AdOverlay(benchmark::State& state)
{
    for (auto _ : state)
        drawFrame();
}
BENCHMARK(BM_AdOverlay)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_ClearOnly(benchmark::State& state)
{
    for (auto _ : state) {
        glClear(GL_COLOR_BUFFER_BIT);
        glFinish();
    }
}
BENCHMARK(BM_ClearOnly)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    const std::unique_ptr<GLContext> context = createHeadlessGLContext(640, 960);
    if (!context) {
        std::fprintf(stderr, "no GL context\n");
        return 1;
    }
    GLES2State::install();
    ScreenSizeMgr::setScreenSize(640, 960);
    ScreenSizeMgr::setDrawableSize(640, 960);
    DisplayAdClient& client = DisplayAdClient::instance();
    client.setRootView(AdRootView{{0.0f, 0.0f, 640.0f, 960.0f}, 0.0f});
    DisplayAdUnitScript fill;
    fill.kind = DisplayAdUnitScript::Fill;
    client.setUnitScript("/1234/mok2_ios_smt_interstitial", fill);
    DFPInterstitial interstitial("/1234/mok2_ios_smt_interstitial");
    interstitial.loadRequest(DFPRequest::request());
    client.update();
    interstitial.presentFromRootViewController(nullptr);
    DFPBannerView banner(DFPBannerView::AdSize{});
    banner.setAdUnitID("/1234/mok2_ios_smt_banner");
    banner.frame = AdRect{160.0f, 910.0f, 320.0f, 50.0f};
    banner.addToRootView();

    RatioReporter reporter;
    if (!runBenchmarks(argc, argv, reporter))
        return 1;
    const double seconds = secondsPerRun(reporter, "BM_AdOverlay");
    const double clear = secondsPerRun(reporter, "BM_ClearOnly");
    printFrameGoal(reporter, "BM_AdOverlay", "ad overlay", 0.25);
    if (seconds > 0.0 && clear > 0.0)
        std::printf("ad overlay: %.2fx a frame that only clears the screen\n", seconds / clear);
    return 0;
}
