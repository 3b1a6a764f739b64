// A 20 MB playable pack arriving at the banner cache, as in play: the download's reply reaches the
// main thread, a worker saves and unzips the pack, and the main thread's frames run their tasks until
// the pack is in place. The goal is the main thread's worst frame meanwhile, at most two 16.7 ms
// budgets; the whole unpacking, reply to pack in place, is printed for information.
#include "nxkit/bms/DefaultCache.h"
#include "nxkit/core/BackgroundWork.h"
#include "nxkit/core/LinuxFileSystem.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ThreadManager.h"
#include "nxkit/platform/ios/HttpDelegateDataBuffer.h"
#include "nxkit/platform/ios/HttpResponse.h"
#include "nxkit/platform/ios/INetworkManager.h"

#include "bench/RatioReporter.h"
#include "tests/core/TestZip.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <thread>
#include <unistd.h>

namespace {

using Clock = std::chrono::steady_clock;

std::filesystem::path g_folder;
std::string g_pack;
double g_wholeSeconds = 0.0;
int64_t g_runs = 0;

// Keeps the one request the cache sends; the benchmark answers it as the main-thread queue would.
class HeldNetwork : public NX3::INetworkManager {
public:
    NX3::NetworkStatus getNetworkStatus() override { return NX3::NetworkStatus::Wifi; }
    void sendRequest(const NX3::HttpRequest&, int, NX3::HttpCallbackPolicy, Callback callback) override
    {
        pending = std::move(callback);
    }
    bool openUrl(const NX3::Url&) override { return false; }
    bool openUrlInApp(const NX3::Url&) override { return false; }

    Callback pending;
};

std::shared_ptr<NX3::HttpResponse> packReply()
{
    auto response = std::make_shared<NX3::HttpResponse>();
    response->status = NX3::HttpStatus::Ok;
    response->body = std::make_shared<NX3::HttpDelegateDataBuffer>();
    response->body->write(g_pack.data(), g_pack.size());
    response->body->close();
    return response;
}

double secondsSince(Clock::time_point start)
{
    return std::chrono::duration<double>(Clock::now() - start).count();
}

void BM_UnzipPack(benchmark::State& state)
{
    auto services = std::make_shared<NX3::Services>();
    auto fileSystem = std::make_shared<NX3::LinuxFileSystem>();
    auto network = std::make_shared<HeldNetwork>();
    auto threads = std::make_shared<NX3::ThreadManager>(1);
    services->set<NX3::IFileSystem>(fileSystem);
    services->set<NX3::INetworkManager>(network);
    services->set<NX3::IThreadManager>(threads);
    NX3::Bms::DefaultCache cache(services, NX3::Url("https://feeder.test/packs"), NX3::Url("https://feeder.test/images"), 0);
    auto banner = std::make_shared<NX3::Bms::BannerData>();
    banner->id = "bench";
    banner->packId = "p1";
    const std::string cached = fileSystem->getLocationPath(NX3::FileSystemLocation::Caches) + "/bms_banners";
    for (auto _ : state) {
        std::filesystem::remove_all(cached);
        cache.cache(banner);
        if (!network->pending) {
            state.SkipWithError("the cache sent no request");
            break;
        }
        const std::shared_ptr<NX3::HttpResponse> reply = packReply();
        const Clock::time_point start = Clock::now();
        // the frame the reply lands in, then frames that run the main thread's tasks until the worker is done
        // and its outcome has been told
        std::exchange(network->pending, nullptr)(reply);
        double worst = secondsSince(start);
        for (bool told = false; !told;) {
            if (secondsSince(start) > NX3::BackgroundWork::kFrameWaitSeconds) {
                state.SkipWithError("the unpacking never ended");
                return;
            }
            std::this_thread::sleep_for(std::chrono::milliseconds(1));
            const bool workerDone = NX3::BackgroundWork::waitUntilIdle(0.0);
            const Clock::time_point frame = Clock::now();
            told = threads->runTasksForFrame() && workerDone;
            worst = std::max(worst, secondsSince(frame));
        }
        g_wholeSeconds += secondsSince(start);
        if (!cache.isPackCached(*banner)) {
            state.SkipWithError("the pack was not unpacked");
            return;
        }
        ++g_runs;
        state.SetIterationTime(worst);
    }
}
// a fixed count: the manual time is a frame's, far below what the automatic count aims for
BENCHMARK(BM_UnzipPack)->Unit(benchmark::kMillisecond)->UseManualTime()->Iterations(10);

/// A page, scripts, and media that compress little, about 20 MB in all.
bool writePack(const std::string& path)
{
    std::vector<TestZipEntry> entries = {{"index.html", "<html><script src=\"js/game.js\"></script></html>"}};
    uint32_t state = 99;
    for (int i = 0; i < 20; ++i) {
        std::string bytes(1024 * 1024, '\0');
        for (char& byte : bytes) {
            state = state * 1664525u + 1013904223u;
            byte = static_cast<char>((state >> 24) & (i % 2 ? 0xff : 0x0f));
        }
        entries.push_back({"media/part" + std::to_string(i) + ".bin", bytes});
    }
    if (!writeTestZip(path, entries))
        return false;
    std::ifstream file(path, std::ios::binary);
    std::stringstream bytes;
    bytes << file.rdbuf();
    g_pack = bytes.str();
    return !g_pack.empty();
}

} // namespace

int main(int argc, char** argv)
{
    g_folder = std::filesystem::temp_directory_path() / ("nxkit-unzip-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(g_folder);
    // the cache folder is the benchmark's own
    setenv("NXKIT_HOME", g_folder.c_str(), 1);
    if (!writePack((g_folder / "pack.zip").string()))
        return 1;
    RatioReporter reporter;
    const bool ok = runBenchmarks(argc, argv, reporter);
    std::filesystem::remove_all(g_folder);
    if (!ok)
        return 1;
    if (g_runs > 0)
        std::printf("a 20 MB pack from its reply to in place, on a worker: %.1f ms (%.2fx the 16.7 ms frame budget), for information\n",
            1e3 * g_wholeSeconds / static_cast<double>(g_runs), g_wholeSeconds / static_cast<double>(g_runs) / kFrameBudgetSeconds);
    printFrameGoal(reporter, "BM_UnzipPack", "the worst main-thread frame while a 20 MB pack unzips", 2.0);
    return 0;
}
