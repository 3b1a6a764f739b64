// The progress record's sums over all 168 levels (stars, medals, completed
// levels, clovers and the seven pack scores), as a screen asks for them when it
// opens, against the 16.7 ms frame budget. The record is a full one: every
// level unlocked, won, starred and scored. The goal is at most a tenth of a frame:
// several screens ask for them while opening.
#include "game/shell/GameProgress.h"
#include "game/shell/Mok2Preferences.h"
#include "nxkit/core/PropertyStore.h"
#include "nxkit/core/ZAutoreleasePool.h"

#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

int32_t allSums()
{
    int32_t sum = getTotalStars() + getTotalMedals() + getCompletedLevelsCount() + countClovers();
    for (int32_t pack = 0; pack < kPackCount; ++pack)
        sum += getPackScore(pack);
    return sum;
}

void fillRecord()
{
    for (int32_t pack = 0; pack < kPackCount; ++pack) {
        for (int32_t level = 0; level < kLevelsPerPack; ++level) {
            setLevelStatus(pack, level, 1 | 2 | 8 | 16 | (1 << 20), false);
            setLevelStars(pack, level, 1 + level % 3);
            setLevelScore(pack, level, 0, 100 + level);
        }
    }
}

void BM_ProgressSums(benchmark::State& state)
{
    for (auto _ : state) {
        benchmark::DoNotOptimize(allSums());
        // the frame loop drains the pool once a frame
        ZAutoreleasePool::drain();
    }
}
BENCHMARK(BM_ProgressSums)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const std::filesystem::path folder =
        std::filesystem::temp_directory_path() / ("nxkit-progress-bench-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    NX3::PropertyStore::setStandard(std::make_shared<NX3::PropertyStore>((folder / "userdefaults.nxps").string()));
    Mok2Preferences* preferences = (new Mok2Preferences())->init();
    fillRecord();
    ZAutoreleasePool::drain();

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    printFrameGoal(reporter, "BM_ProgressSums", "progress sums", 0.1);

    preferences->release();
    NX3::PropertyStore::setStandard(nullptr);
    ZAutoreleasePool::drain();
    std::filesystem::remove_all(folder);
    return 0;
}
