// Unzipping a 20 MB playable pack, which the banner cache does on the main
// thread inside its download callback, against the 16.7 ms frame budget; the goal is at
// most one budget, for that frame to take no more than two.
#include "nxkit/bms/DefaultCache.h"

#include "bench/RatioReporter.h"
#include "tests/core/TestZip.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <filesystem>
#include <unistd.h>

namespace {

std::filesystem::path g_folder;

void BM_UnzipPack(benchmark::State& state)
{
    const std::string archive = (g_folder / "pack.zip").string();
    const std::string target = (g_folder / "out").string();
    for (auto _ : state) {
        std::filesystem::remove_all(target);
        if (!NX3::Bms::DefaultCache::unzipPack(archive, target)) {
            state.SkipWithError("unzip failed");
            return;
        }
    }
}
BENCHMARK(BM_UnzipPack)->Unit(benchmark::kMillisecond);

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
    return writeTestZip(path, entries);
}

} // namespace

int main(int argc, char** argv)
{
    g_folder = std::filesystem::temp_directory_path() / ("nxkit-unzip-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(g_folder);
    if (!writePack((g_folder / "pack.zip").string()))
        return 1;
    RatioReporter reporter;
    const bool ok = runBenchmarks(argc, argv, reporter);
    std::filesystem::remove_all(g_folder);
    if (!ok)
        return 1;
    printFrameGoal(reporter, "BM_UnzipPack", "unzipping a 20 MB pack on the main thread", 1.0);
    return 0;
}
