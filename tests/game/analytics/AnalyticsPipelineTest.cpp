/*
 * Runs the analytics of whole launches on a manual clock, from the session helper and the
 * supervisor through the delayed manager to the log of the main Amplitude instance or a test
 * server. `start` builds the parts, `runFrames` moves clock, timers and bus together and notes
 * when log lines appear, and `reports` reads the log back. `stop` takes the parts down so that
 * queued reports are flushed, and `relaunch` does both in turn over the same folder and clock. New
 * settings and saved counters therefore show after the next `start`.
 */
#include "game/analytics/AnalyticsRegistration.h"
#include "game/analytics/AnalyticsSupervisor.h"
#include "game/analytics/DelayedAnalyticsManager.h"
#include "game/analytics/ProjectDelayedAnalyticsDelegate.h"
#include "game/shell/BuildSettings.h"
#include "game/shell/GameProgress.h"
#include "nxkit/app/SessionHelper.h"
#include "nxkit/core/ApplicationDataFolder.h"
#include "nxkit/core/EventBus.h"
#include "nxkit/core/Events.h"
#include "nxkit/core/IosPreferences.h"
#include "nxkit/core/Services.h"
#include "nxkit/core/Timer.h"
#include "nxkit/platform/host/AnalyticsEventLog.h"
#include "nxkit/platform/host/AtomicFileWrite.h"
#include "nxkit/platform/host/EventAnalyticsClient.h"
#include "nxkit/platform/host/TrustedAuthorities.h"
#include "tests/core/ManualClock.h"
#include "tests/core/RecordingLogObserver.h"
#include "tests/game/shell/ShellTestSupport.h"
#include "tests/platform/ios/ScopedTestHome.h"
#include "tests/support/TestHttpServer.h"

#include <gtest/gtest.h>

#include <cmath>
#include <filesystem>
#include <map>
#include <memory>
#include <string>
#include <vector>

namespace {

/// A report as it reached the main instance's local log, with the frame time it arrived at.
struct Arrival {
    std::string name;
    Json::Value parameters;
    Json::Value userProperties;
    // Seconds of frames run since the test began, counting on across a relaunch; -1 when no frame
    // has run since the line was written.
    double at = 0;
};

/// The analytics of a launch as the start-up path builds them (the real
/// registration, the product's delegate, the supervisor, the session helper)
/// on a manual clock whose frames tick the timer list; `quit` drops them as
/// the application does.
class AnalyticsPipelineTest : public ShellPreferencesTest {
protected:
    void SetUp() override
    {
        // the test's home is the same folder each time it runs: its logs start empty and numbered from 1
        NX3::Host::closeAnalyticsEventLogs();
        std::filesystem::remove_all(folder());
        ShellPreferencesTest::SetUp();
        start();
    }
    void TearDown() override
    {
        // The parts stop while the settings they were started with still hold; clearing the
        // settings and the authority file afterwards keeps them out of the next test.
        stop();
        applyBuildSettings({});
        NX3::Host::setTrustedAuthorityFile("");
        ShellPreferencesTest::TearDown();
    }

    void start()
    {
        // Bus and storage are registered before the analytics parts that are built on `services`,
        // and the launch event is posted last, when the supervisor and the session helper are
        // there to hear it.
        services = NX3::Services::instance();
        NX3::registerEventBus(services);
        storage = std::make_shared<NX3::IosPreferences>();
        services->set<NX3::IKeyValueStorage>(storage);
        registerAnalyticsServices(services);
        services->set<mok::delayedanalytics::Manager>(std::make_shared<mok::delayedanalytics::Manager>(
            std::make_unique<mok2::analytics::ProjectDelayedAnalyticsDelegate>(services, clock.steady()), timers,
            clock.steady()));
        supervisor = std::make_unique<AnalyticsSupervisor>(services);
        supervisor->init();
        supervisor->clock = clock.system();
        supervisor->setup();
        sessions = std::make_unique<NX::iOSSessionHelper>(clock.system());
        post(NX3::Events::ApplicationDidFinishLaunching{});
    }

    void stop()
    {
        sessions.reset();
        // Saved before the services go, since the next `start` reads the counters through a new
        // storage object. The supervisor is dropped after the services and is therefore still
        // alive while the delayed manager flushes.
        storage->save();
        // the delayed manager goes first and flushes into the analytics manager
        services->releaseAll();
        supervisor.reset();
    }

    /// Upload settings as a build would give them, taking effect at the next launch.
    void configureUpload(const std::string& analyticsHost, const std::string& key)
    {
        BuildSettings settings;
        settings.analyticsHost = analyticsHost;
        settings.analyticsKey = key;
        applyBuildSettings(settings);
        // The test server uses a certificate of its own authority, which the client has to accept
        // for an upload to work.
        NX3::Host::setTrustedAuthorityFile(TestHttpServer::certificateAuthorityFile());
    }

