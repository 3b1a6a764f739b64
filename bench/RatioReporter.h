#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <vector>

/// A frame at 60 frames a second, the budget screens are measured against.
inline constexpr double kFrameBudgetSeconds = 1.0 / 60.0;

// Console output plus the real and CPU time per run of each benchmark, for the ratio.
class RatioReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override
    {
        ConsoleReporter::ReportRuns(runs);
        for (const Run& run : runs) {
            if (!run.error_occurred && run.run_type == Run::RT_Iteration) {
                const double iterations = static_cast<double>(run.iterations);
                seconds[run.run_name.function_name] = run.real_accumulated_time / iterations;
                cpuSeconds[run.run_name.function_name] = run.cpu_accumulated_time / iterations;
            }
        }
    }
    std::map<std::string, double> seconds;
    std::map<std::string, double> cpuSeconds;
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

/// Prints the benchmark's time a frame and its share of the frame budget, when it ran.
inline void printFrameShare(const RatioReporter& reporter, const std::string& name, const std::string& what)
{
    const double seconds = secondsPerRun(reporter, name);
    if (seconds > 0.0)
        std::printf("%s: %.3f ms a frame, %.1f%% of the 16.7 ms frame budget\n", what.c_str(), seconds * 1000.0,
                    100.0 * seconds / kFrameBudgetSeconds);
}

/// One goal line, the form scripts/bench.sh collects: "<what>: 0.84x <peer> (goal: at most 0.80x) not met".
/// Returns whether the goal is met; a ratio of 0 (the benchmark did not run) is not met.
inline bool printGoal(const std::string& what, double ratio, const std::string& peer, double goal)
{
    const bool met = ratio > 0.0 && ratio <= goal;
    std::printf("%s: %.2fx %s (goal: at most %.2fx) %s\n", what.c_str(), ratio, peer.c_str(), goal,
                met ? "met" : "not met");
    return met;
}
