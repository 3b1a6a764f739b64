/*
 * Runs the Amplitude and Flurry consumers against a test home and checks the calls they leave in
 * the host's JSON line logs. The fixture empties the log folder, a test makes its consumers and
 * logs events, and `calls` reads one log back by its stem as comparable lines. The last test sends
 * one event through an `AnalyticsManager` and then searches the files and the captured log for the
 * keys it passed in.
 */
#include "game/analytics/AmplitudeAnalyticsConsumer.h"
#include "game/analytics/AnalyticsManager.h"
#include "game/analytics/FlurryAnalyticsConsumer.h"

#include "nxkit/core/ApplicationDataFolder.h"
#include "nxkit/platform/host/AnalyticsEventLog.h"
#include "nxkit/platform/host/AtomicFileWrite.h"
#include "tests/core/RecordingLogObserver.h"
#include "tests/platform/ios/ScopedTestHome.h"

#include <gtest/gtest.h>
#include <json/writer.h>

#include <filesystem>

namespace {

class AnalyticsConsumersTest : public ::testing::Test {
protected:
    // Members are built before this body runs, so `home` is in place when `folder()` is asked for
    // the path to remove.
    AnalyticsConsumersTest()
    {
        // a log kept open from an earlier run of the test would write on into the removed file
        NX3::Host::closeAnalyticsEventLogs();
        std::filesystem::remove_all(folder());
    }

    static std::string folder() { return NX3::applicationDataFolder() + "/analytics"; }

    /// Each line of a log file as "<call> <the rest as compact JSON>", without number and time.
    static std::vector<std::string> calls(const std::string& stem)
    {
        std::string text;
        NX3::Host::readWholeFile(folder() + "/" + stem + ".jsonl", text);
        Json::StreamWriterBuilder builder;
        // An empty indentation makes the writer put a record on one line. Object keys come out in
        // alphabetical order, so the expected strings list them that way and not as the test
        // passed them.
        builder["indentation"] = "";
        std::vector<std::string> lines;
        for (Json::Value record : NX3::Host::AnalyticsEventLog::parseLines(text)) {
            // Read before the loop below removes the field; `seq` and `time` go too, since they
            // would tie the expected text to a position and a clock.
            const std::string call = record["call"].asString();
            for (const char* field : {"call", "seq", "time"})
                record.removeMember(field);
            lines.push_back(call + " " + Json::writeString(builder, record));
        }
        return lines;
    }

    ScopedTestHome home;
};

} // namespace

TEST_F(AnalyticsConsumersTest, AmplitudeSetsPropertiesBeforeEveryEvent)
{
    NX3::AmplitudeAnalyticsConsumer consumer("", "");
    consumer.logEvent("LAUNCH_FIRST_TIME", {}, {});
    // The parameters are passed as stars, won, time, level and come back sorted; the `NX3::Any()`
    // without a value leaves no `unset` key. The 40 coins appear in the setUserProperties line
    // before the event, not among its parameters.
    consumer.logEvent("GAME_LEVEL_COMPLETED",
        {{"stars", NX3::Any(3LL)}, {"won", NX3::Any(true)}, {"time", NX3::Any(12.5)}, {"level", NX3::Any("1-4")},
            {"unset", NX3::Any()}},
        {{"coins", NX3::Any(40LL)}});
    consumer.setUserId("player-7");
    // An empty property set is still written before its event, while an empty parameter set leaves
    // the `parameters` key out.
    EXPECT_EQ(calls("events"), (std::vector<std::string>{
                                   R"(initialize {"hasKey":false})",
                                   R"(setUserProperties {"userProperties":{}})",
                                   R"(logEvent {"name":"LAUNCH_FIRST_TIME"})",
                                   R"(setUserProperties {"userProperties":{"coins":40}})",
                                   R"(logEvent {"name":"GAME_LEVEL_COMPLETED","parameters":{"level":"1-4","stars":3,"time":12.5,"won":true}})",
                                   R"(setUserId {"userId":"player-7"})",
                               }));
}

