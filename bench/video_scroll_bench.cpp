// Frames of the video screen's episode list of 200 tiles scrolled from top to bottom (rows, lazy previews by distance
// to the visible band, tiles drawn under Mesa and finished on the GPU), against the 16.7 ms frame budget; the goal is
// at most the whole budget, the list being all the frame draws.
#include "RatioReporter.h"
#include "ScreenBench.h"

#include "game/video/EpisodeContainer.h"
#include "game/video/PlaylistInfo.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/ui/ScrollableContainer.h"
#include "nxkit/ui/TransformStack.h"
#include "nxkit/ui/VBox.h"
#include "tests/app/SampleBundleResources.h"

#include <GLES2/gl2.h>
#include <benchmark/benchmark.h>

#include <cstdio>
#include <memory>
#include <string>

namespace {

constexpr float kFrame = 1.0f / 60.0f;
constexpr int kTiles = 200;
// a brisk fling: a screen's height in about a third of a second
constexpr float kStep = 45.0f;

EpisodeContainer* container = nullptr;

std::shared_ptr<PlaylistInfo> benchPlaylist()
{
    auto playlist = std::make_shared<PlaylistInfo>();
    playlist->id = "bench";
    for (int i = 0; i < kTiles; ++i) {
        auto video = std::make_shared<VideoInfo>();
        video->id = "ep" + std::to_string(i);
        video->videoId = "vid" + std::to_string(i);
        playlist->videos.push_back(video);
    }
    return playlist;
}

void BM_VideoListScrollFrame(benchmark::State& state)
{
    const float range = container->list->height - container->height;
    float y = 0.0f;
    for (auto _ : state) {
        y = y + kStep > range ? 0.0f : y + kStep;
        container->scroller->setScrollPosition(0.0f, y);
        container->update(kFrame);
        container->updateDrawPositionsRecursive(true);
        glClear(GL_COLOR_BUFFER_BIT | GL_STENCIL_BUFFER_BIT);
        TransformStack::instance.reset();
        container->draw();
        glFinish();
    }
}
BENCHMARK(BM_VideoListScrollFrame)->Unit(benchmark::kMicrosecond)->UseRealTime()->MinTime(kScreenBenchMinSeconds);

} // namespace

int main(int argc, char** argv)
{
    const ScreenBench bench("video-scroll-bench", &argc, argv);
    if (!bench.ready())
        return 1;
    ResourceMgr* manager = openSampleBundle(NX_BUNDLE_DIR);
    manager->loadResource(IMG_YOUTUBE_PLAYER, true);

    container = EpisodeContainer::create(nullptr, 640.0f, 810.0f);
    container->retain();
    container->setEnabled(false);
    container->addEpisodes(benchPlaylist());
    container->setEnabled(true);
    if (container->elements.size() != kTiles || container->list->height <= container->height) {
        std::fprintf(stderr, "the list did not fill\n");
        return 1;
    }
    ScreenBench::finishWarmUp();

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    printFrameGoal(reporter, "BM_VideoListScrollFrame", "a list of " + std::to_string(kTiles) + " video tiles scrolled",
                   1.0);
    benchmark::Shutdown();

    container->release();
    ZAutoreleasePool::drain();
    closeSampleBundle(manager);
    return 0;
}
