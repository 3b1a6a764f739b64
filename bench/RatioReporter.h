#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <set>
#include <string>
#include <vector>

/// A frame at 60 frames a second, the budget screens are measured against.
inline constexpr double kFrameBudgetSeconds = 1.0 / 60.0;

// Console output plus the real and CPU time per run of each benchmark, for the ratio. A benchmark repeated
// counts its median repetition, which one slow stretch of a busy machine does not move.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (run.error_occurred)
                continue;
            const std::string& name = run.run_name.function_name;
            const bool median = run.run_type == Run::RT_Aggregate && run.aggregate_name == "median";
            if (!median && (run.run_type != Run::RT_Iteration || medians.count(name) > 0))
                continue;
            if (median)
                medians.insert(name);
            const double iterations = static_cast<double>(run.iterations);
            seconds[name] = run.real_accumulated_time / iterations;
            cpuSeconds[name] = run.cpu_accumulated_time / iterations;
        }
    }
    std::map<std::string, double> seconds;
    std::map<std::string, double> cpuSeconds;

private:
    std::set<std::string> medians;
};

/// Runs the benchmarks the command line selects into the reporter; false on an unknown argument.
inline bool runBenchmarks(int argc, char** argv, RatioReporter& reporter)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return false;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    return true;
}

/// Seconds per run of a benchmark that ran, else 0.
inline double secondsPerRun(const RatioReporter& reporter, const std::string& name)
{
    const auto found = reporter.seconds.find(name);
    return found == reporter.seconds.end() ? 0.0 : found->second;
}

/// One goal line, the form scripts/bench.sh collects: "<what>: 0.84x <peer> (goal: at most 0.80x) not met",
/// with the verdict given: for a figure that may honestly be 0.
inline bool printVerdict(const std::string& what, double ratio, const std::string& peer, double goal, bool met)
{
    std::printf("%s: %.2fx %s (goal: at most %.2fx) %s\n", what.c_str(), ratio, peer.c_str(), goal,
                met ? "met" : "not met");
    return met;
}

/// A goal line; a ratio of 0 (the benchmark did not run) is not met.
inline bool printGoal(const std::string& what, double ratio, const std::string& peer, double goal)
{
    return printVerdict(what, ratio, peer, goal, ratio > 0.0 && ratio <= goal);
}

/// Real time of one benchmark over its peer's, 0 when either did not run.
inline double timeRatio(const RatioReporter& reporter, const std::string& name, const std::string& peer)
{
    const double peerSeconds = secondsPerRun(reporter, peer);
    return peerSeconds > 0.0 ? secondsPerRun(reporter, name) / peerSeconds : 0.0;
}

/// The goal line of a benchmark against the frame budget; goal: the share of a frame it may take.
inline bool printFrameGoal(const RatioReporter& reporter, const std::string& name, const std::string& what, double goal)
{
    return printGoal(what, secondsPerRun(reporter, name) / kFrameBudgetSeconds, "the 16.7 ms frame budget", goal);
}
