/*
 * Launches the shell app inside the test and checks what its analytics leave behind: the
 * registration order, the log files under the data folder's "analytics" directory, and the JSON
 * records in them. Most checks read those files back after the launch, so whatever should
 * influence startup has to be in place before launch(). The build table and the service registry
 * are shared with the app and outlive a test body, so a test that changes them has to put them
 * back. The timing test swaps in its own delayed manager with a hand-driven clock.
 */
#include "tests/game/app/ShellApp.h"

#include "game/analytics/AnalyticsEventNames.h"
#include "game/analytics/AnalyticsSupervisor.h"
#include "game/analytics/DelayedAnalyticsManager.h"
#include "game/analytics/IAnalyticsManager.h"
#include "game/level/GameController.h"
#include "game/shell/PlayerSettings.h"
#include "game/shell/BuildTable.h"
#include "game/app/ProductServices.h"
#include "game/shell/ScreenIndex.h"
#include "nxkit/core/ApplicationDataFolder.h"
#include "nxkit/core/Timer.h"
#include "nxkit/platform/host/AnalyticsEventLog.h"
#include "nxkit/platform/host/AtomicFileWrite.h"
#include "tests/core/ManualClock.h"
#include "tests/core/RecordingLogObserver.h"

#include <algorithm>
#include <filesystem>
#include <vector>

namespace {

// A distinctive value to search for: a hit in a log line or a stored file means the key was
// written out.
const char* const kSentinelKey = "0123456789abcdef0123456789abcdef";

std::string analyticsFolder()
{
    return NX3::applicationDataFolder() + "/analytics";
}

/// Counts what leaves the delayed-analytics manager; never holds by itself.
class CountingDelegate : public mok::delayedanalytics::Delegate {
public:
    explicit CountingDelegate(int* sent) : sent(sent) { }
    void send(ZString*, ZDictionary*) override { ++*sent; }
    mok::delayedanalytics::Decision decide() override { return mok::delayedanalytics::Decision::Send; }
    bool shouldHold() override { return false; }

private:
    int* sent;
};

class AnalyticsStartupTest : public ShellAppTest {
protected:
    void TearDown() override
    {
        // The build table is global, so a key left in it would also reach the launches of later
        // tests.
        buildTable[BT_SPONSORSHIP_ANALYTICS_KEY] = "";
        ShellAppTest::TearDown();
    }

    static bool hasLog(const std::string& stem)
    {
        return std::filesystem::exists(NX3::Host::AnalyticsEventLog::filePath(analyticsFolder(), stem));
    }
};

} // namespace

TEST_F(AnalyticsStartupTest, RegistrationFollowsTheSessionWatcherWithTwoConsumersWithoutSponsorshipKey)
{
    // The observer has to exist before launch(), or the lines logged during startup would be
    // missed.
    RecordingLogObserver log;
    launch();
    const std::vector<std::string>& trail = mok2::registrationTrail();
    const auto watcher = std::find(trail.begin(), trail.end(), "NX3::initSessionWatcher");
    ASSERT_NE(watcher, trail.end());
    // Guards the dereference below when the watcher is the last entry of the trail.
    ASSERT_NE(watcher + 1, trail.end());
    EXPECT_EQ(*(watcher + 1), "NX3::initAnalyticsManager");
    EXPECT_NE(NX3::Services::instance()->get<NX3::IAnalyticsManager>(), nullptr);
    EXPECT_TRUE(hasLog("events"));
    EXPECT_TRUE(hasLog("session"));
    EXPECT_FALSE(hasLog("events-mok-sponsorship"));
    std::string version;
    for (const Json::Value& record : NX3::Host::AnalyticsEventLog::readAll(analyticsFolder(), "session")) {
        // The last matching record wins; with none, the version stays empty and the comparison
        // below fails.
        if (record["call"] == "setAppVersion")
            version = record["version"].asString();
    }
    EXPECT_EQ(version, "1.0.0");
    for (const std::string& line : log.lines())
        EXPECT_EQ(line.find("Extra Amplitude SDK instance"), std::string::npos) << line;
}

TEST_F(AnalyticsStartupTest, SponsorshipKeyAddsAThirdConsumerAndOneTraceLineButNeverTheKey)
{
    buildTable[BT_SPONSORSHIP_ANALYTICS_KEY] = kSentinelKey;
    RecordingLogObserver log;
    launch();
    EXPECT_TRUE(hasLog("events-mok-sponsorship"));
    int traced = 0;
    for (const std::string& line : log.lines()) {
        // Each line adds 0 or 1, so the total of 1 checked below means exactly one line carried
        // the message.
        traced += line.find("Extra Amplitude SDK instance initialized: 'mok-sponsorship'.") != std::string::npos;
        EXPECT_EQ(line.find(kSentinelKey), std::string::npos) << line;
    }
    EXPECT_EQ(traced, 1);
    // The search covers the whole data folder, not just the analytics logs, so a key kept in a
    // preferences file would be found too.
    for (const auto& entry : std::filesystem::recursive_directory_iterator(NX3::applicationDataFolder())) {
        if (!entry.is_regular_file())
            continue;
        std::string text;
        NX3::Host::readWholeFile(entry.path().string(), text);
        EXPECT_EQ(text.find(kSentinelKey), std::string::npos) << entry.path();
    }
}

