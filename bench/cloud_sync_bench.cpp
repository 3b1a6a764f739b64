// A full synchronisation with apply, as the cloud screen runs it: every level of
// the seven packs played, thirty achievements, every gate and chest of a map of
// forty nodes and the customization lists, merged with a cloud copy from another
// device that is one star ahead everywhere, written back and applied. Against the
// 16.7 ms frame budget: it runs on the main thread between two frames, so the goal is at
// most one budget, for that frame to take no more than two.
#include "game/map/MapStructure.h"
#include "game/online/Mok2CloudAccessor.h"
#include "game/online/Mok2ProgressCloudData.h"
#include "game/shell/GameProgress.h"
#include "game/shell/Mok2Preferences.h"
#include "nxkit/core/PropertyStore.h"
#include "nxkit/core/XMLDocument.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZData.h"
#include "nxkit/core/ZDictionary.h"
#include "nxkit/core/ZNumber.h"
#include "nxkit/core/ZString.h"
#include "nxkit/platform/host/CloudKeyValueStore.h"
#include "nxkit/platform/ios/Achievement.h"
#include "nxkit/platform/ios/CloudStorage.h"

#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <unistd.h>

namespace {

std::filesystem::path g_home;

void loadMap()
{
    std::string nodes;
    for (int i = 1; i <= 10; ++i) {
        const std::string next = std::to_string(i + 1);
        nodes += "<level id=\"1-" + std::to_string(i) + "\" children=\"gates_" + std::to_string(i) + "\"/>";
        nodes += "<gates id=\"gates_" + std::to_string(i) + "\" medals=\"1\" children=\"chest_" + std::to_string(i) + "\"/>";
        nodes += "<chest id=\"chest_" + std::to_string(i) + "\" children=\"cartoon_" + std::to_string(i) + "\"/>";
        nodes += "<cartoon id=\"cartoon_" + std::to_string(i) + "\"" + (i < 10 ? " children=\"1-" + next + "\"" : "") + "/>";
    }
    const std::string text = "<mapSelect><nodes>" + nodes + "</nodes></mapSelect>";
    auto* document = new XMLDocument();
    document->init();
    document->parseData(ZData::createWithBytes(text.data(), static_cast<int32_t>(text.size())));
    MapStructure::instance()->xmlLoaded(document->root, ZString::createWithUtf8("bench map"), true);
    document->release();
}

// this device: every level won with one star; the other device: two stars everywhere
ZDictionary* otherDevice()
{
    ZDictionary* cloud = ZDictionary::create();
    for (int32_t pack = 0; pack < kPackCount; ++pack) {
        for (int32_t level = 0; level < kLevelsPerPack; ++level) {
            cloud->setObjectForKey(ZNumber::numberWithInt(0x43 | (level << 7)),
                ZString::createWithStdString(Mok2ProgressCloudData::statusKey(pack, level)));
        }
    }
    for (int i = 0; i < 30; ++i)
        cloud->setObjectForKey(ZNumber::numberWithDouble(100.0), ZString::createWithStdString("PREFS_ACHIEVEMENT__a" + std::to_string(i)));
    return cloud;
}

void BM_SynchronizeWithApply(benchmark::State& state)
{
    Mok2CloudAccessor* accessor = new Mok2CloudAccessor();
    accessor->init();
    for (auto _ : state) {
        state.PauseTiming();
        for (int32_t pack = 0; pack < kPackCount; ++pack) {
            for (int32_t level = 0; level < kLevelsPerPack; ++level)
                setLevelStatus(pack, level, 0x23, false);
        }
        CloudStorage::writeProgress(otherDevice());
        ZAutoreleasePool::drain();
        state.ResumeTiming();
        CloudAccessor::synchronize(accessor, true);
        ZAutoreleasePool::drain();
    }
    accessor->release();
}
BENCHMARK(BM_SynchronizeWithApply)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    g_home = std::filesystem::temp_directory_path() / ("nxkit-cloud-sync-bench-" + std::to_string(getpid()));
    setenv("NXKIT_HOME", g_home.c_str(), 1);
    std::filesystem::create_directories(g_home);
    NX3::PropertyStore::setStandard(std::make_shared<NX3::PropertyStore>((g_home / "userdefaults.nxps").string()));
    Mok2Preferences* prefs = (new Mok2Preferences())->init();
    prefs->setBooleanForKey(true, ZString::createWithUtf8("PREFS_CLOUD_STORAGE_ON"), false);
    CloudStorage::setStore(std::make_shared<NX3::Host::CloudKeyValueStore>((g_home / "cloud.nxps").string(), "bench-device"));
    for (int i = 0; i < 30; ++i)
        (new Achievement())->initWithId(ZString::createWithStdString("a" + std::to_string(i)), -1, Achievement::ReachedOnce, 1, ResourceId());
    loadMap();
    RatioReporter reporter;
    if (!runBenchmarks(argc, argv, reporter))
        return 1;
    printFrameGoal(reporter, "BM_SynchronizeWithApply",
                   "a full progress synchronisation with apply (cloud file write included)", 1.0);
    CloudStorage::setStore(nullptr);
    std::filesystem::remove_all(g_home);
    return 0;
}
