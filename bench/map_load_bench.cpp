// The sample map loaded as at start-up (read, digest check, parse, nodes, links, metadata,
// ordinals, connection chains) next to a bare TinyXML parse of the same payload. Prints
// the ratio of their median repetitions (goal: at most 2.0) and the load's share of one 16.7 ms frame.
#include "SignedFile.h"
#include "game/map/MapStructure.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/ZNative.h"

#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>
#include <tinyxml.h>

#include <cstdio>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>

namespace {

// The file is read in binary on the first call and kept for the life of the process, so both
// benchmarks work on the same bytes. A file that cannot be opened gives an empty string, not an
// error.
const std::string& payload()
{
    static const std::string text = [] {
        std::ifstream file(std::string(NX_SOURCE_DIR) + "/assets/map-select.xml", std::ios::binary);
        std::stringstream bytes;
        bytes << file.rdbuf();
        return bytes.str();
    }();
    return text;
}

void BM_MapLoad(benchmark::State& state)
{
    MapStructure* map = MapStructure::instance();
    std::filesystem::create_directories(ZNative::getCachesDirectoryString());
    const std::string path = ZNative::getCachesDirectoryString() + "/" + MapStructure::kFileName;
    // The stream is a temporary that dies at the end of this statement, which flushes and closes
    // the file before the first reload. Signing and writing stay outside the timed loop.
    std::ofstream(path, std::ios::binary | std::ios::trunc) << signedFile(map->generatePassword()->getUtf8String(), payload());
    for (auto _ : state) {
        map->reload();
        // A missing root ends the run with an error, so a failed load cannot pass for a fast one.
        if (!map->getRootNode()) {
            state.SkipWithError("the sample map did not load");
            break;
        }
        // Draining in each iteration keeps autoreleased objects from piling up, and its cost
        // counts towards the load.
        ZAutoreleasePool::drain(ZAutoreleasePool::shared());
    }
    std::filesystem::remove(path);
}
BENCHMARK(BM_MapLoad)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly();

void BM_TinyXmlParse(benchmark::State& state)
{
    for (auto _ : state) {
        // The document is built and destroyed inside the iteration, so freeing the tree is timed
        // along with the parse.
        TiXmlDocument document;
        document.Parse(payload().c_str());
        benchmark::DoNotOptimize(document.RootElement());
    }
}
BENCHMARK(BM_TinyXmlParse)->Unit(benchmark::kMicrosecond)->UseRealTime()->Repetitions(5)->ReportAggregatesOnly();

} // namespace

int main(int argc, char** argv)
{
    RatioReporter reporter;
    if (!runBenchmarks(argc, argv, reporter))
        return 1;
    const double load = secondsPerRun(reporter, "BM_MapLoad");
    const double parse = secondsPerRun(reporter, "BM_TinyXmlParse");
    // The share is printed only when both times are positive; a load of 0.835 ms shows as 5.0%.
    if (load > 0 && parse > 0)
        std::printf("sample map: load %.3f ms, bare parse %.3f ms, %.1f%% of a 16.7 ms frame\n", load * 1e3,
                    parse * 1e3, 100.0 * load / kFrameBudgetSeconds);
    printGoal("sample map load", timeRatio(reporter, "BM_MapLoad", "BM_TinyXmlParse"), "its bare TinyXML parse", 2.0);
    return 0;
}
