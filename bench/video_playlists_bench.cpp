// The video screen's reload of the stored feeder reply: 500 episodes in a featured
// playlist and 49 collections of ten, parsed, sorted and split, against the 16.7 ms
// frame budget (the screen reloads on the main thread as it opens); the goal is at most one
// budget, for the opening frame to take no more than two.
#include "game/video/BmsPlaylistsInfoParser.h"
#include "game/video/DefaultNewBadgeManager.h"
#include "game/video/ICacheStorage.h"
#include "game/video/VideoPlayerManager.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZData.h"

#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

constexpr int kVideoBenchEpisodes = 500;

std::string largeFeederReply()
{
    std::string xml = "<feeder>";
    for (int i = 0; i < kVideoBenchEpisodes; ++i) {
        const std::string n = std::to_string(i);
        xml += "<video id=\"ep" + n + "\" image_id=\"img" + n + "\" video_id=\"vid" + n + "\"><text><en>Episode " + n
            + " of the rope and candy cartoons</en><de>Folge " + n + "</de><fr>Episode " + n + "</fr></text></video>";
    }
    xml += "<playlist id=\"featured\" type=\"featured\" weight=\"100\"><videos>";
    for (int i = 0; i < kVideoBenchEpisodes; ++i)
        xml += "<v weight=\"" + std::to_string((i * 37) % 101) + "\"" + (i == 250 ? " sponsored=\"true\"" : "") + ">ep" + std::to_string(i) + "</v>";
    xml += "</videos></playlist>";
    for (int c = 0; c < kVideoBenchEpisodes / 10 - 1; ++c) {
        xml += "<playlist id=\"col" + std::to_string(c) + "\" weight=\"" + std::to_string(c % 13) + "\"><videos>";
        for (int i = 0; i < 10; ++i)
            xml += "<v weight=\"" + std::to_string(i) + "\">ep" + std::to_string(c * 10 + i) + "</v>";
        xml += "</videos></playlist>";
    }
    return xml + "</feeder>";
}

/// Holds the reply in memory, as the disk file would after the first read.
class MemoryCacheStorage : public ICacheStorage {
public:
    std::future<bool> requestConfig() override { return {}; }
    std::future<TextureReference> requestImage(const std::string&, int32_t, int32_t, const std::string&, ImageLoadedCallback) override
    {
        return {};
    }
    utility::shared<ZData> getConfig() override
    {
        return utility::shared<ZData>(ZData::createWithBytes(reply.data(), static_cast<int32_t>(reply.size())));
    }
    bool hasConfig() override { return true; }

    std::string reply = largeFeederReply();
};

void BM_ReloadPlaylists(benchmark::State& state)
{
    VideoPlayerManager manager(std::make_shared<MemoryCacheStorage>(), std::make_shared<BmsPlaylistsInfoParser>(),
        std::make_shared<DefaultNewBadgeManager>(nullptr));
    for (auto _ : state) {
        manager.reloadPlaylists();
        benchmark::DoNotOptimize(manager.getFeaturedPlaylist());
        ZAutoreleasePool::drain();
    }
}
BENCHMARK(BM_ReloadPlaylists)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter;
    if (!runBenchmarks(argc, argv, reporter))
        return 1;
    printFrameGoal(reporter, "BM_ReloadPlaylists", "reloading " + std::to_string(kVideoBenchEpisodes) + " episodes", 1.0);
    return 0;
}