    void relaunch()
    {
        // `clock`, `timers`, `elapsed`, `seen` and `arrivalTimes` are not reset, so log numbers
        // and arrival times carry on from the launch before.
        stop();
        quit();
        launch();
        start();
    }

    template <typename E>
    void post(const E& event)
    {
        NX3::getEventBus(services)->post(event);
    }

    /// Frames of 1/60 s; notes the time each new report reaches the log.
    void runFrames(double seconds)
    {
        // Rounded, because a product just under a whole number would lose a frame if it were cut
        // off; 11.0 s gives 660 frames.
        const int frames = static_cast<int>(std::lround(seconds * 60));
        for (int frame = 0; frame < frames; ++frame) {
            // The clock moves first, then the timers, then the frame event, so a report that falls
            // due in this frame is written before the log is looked at below.
            clock.advance(1.0 / 60);
            timers.update();
            post(NX3::Events::ApplicationDidRunFrame{});
            elapsed += 1.0 / 60;
            const int64_t written = NX3::Host::analyticsEventLog("events").lastSequence();
            // Log lines of all kinds are counted, property lines too, so entry i belongs to
            // sequence number i + 1. Lines written between two runs get the time of the next
            // frame.
            for (; seen < written; ++seen)
                arrivalTimes.push_back(elapsed);
        }
    }

    /// The reports of the main instance's log in order; `at` is known for those
    /// that arrived during `runFrames`.
    std::vector<Arrival> reports()
    {
        std::vector<Arrival> result;
        Json::Value properties;
        for (const Json::Value& record : NX3::Host::AnalyticsEventLog::readAll(folder(), "events")) {
            const std::string call = record["call"].asString();
            // Kept until the next such line, because a logEvent line does not carry the properties
            // that were set for it.
            if (call == "setUserProperties")
                properties = record["userProperties"];
            if (call != "logEvent")
                continue;
            // Sequence numbers start at 1: number 5 is found at `arrivalTimes[4]`.
            const size_t index = static_cast<size_t>(record["seq"].asInt64() - 1);
            result.push_back({record["name"].asString(), record["parameters"], properties,
                index < arrivalTimes.size() ? arrivalTimes[index] : -1});
        }
        return result;
    }

    static std::string folder() { return NX3::applicationDataFolder() + "/analytics"; }