TEST_F(AnalyticsStartupTest, TheRootInstallsTheUserPropertiesOnEveryReport)
{
    launch();
    ASSERT_TRUE(runUntilChild(ScreenIndex::AgeGate));
    NX3::AnalyticsEvent event;
    event.name = "PING";
    NX3::Services::instance()->get<NX3::IAnalyticsManager>()->logEvent(event, NX3::defaultAnalyticsCategory);
    Json::Value properties;
    for (const Json::Value& record : NX3::Host::AnalyticsEventLog::readAll(analyticsFolder(), "events")) {
        if (record["call"] == "setUserProperties")
            properties = record["userProperties"];
    }
    // The exact count catches a property added or lost anywhere in the set; the two checks after
    // it sample the values.
    EXPECT_EQ(properties.size(), 41u);
    EXPECT_EQ(properties["app"], "Mokkalin 2");
    EXPECT_EQ(properties["app_version"], "1.0.0");
}

TEST_F(AnalyticsStartupTest, ReturningToTheForegroundHoldsReportsForTenSeconds)
{
    launch();
    ManualClock clock;
    NX::Timer timers{clock.system()};
    int sent = 0;
    // The delegate answers Send and does not hold, so the delay measured below comes from the
    // manager itself.
    auto delayed = std::make_shared<mok::delayedanalytics::Manager>(
        std::make_unique<CountingDelegate>(&sent), timers, clock.steady());
    // Has to come before willEnterForeground(), so that the app finds this manager in the registry
    // and not the one from the launch.
    NX3::Services::instance()->set<mok::delayedanalytics::Manager>(delayed);
    app->willEnterForeground();
    delayed->add(mok2::analytics::LAUNCH_SESSION_STARTED, ZDictionary::create());
    double sentAt = 0;
    // 660 frames of 1/60 s cover 11 s, a second more than the hold. The loop stops at the first
    // send, so sentAt is the time of that frame: frame 606 gives 10.1.
    for (int frame = 1; frame <= 660 && sent == 0; ++frame) {
        clock.advance(1.0 / 60);
        timers.update();
        sentAt = frame / 60.0;
    }
    EXPECT_EQ(sent, 1);
    EXPECT_GE(sentAt, 10.0);
    // the timer's period is 0.12 s
    EXPECT_LT(sentAt, 10.2);
    // The registry would otherwise keep the manager alive after this scope, with a delegate
    // pointing at the dead local `sent`.
    NX3::Services::instance()->set<mok::delayedanalytics::Manager>(nullptr);
}

// The level screen's own events reach the reports: a won first level is one "GAME_LEVEL_COMPLETED" in the
// events log once the delayed reports are flushed.
TEST_F(AnalyticsStartupTest, AWonLevelIsReportedFromTheLevelScreensEvents)
{
    launch();
    setUserAge(30);
    ASSERT_TRUE(runUntilChild(ScreenIndex::Level));
    ASSERT_TRUE(passIntro());
    auto* level = dynamic_cast<GameController*>(root()->getChildView(ScreenIndex::Level));
    ASSERT_NE(level, nullptr);
    level->getScene()->onLevelWon();
    frames(2);
    // Reports wait in the delayed manager, so they are pushed out before the log is read.
    NX3::Services::instance()->get<mok::delayedanalytics::Manager>()->flush();
    std::vector<Json::Value> completed;
    for (const Json::Value& record : NX3::Host::AnalyticsEventLog::readAll(analyticsFolder(), "events")) {
        // The log holds records of several calls, so both the call and the event name have to
        // match.
        if (record["call"] == "logEvent" && record["name"] == "GAME_LEVEL_COMPLETED")
            completed.push_back(record["parameters"]);
    }
    // An assertion that stops the test, since completed[0] below needs an element.
    ASSERT_EQ(completed.size(), 1u);
    EXPECT_EQ(completed[0]["reason"], "won");
    EXPECT_EQ(completed[0]["level"], 1);
    EXPECT_EQ(completed[0]["mode"], 1);
    EXPECT_EQ(completed[0]["candies_eaten"], 1);
    EXPECT_EQ(AnalyticsSupervisor::instance()->levelsStartedInSession.get(), 1);
}
