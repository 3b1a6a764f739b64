// Outside input at its bound against the same input at a sixteenth of it: a reader whose cost grows with
// the input's size takes about 16 times as long, one whose cost grows with its square 256 times. Each pair
// prints its time ratio (goal: at most 24x, linear with room for a busy machine; a dictionary of 65,536
// keys no longer fits the caches a sixteenth of it does, so its goal is 64x, a quarter of the square's)
// and the heap the large one held per byte of input. Preferences and the cloud store decode a file of
// nulls (the cheapest value a file can hold), a dictionary takes string keys, JSON reads an array of
// zeros and a zip pack writes its entries.
#include "nxkit/core/PropertyCodec.h"
#include "nxkit/core/ReadJsonText.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZString.h"
#include "nxkit/core/ZipExtractor.h"

#include "bench/RatioReporter.h"
#include "tests/core/TestZip.h"

#include <benchmark/benchmark.h>
#include <malloc.h>

#include <unistd.h>

#include <filesystem>
#include <map>
#include <string>
#include <vector>

namespace {

constexpr int64_t kShare = 16;

size_t heapInUse()
{
    return mallinfo2().uordblks;
}

// The heap the last large run held beyond what it started with, per byte of its input.
std::map<std::string, double> g_heapPerByte;

void noteHeap(const char* name, benchmark::State& state, size_t before, size_t inputBytes)
{
    if (state.range(0) == kShare)
        g_heapPerByte[name] = static_cast<double>(heapInUse() - before) / static_cast<double>(inputBytes);
}

std::string propertyFileOfNulls(size_t count)
{
    std::string bytes;
    NX3::PropertyCodec::encode({{"a", NX3::PropertyValue(NX3::PropertyValue::Array(count))}}, bytes);
    return bytes;
}

void BM_PreferencesOfNulls(benchmark::State& state)
{
    const std::string bytes = propertyFileOfNulls(NX3::PropertyLimits().maxValues * state.range(0) / kShare - 2);
    for (auto _ : state) {
        NX3::PropertyValue::Dictionary root;
        const size_t before = heapInUse();
        benchmark::DoNotOptimize(NX3::PropertyCodec::decode(bytes, root));
        noteHeap("BM_PreferencesOfNulls", state, before, bytes.size());
    }
}

void BM_DictionaryOfStringKeys(benchmark::State& state)
{
    // the cloud store's bound of values
    const int64_t keys = 65536 * state.range(0) / kShare;
    std::vector<std::string> names;
    for (int64_t i = 0; i < keys; ++i)
        names.push_back("PREFS_LEVEL_STATUS__" + std::to_string(i));
    for (auto _ : state) {
        const size_t before = heapInUse();
        ZDictionary* dictionary = ZDictionary::create();
        for (const std::string& name : names)
            dictionary->setObjectForKey(ZString::createWithStdString(name), ZString::createWithStdString(name));
        noteHeap("BM_DictionaryOfStringKeys", state, before, static_cast<size_t>(keys) * names.back().size());
        ZAutoreleasePool::drain();
    }
}

void BM_JsonOfZeros(benchmark::State& state)
{
    const size_t count = NX3::JsonTextLimits::kMaxValues * static_cast<size_t>(state.range(0)) / kShare - 1;
    std::string text = "[0";
    for (size_t i = 1; i < count; ++i)
        text += ",0";
    text += "]";
    for (auto _ : state) {
        Json::Value root;
        std::string errors;
        const size_t before = heapInUse();
        benchmark::DoNotOptimize(NX3::readJsonText(Json::CharReaderBuilder(), text, root, errors));
        noteHeap("BM_JsonOfZeros", state, before, text.size());
    }
}

void BM_ZipOfManyEntries(benchmark::State& state)
{
    // a sixteenth of the entry bound at the large end: writing 65,536 files would time the disk
    const int64_t entries = 4096 * state.range(0) / kShare;
    const std::filesystem::path folder = std::filesystem::temp_directory_path() / ("nxkit-bounds-" + std::to_string(getpid()));
    std::filesystem::create_directories(folder);
    std::vector<TestZipEntry> listed;
    for (int64_t i = 0; i < entries; ++i)
        listed.push_back({"e/" + std::to_string(i), "entry " + std::to_string(i), true});
    const std::string archive = (folder / "pack.zip").string();
    writeTestZip(archive, listed);
    for (auto _ : state) {
        NX3::ZipExtractor zip(archive);
        const size_t before = heapInUse();
        benchmark::DoNotOptimize(zip.extractAll((folder / "out").string()));
        noteHeap("BM_ZipOfManyEntries", state, before, std::filesystem::file_size(archive));
        state.PauseTiming();
        std::filesystem::remove_all(folder / "out");
        state.ResumeTiming();
    }
    std::filesystem::remove_all(folder);
}

} // namespace

int main(int argc, char** argv)
{
    struct Reader {
        const char* name;
        void (*run)(benchmark::State&);
        double goal;
    };
    const Reader readers[] = {{"BM_PreferencesOfNulls", BM_PreferencesOfNulls, 24.0},
                              {"BM_DictionaryOfStringKeys", BM_DictionaryOfStringKeys, 64.0},
                              {"BM_JsonOfZeros", BM_JsonOfZeros, 24.0},
                              {"BM_ZipOfManyEntries", BM_ZipOfManyEntries, 24.0}};
    // registered by name, as the reporter keeps one time a name
    for (const auto& [name, reader, goal] : readers) {
        benchmark::RegisterBenchmark((std::string(name) + "_share").c_str(), reader)->Arg(1)->Repetitions(5)->Unit(benchmark::kMillisecond);
        benchmark::RegisterBenchmark((std::string(name) + "_bound").c_str(), reader)->Arg(kShare)->Repetitions(5)->Unit(benchmark::kMillisecond);
    }
    RatioReporter reporter;
    if (!runBenchmarks(argc, argv, reporter))
        return 1;
    for (const auto& [name, reader, goal] : readers) {
        printGoal(std::string(name) + " at its bound", timeRatio(reporter, std::string(name) + "_bound", std::string(name) + "_share"),
                  "a sixteenth of it", goal);
        std::printf("%s: %.1f heap bytes held per input byte at its bound\n", name, g_heapPerByte[name]);
    }
    return 0;
}
