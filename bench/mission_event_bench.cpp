// One swimming frame's game event (code 8, a float amount) handed to 30 active swim
// missions, each saving its state text to the preferences, against the 16.7 ms frame
// budget: the character posts it every frame while in water, so the goal is at most 5% of it.
#include "game/progression/missions/MissionClock.h"
#include "game/progression/missions/MissionConfig.h"
#include "game/progression/missions/MissionManager.h"
#include "nxkit/core/Preferences.h"
#include "nxkit/core/PropertyStore.h"
#include "nxkit/core/XMLDocument.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZData.h"

#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <unistd.h>

namespace {

constexpr int kMissions = 30;

/// 30 swim missions spread over the three queues' first windows: a test configuration
/// where each is active (each queue's first mission runs; the rest are made to start now).
MissionManager* activeSwimMissions()
{
    std::string missions;
    for (int i = 1; i <= kMissions; ++i)
        missions += "<m id=\"" + std::to_string(i) + "\" queue=\"" + std::to_string(i % 3 + 1) +
                    "\" type=\"gubbo_swim\" count=\"1000000\" unique=\"false\"/>";
    const std::string text = "<c><missions>" + missions + "</missions></c>";
    auto* document = new XMLDocument();
    document->init();
    document->parseData(ZData::createWithBytes(text.data(), static_cast<int32_t>(text.size())));
    MissionConfig::instance().parseSection(document->root);
    document->release();
    auto* manager = new MissionManager();
    for (const auto& mission : manager->getMissions())
        mission->setStart(Missions::now());
    return manager;
}

void BM_SwimEventOverThirtyMissions(benchmark::State& state)
{
    MissionManager* manager = activeSwimMissions();
    int active = 0;
    for (const auto& mission : manager->getMissions())
        active += mission->isActive() ? 1 : 0;
    if (active != kMissions)
        state.SkipWithError("not every mission is active");
    const Missions::EventArgFloat frame(0, 1.0f / 60.0f);
    for (auto _ : state) {
        manager->onGameEvent(8, frame);
        ZAutoreleasePool::drain();
    }
    delete manager;
}
BENCHMARK(BM_SwimEventOverThirtyMissions)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    const std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("nxkit-mission-event-bench-" + std::to_string(getpid()));
    setenv("NXKIT_HOME", home.c_str(), 1);
    std::filesystem::create_directories(home);
    NX3::PropertyStore::setStandard(std::make_shared<NX3::PropertyStore>((home / "prefs.nxps").string()));
    Preferences* preferences = (new Preferences())->init();
    Missions::setClock([] { return int64_t(1728036000); });
    RatioReporter reporter;
    if (!runBenchmarks(argc, argv, reporter))
        return 1;
    printFrameGoal(reporter, "BM_SwimEventOverThirtyMissions",
                   "one swim frame's event over " + std::to_string(kMissions) + " active missions, each saving its text",
                   0.05);
    preferences->release();
    NX3::PropertyStore::setStandard(nullptr);
    std::filesystem::remove_all(home);
    return 0;
}
