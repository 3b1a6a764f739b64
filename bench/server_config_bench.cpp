// A configuration reply of about 200 KB (every section of this subsystem, with
// long chest, daily-gift, gate, badge and hard-level lists), and one sixteen
// times as large (grown by its gate list), applied to every registered section,
// the missions', achievements' and feature modules' too. A reply from the server
// is parsed on a worker and handed to the sections over several frames, a long
// list a slice a frame: the goal is that the worst frame's main-thread share of
// that work is at most a quarter of the 16.7 ms budget at either size. The whole
// apply at once is printed beside it, against its DOM parse, and its cost per
// byte at the large size against the small one (linear: at most 1.5x).
#include "game/features/coinfruits/Configuration.h"
#include "game/online/Config.h"
#include "game/features/rateme/Config.h"
#include "game/online/OnlineStartup.h"
#include "game/online/ServerConfigManager.h"
#include "game/progression/achievements/Mok2AchievementsConfig.h"
#include "game/progression/missions/MissionConfig.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Events.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/ThreadManager.h"
#include "nxkit/core/XMLDocument.h"
#include "nxkit/core/ZAutoreleasePool.h"
#include "nxkit/core/ZData.h"

#include "bench/RatioReporter.h"

#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <memory>
#include <string>
#include <thread>
#include <unistd.h>

namespace {

constexpr size_t kReplyBytes = 200 * 1024;
constexpr int64_t kLargeReplyTimes = 16;

std::string chestTable(const char* name, int rows)
{
    std::string table = std::string("<") + name + ">";
    for (int i = 0; i < rows; ++i)
        table += "<gold min=\"" + std::to_string(i) + "\" max=\"" + std::to_string(i + 20) +
                 "\" probab=\"" + std::to_string(i % 7 + 1) + "\" multiplicity=\"5\"/><inapp name=\"hat" +
                 std::to_string(i % 5 + 1) + "\" probab=\"1\"/>";
    return table + "</" + name + ">";
}

/// A reply of the server's form grown with gates until it reaches the size.
std::string largeReply(size_t size = kReplyBytes)
{
    std::string parameters = "<ad_config><recovery><video_ad energy=\"5\"/><cartoon_from_map money=\"40\"/></recovery>"
                             "<briefing_frequency count=\"2\" time_min=\"5\"/></ad_config>";
    parameters += "<chest_config>" + chestTable("small", 200) + chestTable("medium", 200) + chestTable("large", 200) + "</chest_config>";
    parameters += "<daily_spin_ftp>";
    for (int day = 0; day < 5; ++day)
        parameters += "<day num=\"" + std::to_string(day) + "\"><bomb min=\"1\" max=\"3\" probab=\"5\"/><hint min=\"1\" max=\"2\" probab=\"5\"/></day>";
    parameters += "</daily_spin_ftp><extra_hint><type val=\"2\"/></extra_hint><hard_levels>";
    for (int level = 1; level < 2000; level += 3)
        parameters += std::to_string(level) + ",";
    parameters += "</hard_levels><store_config><blue><hint>";
    for (int i = 0; i < 300; ++i)
        parameters += "<item num=\"" + std::to_string(i % 4) + "\" style=\"1\" text=\"Best value " + std::to_string(i) + "\"/>";
    parameters += "</hint></blue></store_config><gates_config><gates>";
    std::string reply = "<response><config_id>bench</config_id><parameters>" + parameters;
    for (int gate = 0; reply.size() < size - 200; ++gate)
        reply += "<gate id=\"gate_" + std::to_string(gate) + "\" medals=\"" + std::to_string(gate % 90) + "\"/>";
    return reply + "</gates></gates_config></parameters></response>";
}

/// A manager with every section the root and the feature modules register.
class EverySection {
public:
    EverySection()
    {
        OnlineStartup::registerSections(manager);
        manager->addDelegate(&MissionConfig::instance());
        manager->addDelegate(&Mok2AchievementsConfig::instance());
        manager->addDelegate(&rateMe);
        manager->addDelegate(&coinFruits);
        manager->addDelegate(&offers);
    }
    ~EverySection() { manager->release(); }
    EverySection(const EverySection&) = delete;
    EverySection& operator=(const EverySection&) = delete;

