#pragma once

// Outside input at its bound against the same input at a sixteenth of it: a reader whose cost grows with
// the input's size takes about 16 times as long, one whose cost grows with its square 256 times. Each pair
// prints its time ratio against its goal and the heap the large one held per byte of input.

#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <cstdint>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

inline constexpr int64_t kShare = 16;

/// Small blocks and the large ones the allocator maps on their own (a picture's pixels).
inline size_t heapInUse()
{
    const struct mallinfo2 info = mallinfo2();
    return info.uordblks + info.hblkhd;
}

/// The heap the last large run of each reader held beyond what it started with, per byte of its input.
inline std::map<std::string, double>& heapPerByte()
{
    static std::map<std::string, double> held;
    return held;
}

/// The heap in use, read with the clock stopped: glibc counts it by walking its free chunks, the benchmark's own
/// work and not the reader's (timed, it was a tenth of the small element file's run).
inline size_t untimedHeapInUse(benchmark::State& state)
{
    state.PauseTiming();
    const size_t bytes = heapInUse();
    state.ResumeTiming();
    return bytes;
}

inline void noteHeap(const char* name, benchmark::State& state, size_t before, size_t inputBytes)
{
    if (state.range(0) == kShare)
        heapPerByte()[name] = static_cast<double>(untimedHeapInUse(state) - before) / static_cast<double>(inputBytes);
}

/// One reader: run with state.range(0) sixteenths of its bound. goal: the time ratio allowed. With a peer
/// (another reader of the list, of the same input), its time at the bound against the peer's, within peerGoal.
struct BoundReader {
    const char* name;
    void (*run)(benchmark::State&);
    double goal;
    const char* peer = nullptr;
    double peerGoal = 0.0;
};

/// Registers each reader at its bound and at a sixteenth, runs them and prints their lines.
inline int runBoundReaders(int argc, char** argv, const std::vector<BoundReader>& readers)
{
    // registered by name, as the reporter keeps one time a name
    for (const auto& [name, reader, goal, peer, peerGoal] : readers) {
        benchmark::RegisterBenchmark((std::string(name) + "_share").c_str(), reader)->Arg(1)->Repetitions(5)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string(name) + "_bound").c_str(), reader)->Arg(kShare)->Repetitions(5)->Unit(benchmark::kMillisecond);
    }
    RatioReporter reporter;
    if (!runBenchmarks(argc, argv, reporter))
        return 1;
    for (const auto& [name, reader, goal, peer, peerGoal] : readers) {
        printGoal(std::string(name) + " at its bound", timeRatio(reporter, std::string(name) + "_bound", std::string(name) + "_share"),
                  "a sixteenth of it", goal);
        if (peer)
            printGoal(std::string(name) + " at its bound", timeRatio(reporter, std::string(name) + "_bound", std::string(peer) + "_bound"),
                      std::string(peer) + " at its bound", peerGoal);
        std::printf("%s: %.1f heap bytes held per input byte at its bound\n", name, heapPerByte()[name]);
    }
    return 0;
}
