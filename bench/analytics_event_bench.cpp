// One analytics event through the manager to the two consumers that receive
// the game's reports (each asking the user-properties provider and appending a
// line to its local log), against the 16.7 ms frame budget: once with a fixed
// set of forty properties, once with the game's own provider, which reads the
// preferences and formats the cohort dates for every consumer. The goal for each is at most
// 5% of a frame: a frame may post several events besides its own work.
#include "game/analytics/AmplitudeAnalyticsConsumer.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/analytics/AnalyticsSupervisor.h"
#include "game/shell/Mok2Preferences.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/IosPreferences.h"
#include "nxkit/core/PropertyStore.h"
#include "nxkit/core/Services.h"

#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <utility>
#include <unistd.h>

namespace {

/// About the size of the game's user properties: forty entries of the four types.
NX3::CategorizedParameters userProperties()
{
    NX3::CategorizedParameters properties;
    for (int i = 0; i < 40; ++i) {
        const std::string name = "property_" + std::to_string(i);
        NX3::Any value;
        switch (i % 4) {
        case 0: value = NX3::Any(static_cast<long long>(i)); break;
        case 1: value = NX3::Any(i % 3 == 0); break;
        case 2: value = NX3::Any(i * 0.5); break;
        default: value = NX3::Any("value " + std::to_string(i)); break;
        }
        properties[name] = {NX3::allAnalyticsCategories, value};
    }
    return properties;
}

std::shared_ptr<NX3::AnalyticsManager> twoConsumerManager()
{
    auto manager = std::make_shared<NX3::AnalyticsManager>();
    manager->addConsumer(std::make_shared<NX3::AmplitudeAnalyticsConsumer>("", ""), NX3::defaultAnalyticsCategory);
    manager->addConsumer(std::make_shared<NX3::AmplitudeAnalyticsConsumer>("", "bench-second"), NX3::defaultAnalyticsCategory);
    return manager;
}

/// A level report of fifteen parameters.
NX3::AnalyticsEvent levelReport()
{
    NX3::AnalyticsEvent event;
    event.name = "GAME_LEVEL_COMPLETED";
    for (int i = 0; i < 15; ++i)
        event.setParameter("parameter_" + std::to_string(i), NX3::Any(static_cast<long long>(i)), NX3::defaultAnalyticsCategory);
    return event;
}

void BM_EventToTwoConsumers(benchmark::State& state)
{
    const std::shared_ptr<NX3::AnalyticsManager> manager = twoConsumerManager();
    const NX3::CategorizedParameters properties = userProperties();
    manager->setUserPropertiesProvider([&properties] { return properties; });
    const NX3::AnalyticsEvent event = levelReport();
    for (auto _ : state)
        manager->logEvent(event, NX3::defaultAnalyticsCategory);
}
BENCHMARK(BM_EventToTwoConsumers)->Unit(benchmark::kMicrosecond)->UseRealTime();

void BM_EventWithTheGameUserProperties(benchmark::State& state)
{
    NX3::PropertyStore::setStandard(std::make_shared<NX3::PropertyStore>(NX3::PropertyStore::defaultPath()));
    Mok2Preferences* preferences = (new Mok2Preferences())->init();
    const std::shared_ptr<NX3::Services> services = NX3::Services::instance();
    NX3::registerEventBus(services);
    services->set<NX3::IKeyValueStorage>(std::make_shared<NX3::IosPreferences>());
    const std::shared_ptr<NX3::AnalyticsManager> manager = twoConsumerManager();
    services->set<NX3::IAnalyticsManager>(manager);
    {
        AnalyticsSupervisor supervisor(services);
        supervisor.setup();
        const NX3::AnalyticsEvent event = levelReport();
        for (auto _ : state)
            manager->logEvent(event, NX3::defaultAnalyticsCategory);
    }
    services->releaseAll();
    preferences->release();
    NX3::PropertyStore::setStandard(nullptr);
}
BENCHMARK(BM_EventWithTheGameUserProperties)->Unit(benchmark::kMicrosecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    const std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("nxkit-analytics-bench-" + std::to_string(getpid()));
    setenv("NXKIT_HOME", home.c_str(), 1);

    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    const std::pair<const char*, const char*> cases[] = {
        {"BM_EventToTwoConsumers", "one event to two consumers"},
        {"BM_EventWithTheGameUserProperties", "the same with the game's own user properties"},
    };
    for (const auto& [name, text] : cases)
        printFrameGoal(reporter, name, text, 0.05);
    std::filesystem::remove_all(home);
    return 0;
}
