// A 1 MB digest-verified data file through the verifying loader, next to the plain loader
// parsing the same payload unsigned. Prints the ratio: what the digest check costs; the goal
// is at most 1.5, the check costing no more than half the parse.
#include "SignedFile.h"
#include "game/shell/HashedXMLDomLoader.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZData.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/ios/XMLDomLoaderDelegate.h"

#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>

namespace {

const char* const kKey = "bench-key";

/// A store-like catalogue of about a megabyte.
const std::string& payload()
{
    // Built once, on the first call, so both benchmarks load the same text. The size is tested
    // before each row is added, so the text ends slightly over 1 MiB: the row that crosses
    // 1,048,576 bytes is kept whole and the closing tag follows.
    static const std::string text = [] {
        std::string xml = "<store>\n";
        for (int i = 0; xml.size() < 1024 * 1024; ++i)
            xml += "  <item id=\"bundle_" + std::to_string(i) + "\" coins=\"" + std::to_string(100 + i % 900) +
                   "\" title=\"A crate of sweets for the rope puzzles\" sale=\"" + (i % 7 == 0 ? "true" : "false") +
                   "\"/>\n";
        return xml + "</store>\n";
    }();
    return text;
}

// One object plays both roles for the signed load; the unsigned one uses it as delegate alone.
class Owner : public HashedXMLDomLoader::PasswordGenerator, public XMLDomLoaderDelegate {
public:
    ZString* generatePassword() override { return ZString::createWithUtf8(kKey); }
    void xmlLoaded(XMLNode* root, ZString*, bool) override { parsed = root != nullptr; }
    bool parsed = false;
};

// Takes over the caller's reference to the loader and releases it before returning, while the
// owner that the loader points to is still alive in the caller.
void run(benchmark::State& state, NX2::Bms::XmlLoader* loader, Owner& owner, const std::string& file)
{
    ZData* bytes = ZData::createWithBytes(file.data(), static_cast<int32_t>(file.size()));
    // Held across all iterations and given up after the loop; the source name is not retained, so
    // the pool must not be drained before the loop ends.
    bytes->retain();
    ZString* source = ZString::createWithUtf8("store.xml");
    for (auto _ : state) {
        loader->dataLoaded(bytes, source, true);
        // Relies on xmlLoaded having run by the time dataLoaded returns.
        if (!owner.parsed) {
            state.SkipWithError("the file did not parse");
            // SkipWithError does not leave the loop by itself; breaking out still reaches the
            // releases below.
            break;
        }
    }
    bytes->release();
    loader->release();
    ZAutoreleasePool::drain(ZAutoreleasePool::shared());
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations()) * static_cast<int64_t>(file.size()));
}

void BM_SignedLoad(benchmark::State& state)
{
    Owner owner;
    auto* loader = (new HashedXMLDomLoader())->initWithPasswordGenerator(&owner);
    loader->xmlDelegate = &owner;
    // Signing happens while the argument is built, before the timed loop, and uses the key that
    // generatePassword returns.
    run(state, loader, owner, signedFile(kKey, payload()));
}
BENCHMARK(BM_SignedLoad)->Unit(benchmark::kMillisecond)->UseRealTime();

void BM_UnsignedParse(benchmark::State& state)
{
    Owner owner;
    auto* loader = new NX2::Bms::XmlLoader();
    loader->init();
    loader->xmlDelegate = &owner;
    run(state, loader, owner, payload());
}
BENCHMARK(BM_UnsignedParse)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    // Initialize has removed the flags it knows, so whatever remains is a mistyped option.
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The division drops the overshoot, so the label reads 1024 KiB.
    printGoal(std::to_string(payload().size() / 1024) + " KiB signed load",
              timeRatio(reporter, "BM_SignedLoad", "BM_UnsignedParse"), "the unsigned parse", 1.5);
    return 0;
}
