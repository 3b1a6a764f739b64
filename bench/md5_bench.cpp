// MD5 throughput on 64 MiB, next to coreutils' md5sum hashing the same bytes
// from a temporary file (page-cached after the first run). Prints the time ratio; the goal
// is at most 1.25, as fast as the system's tool within a quarter.
#include "nxkit/core/Md5.h"

#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <map>
#include <string>
#include <unistd.h>
#include <vector>

namespace {

constexpr size_t kDataSize = 64 * 1024 * 1024;

// Built once from a fixed seed, so each run and both hashers see the same bytes.
const std::vector<uint8_t>& testData()
{
    static const std::vector<uint8_t> data = [] {
        std::vector<uint8_t> bytes(kDataSize);
        uint32_t state = 12345;
        for (uint8_t& byte : bytes) {
            // The unsigned product wraps modulo 2^32, and the top byte is taken because the low
            // bits of such a generator repeat after short periods. From 12345 the first state is
            // 87628868, which gives the byte 5.
            state = state * 1664525u + 1013904223u;
            byte = static_cast<uint8_t>(state >> 24);
        }
        return bytes;
    }();
    return data;
}

// The data written once to a file of our own naming, removed at exit.
class TempDataFile {
public:
    TempDataFile()
    {
        std::string pattern = (std::filesystem::temp_directory_path() / "nxkit-md5-XXXXXX").string();
        // mkstemp creates the file and writes the chosen name over the X's, so the string must be
        // mutable.
        const int fd = mkstemp(pattern.data());
        if (fd < 0)
            return;
        const auto& data = testData();
        // A short write counts as a failure, since md5sum would then hash fewer bytes than the
        // in-process side.
        const bool written = write(fd, data.data(), data.size()) == static_cast<ssize_t>(data.size());
        close(fd);
        // Kept even when the write failed, so that the destructor still removes the partial file;
        // an empty path means none was created.
        m_path = pattern;
        m_ok = written;
    }
    ~TempDataFile()
    {
        if (!m_path.empty())
            std::filesystem::remove(m_path);
    }
    const std::string& path() const { return m_path; }
    bool ok() const { return m_ok; }

private:
    std::string m_path;
    bool m_ok = false;
};

// Points to a local of main that outlives the benchmark run; null until main sets it.
TempDataFile* g_file = nullptr;

std::string md5sumOf(const std::string& path)
{
    // the path is ours (mkstemp), so it needs no shell quoting beyond this
    FILE* pipe = popen(("md5sum '" + path + "'").c_str(), "r");
    if (!pipe)
        return std::string();
    // md5sum prints the 32 hex digits first, so the file name after them is left unread. Output
    // that is missing or cut short gives a shorter string, which cannot equal a full digest.
    char digest[33] = {};
    const size_t read = std::fread(digest, 1, 32, pipe);
    pclose(pipe);
    return std::string(digest, read);
}

void BM_Md5(benchmark::State& state)
{
    const auto& data = testData();
    for (auto _ : state)
        benchmark::DoNotOptimize(md5HexDigest(data.data(), data.size()));
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(data.size()));
}
BENCHMARK(BM_Md5)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_Md5sum(benchmark::State& state)
{
    if (!g_file || !g_file->ok()) {
        state.SkipWithError("could not write the temporary data file");
        return;
    }
    const auto& data = testData();
    // Computed before the loop, so only the external command and the comparison are timed. That
    // time includes starting the shell and the process.
    const std::string expected = md5HexDigest(data.data(), data.size());
    for (auto _ : state) {
        if (md5sumOf(g_file->path()) != expected) {
            state.SkipWithError("md5sum disagrees with md5HexDigest (or is missing)");
            return;
        }
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(data.size()));
}
BENCHMARK(BM_Md5sum)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    // Generates the data before any benchmark starts, keeping that work out of the timings.
    testData();
    TempDataFile file;
    g_file = &file;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const auto ours = reporter.seconds.find("BM_Md5");
    const auto theirs = reporter.seconds.find("BM_Md5sum");
    if (ours != reporter.seconds.end() && theirs != reporter.seconds.end() && ours->second > 0) {
        // The size comes to 64 MiB, so 0.1 s a run prints as 640 MiB/s.
        const double mib = static_cast<double>(kDataSize) / (1024.0 * 1024.0);
        std::printf("md5HexDigest %.0f MiB/s, md5sum %.0f MiB/s\n", mib / ours->second, mib / theirs->second);
    }
    printGoal("MD5 of 64 MiB", timeRatio(reporter, "BM_Md5", "BM_Md5sum"), "md5sum", 1.25);
    return 0;
}