    ServerConfigManager* manager = (new ServerConfigManager())->init();
    mok2::rateme::Config rateMe;
    mok2::coinfruits::Configuration coinFruits;
    mok2::personaloffer::Config offers;
};

ZData* replyBytes(const std::string& reply)
{
    return ZData::createWithBytes(reply.data(), static_cast<int32_t>(reply.size()));
}

/// The reply of the benchmark's argument: that many times the sample size.
const std::string& replyTimes(int64_t times)
{
    static const std::string small = largeReply();
    static const std::string large = largeReply(kReplyBytes * kLargeReplyTimes);
    return times == kLargeReplyTimes ? large : small;
}

void BM_ApplyLargeConfiguration(benchmark::State& state, int64_t times)
{
    EverySection sections;
    const std::string& reply = replyTimes(times);
    for (auto _ : state) {
        benchmark::DoNotOptimize(sections.manager->applyConfig(replyBytes(reply), true));
        ZAutoreleasePool::drain();
    }
    state.SetBytesProcessed(static_cast<int64_t>(state.iterations() * reply.size()));
}
BENCHMARK_CAPTURE(BM_ApplyLargeConfiguration, 1, 1)->Unit(benchmark::kMillisecond)->UseRealTime();
BENCHMARK_CAPTURE(BM_ApplyLargeConfiguration, 16, kLargeReplyTimes)->Unit(benchmark::kMillisecond)->UseRealTime();

/// Times the main thread's frame ends, each running its tasks within the framework's per-frame
/// budget, telling the end of the frame and draining its pool, while a reply is applied in
/// steps; reports the worst frame.
void BM_SteppedApplyWorstFrame(benchmark::State& state, int64_t times)
{
    const auto threads = std::make_shared<NX3::ThreadManager>(1);
    NX3::Services::instance()->set<NX3::IThreadManager>(threads);
    const std::shared_ptr<NX3::EventBus> bus = NX3::getEventBus();
    EverySection sections;
    const std::string& reply = replyTimes(times);
    for (auto _ : state) {
        sections.manager->applyConfigInSteps(replyBytes(reply), true);
        ZAutoreleasePool::drain();
        double worst = 0.0;
        while (sections.manager->isApplying()) {
            const auto start = std::chrono::steady_clock::now();
            threads->runTasksForFrame();
            bus->post(NX3::Events::ApplicationDidRunFrame{});
            ZAutoreleasePool::drain();
            worst = std::max(worst, std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count());
            // the rest of the frame, in which the worker parses
            std::this_thread::yield();
        }
        state.SetIterationTime(worst);
    }
    NX3::Services::instance()->set<NX3::IThreadManager>(nullptr);
}
BENCHMARK_CAPTURE(BM_SteppedApplyWorstFrame, 1, 1)->Unit(benchmark::kMillisecond)->UseManualTime();
BENCHMARK_CAPTURE(BM_SteppedApplyWorstFrame, 16, kLargeReplyTimes)->Unit(benchmark::kMillisecond)->UseManualTime();

/// The peer: the framework's DOM parse of the same bytes, which every apply starts with.
void BM_ParseOnly(benchmark::State& state)
{
    const std::string& reply = replyTimes(1);
    for (auto _ : state) {
        auto* document = new XMLDocument();
        document->init();
        benchmark::DoNotOptimize(document->parseData(replyBytes(reply)));
        document->release();
        ZAutoreleasePool::drain();
    }
}
BENCHMARK(BM_ParseOnly)->Unit(benchmark::kMillisecond)->UseRealTime();

} // namespace

int main(int argc, char** argv)
{
    const std::filesystem::path home =
        std::filesystem::temp_directory_path() / ("nxkit-server-config-bench-" + std::to_string(getpid()));
    setenv("NXKIT_HOME", home.c_str(), 1);
    RatioReporter reporter;
    if (!runBenchmarks(argc, argv, reporter))
        return 1;
    const std::string large = "/" + std::to_string(kLargeReplyTimes);
    const double seconds = secondsPerRun(reporter, "BM_ApplyLargeConfiguration/1");
    const double largeSeconds = secondsPerRun(reporter, "BM_ApplyLargeConfiguration" + large);
    const double parse = secondsPerRun(reporter, "BM_ParseOnly");
    for (const int64_t times : {int64_t{1}, int64_t{kLargeReplyTimes}}) {
        printFrameGoal(reporter, "BM_SteppedApplyWorstFrame/" + std::to_string(times),
                       "the worst frame of a " + std::to_string(replyTimes(times).size() / 1024) +
                           " KB configuration applied in steps (cache write included)",
                       0.25);
    }
    if (seconds > 0 && parse > 0)
        std::printf("applied at once: %.3f ms, the DOM parse alone: %.3f ms; applying costs %.2fx the parse\n",
                    seconds * 1000.0, parse * 1000.0, seconds / parse);
    const double perByte = seconds / static_cast<double>(replyTimes(1).size());
    const double largePerByte = largeSeconds / static_cast<double>(replyTimes(kLargeReplyTimes).size());
    printGoal("applying a configuration at once, per byte, " + std::to_string(kLargeReplyTimes) + " times as large",
              perByte > 0 ? largePerByte / perByte : 0.0, "the sample size", 1.5);
    std::filesystem::remove_all(home);
    return 0;
}