TEST_F(AnalyticsConsumersTest, NamedInstancesKeepSeparateLogs)
{
    NX3::AmplitudeAnalyticsConsumer main("", "");
    // The instance name becomes part of the log's stem, so the event shows up in
    // `events-mok-sponsorship` and the log of `main` keeps just its initialize line.
    NX3::AmplitudeAnalyticsConsumer sponsorship("", "mok-sponsorship");
    sponsorship.logEvent("SPONSOR_PRESSED", {{"place", NX3::Any("map")}}, {});
    EXPECT_EQ(calls("events"), (std::vector<std::string>{R"(initialize {"hasKey":false})"}));
    EXPECT_EQ(calls("events-mok-sponsorship"), (std::vector<std::string>{
                                                   R"(initialize {"hasKey":false})",
                                                   R"(setUserProperties {"userProperties":{}})",
                                                   R"(logEvent {"name":"SPONSOR_PRESSED","parameters":{"place":"map"}})",
                                               }));
}

TEST_F(AnalyticsConsumersTest, FlurryMergesUserPropertiesOverParameters)
{
    NX3::FlurryAnalyticsConsumer consumer("", "1.4.0");
    consumer.setUserId("player-7");
    // `coins` comes both as parameter 1 and as property 9. One merged object is logged, in which
    // the property wins, next to the untouched amount 5. The setUserId call above leaves no line.
    consumer.logEvent("COINS_SPENT", {{"amount", NX3::Any(5LL)}, {"coins", NX3::Any(1LL)}}, {{"coins", NX3::Any(9LL)}});
    EXPECT_EQ(calls("session"), (std::vector<std::string>{
                                    R"(setAppVersion {"version":"1.4.0"})",
                                    R"(startSession {"hasKey":false})",
                                    R"(logEvent {"name":"COINS_SPENT","parameters":{"amount":5,"coins":9}})",
                                }));
}

TEST_F(AnalyticsConsumersTest, KeysReachNoFileAndNoLogLine)
{
    const std::string key = "0123456789abcdef0123456789abcdef";
    const std::string sessionKey = "SESSIONKEY0123456789";
    // Has to exist before the consumers do, so that lines logged while they take their keys are
    // caught as well.
    RecordingLogObserver log;
    {
        NX3::AnalyticsManager manager;
        manager.addConsumer(std::make_shared<NX3::AmplitudeAnalyticsConsumer>(key, ""), NX3::defaultAnalyticsCategory);
        manager.addConsumer(std::make_shared<NX3::AmplitudeAnalyticsConsumer>(key, "mok-sponsorship"), NX3::AnalyticsCategory::named("Sponsorship"));
        manager.addConsumer(std::make_shared<NX3::FlurryAnalyticsConsumer>(sessionKey), NX3::allAnalyticsCategories);
        manager.logEvent("LAUNCH_FIRST_TIME", NX3::allAnalyticsCategories);
    }
    const std::vector<std::string> events = calls("events");
    ASSERT_FALSE(events.empty());
    EXPECT_EQ(events.front(), R"(initialize {"hasKey":true})");
    size_t files = 0;
    for (const auto& entry : std::filesystem::directory_iterator(folder())) {
        std::string text;
        ASSERT_TRUE(NX3::Host::readWholeFile(entry.path().string(), text));
        EXPECT_EQ(text.find(key), std::string::npos) << entry.path();
        EXPECT_EQ(text.find(sessionKey), std::string::npos) << entry.path();
        ++files;
    }
    // Without the count, the loop would also pass over an empty folder. Three logs are due:
    // events, events-mok-sponsorship and session.
    EXPECT_EQ(files, 3u);
    EXPECT_FALSE(log.contains(key));
    EXPECT_FALSE(log.contains(sessionKey));
}