    ScopedTestHome home;
    ManualClock clock;
    // Built from `clock`, so it has to be declared after it.
    NX::Timer timers{clock.system()};
    double elapsed = 0;
    int64_t seen = 0;
    std::vector<double> arrivalTimes;
    std::shared_ptr<NX3::Services> services;
    std::shared_ptr<NX3::IosPreferences> storage;
    std::unique_ptr<AnalyticsSupervisor> supervisor;
    std::unique_ptr<NX::iOSSessionHelper> sessions;
};

TEST_F(AnalyticsPipelineTest, TheAnalyticsHostSettingUploadsTheMainLogEveryFrameWithTheKeyInTheHeaderOnly)
{
    const char* const key = "feedfacefeedfacefeedfacefeedface";
    TestHttpServer server{true};
    server.route("/analytics/events", {TestHttpServer::response(200, "")});
    RecordingLogObserver log;
    // `SetUp` has already started the parts without these settings, hence the relaunch.
    configureUpload("127.0.0.1:" + std::to_string(server.port()), key);
    relaunch();
    runFrames(14.0);
    post(NX3::Events::ApplicationDidRunFrame{});
    NX3::Host::EventAnalyticsClient& client = NX3::Host::EventAnalyticsClient::instance("");
    ASSERT_NE(client.uploader(), nullptr);
    client.uploader()->waitForReply();
    ASSERT_FALSE(server.requests().empty());
    std::string uploaded;
    // The key has to be in each request, while the event may be in any of them, so the texts are
    // joined before the search.
    for (const std::string& request : server.requests()) {
        EXPECT_NE(request.find(std::string("X-Api-Key: ") + key), std::string::npos);
        uploaded += request;
    }
    EXPECT_NE(uploaded.find(R"("name":"LAUNCH_FIRST_TIME")"), std::string::npos);
    EXPECT_FALSE(log.contains(key));
    // the upload ends here, as at a quit: a transfer still open when the process
    // exits leaves OpenSSL's per-thread state to the leak checker
    client.initialize("");
    for (const auto& entry : std::filesystem::recursive_directory_iterator(NX3::applicationDataFolder())) {
        std::string text;
        if (entry.is_regular_file() && NX3::Host::readWholeFile(entry.path().string(), text)) {
            EXPECT_EQ(text.find(key), std::string::npos) << entry.path();
        }
    }
}

TEST_F(AnalyticsPipelineTest, WithoutAnalyticsHostNothingIsPosted)
{
    TestHttpServer server{true};
    server.route("/analytics/events", {TestHttpServer::response(200, "")});
    configureUpload("", "feedfacefeedfacefeedfacefeedface");
    relaunch();
    runFrames(14.0);
    // A key without a host makes no uploader. The server runs all the same, so that a stray post
    // would be seen.
    EXPECT_EQ(NX3::Host::EventAnalyticsClient::instance("").uploader(), nullptr);
    EXPECT_TRUE(server.requests().empty());
}

TEST_F(AnalyticsPipelineTest, FirstLaunchReportsWaitElevenSecondsThenLeaveApart)
{
    runFrames(11.0);
    EXPECT_TRUE(reports().empty());
    // Nothing has left by frame 660; the 4 s more are enough for both reports, which the checks
    // below want more than 1.1 s apart.
    runFrames(4.0);
    const std::vector<Arrival> sent = reports();
    ASSERT_EQ(sent.size(), 2u);
    EXPECT_EQ(sent[0].name, "LAUNCH_FIRST_TIME");
    EXPECT_EQ(sent[1].name, "LAUNCH_SESSION_STARTED");
    EXPECT_GT(sent[0].at, 11.0);
    EXPECT_GT(sent[1].at - sent[0].at, 1.1);
    EXPECT_EQ(sent[1].parameters["from_featured_iap"], "false");
    for (const Arrival& report : sent) {
        EXPECT_EQ(report.userProperties.size(), 41u) << report.name;
        EXPECT_EQ(report.userProperties["session"], 1) << report.name;
    }
}

TEST_F(AnalyticsPipelineTest, LongSuspendEndsTheSessionBeforeTheNextStarts)
{
    runFrames(15.0);
    supervisor->onLevelStarted();
    post(NX3::Events::ApplicationWillSuspend{});
    // Time passes without frames, as in a suspended application: no timer runs, and the resume
    // finds a gap of 300 s, long enough for a new session.
    clock.advance(300);
    post(NX3::Events::ApplicationDidResume{});
    runFrames(5.0);
    std::vector<std::string> names;
    for (const Arrival& report : reports())
        names.push_back(report.name);
    EXPECT_EQ(names, (std::vector<std::string>{"LAUNCH_FIRST_TIME", "LAUNCH_SESSION_STARTED",
                         "LAUNCH_SESSION_COMPLETED", "LAUNCH_SESSION_STARTED"}));
    const std::vector<Arrival> sent = reports();
    EXPECT_EQ(sent[2].parameters["games_played"], "1");
    EXPECT_EQ(sent[3].userProperties["session"], 2);
}

TEST_F(AnalyticsPipelineTest, ReportsQueuedAtQuitReachTheLogOnceAcrossARestart)
{
    // Two seconds are well inside the eleven that a first launch waits, so the launch reports and
    // the two added below are still queued when the relaunch stops the parts.
    runFrames(2.0);
    supervisor->onProgressRestored();
    supervisor->onFacebookConnected("mmenu");
    EXPECT_TRUE(reports().empty());
    relaunch();
    std::map<std::string, int> counts;
    for (const Arrival& report : reports())
        ++counts[report.name];
    // No frame has run since the relaunch, so these four come from the flush; the reports of the
    // new launch still wait.
    EXPECT_EQ(counts, (std::map<std::string, int>{{"LAUNCH_FIRST_TIME", 1}, {"LAUNCH_SESSION_STARTED", 1},
                          {"LAUNCH_PROGRESS_RESTORED", 1}, {"SOCIAL_FACEBOOK_CONNECTED", 1}}));
    runFrames(20.0);
    counts.clear();
    for (const Arrival& report : reports())
        ++counts[report.name];
    // the relaunch ends the first session and starts the second
    EXPECT_EQ(counts, (std::map<std::string, int>{{"LAUNCH_FIRST_TIME", 1}, {"LAUNCH_SESSION_STARTED", 2},
                          {"LAUNCH_SESSION_COMPLETED", 1}, {"LAUNCH_PROGRESS_RESTORED", 1},
                          {"SOCIAL_FACEBOOK_CONNECTED", 1}}));
}

} // namespace

TEST_F(AnalyticsPipelineTest, LevelCountersSurviveARestart)
{
    // Levels are stored from 0 and reported from 1: level 3 becomes the text 4 below.
    setLastPlayedPackAndLevel({0, 3});
    supervisor->onLevelStarted();
    supervisor->onLevelStarted();
    relaunch();
    EXPECT_EQ(supervisor->levelsStartedTotal.get(), 2);
    runFrames(15.0);
    std::vector<Arrival> sent = reports();
    // Two reports were flushed by the relaunch, two belong to the new launch. The completed
    // session is reported after the restart, so its 2 shows that the session's counter was stored
    // as well as the total.
    ASSERT_EQ(sent.size(), 4u);
    EXPECT_EQ(sent[2].name, "LAUNCH_SESSION_COMPLETED");
    EXPECT_EQ(sent[2].parameters["games_played"], "2");
    EXPECT_EQ(sent[3].name, "LAUNCH_SESSION_STARTED");
    EXPECT_EQ(sent[3].parameters["last_played_level"], "4");
    EXPECT_EQ(sent[3].userProperties["games_started"], 2);
}
