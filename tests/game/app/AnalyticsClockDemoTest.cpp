#include "nxkit/platform/host/AnalyticsEventLog.h"
#include "tests/game/app/DemoScreenshot.h"

#include <gtest/gtest.h>

#include <json/json.h>

#include <regex>
#include <string>
#include <vector>

namespace {

constexpr double kClockSeconds = 1781856000.0;
/// The restart: an hour later, quitting after 4 s, inside the 11 s the first reports of a launch are held.
constexpr double kRestartClockSeconds = kClockSeconds + 3600.0;
constexpr int kRestartLastFrame = 239;

/// The committed analytics script through the real start-up path of a fresh install at a set clock, whose frames
/// the delayed reports' hold and spacing follow: the first level won, then a 300 s suspension. One run; the local
/// sink's records are read back. The test then restarts the program on the same data folder (`restart`).
class AnalyticsClockDemoTest : public DemoRunTest {
protected:
    void SetUp() override
    {
        DemoRunTest::SetUp();
        runDemoToFrames(folder, "analytics-clock", {999}, folder / "run.log", {},
                        "--clock " + std::to_string(static_cast<int64_t>(kClockSeconds)));
        records = sink();
    }

    std::vector<Json::Value> sink() const
    {
        return NX3::Host::AnalyticsEventLog::readAll((folder / "home" / "data" / "analytics").string(), "events");
    }

    /// The program again on the same data folder, idle on its menu until it quits.
    void restart() const
    {
        runProgramToFrame(folder / "home", "--clock " + std::to_string(static_cast<int64_t>(kRestartClockSeconds)),
                          kRestartLastFrame, folder / "restart.png", folder / "restart.log");
    }

    /// The index of the `nth` report named `name`, or -1.
    int indexOf(const std::string& name, int nth = 0) const
    {
        for (size_t i = 0; i < records.size(); ++i) {
            if (records[i]["call"] == "logEvent" && records[i]["name"] == name && nth-- == 0)
                return static_cast<int>(i);
        }
        return -1;
    }

    /// The user properties sent with the report at `index`: the line before it.
    Json::Value propertiesBefore(int index) const
    {
        return index > 0 && records[index - 1]["call"] == "setUserProperties" ? records[index - 1]["userProperties"]
                                                                               : Json::Value();
    }

    std::vector<Json::Value> records;
};

} // namespace

TEST_F(AnalyticsClockDemoTest, TheFirstReportsWaitElevenSecondsThenTheLevelTheSessionsAndARestartFollow)
{
    ASSERT_FALSE(records.empty());
    for (const Json::Value& record : records) {
        if (record["call"] != "initialize") {
            EXPECT_GE(record["time"].asDouble(), kClockSeconds + 11.0) << "nothing in the first 11 s: " << record;
        }
    }
    const int firstTime = indexOf("LAUNCH_FIRST_TIME");
    const int started = indexOf("LAUNCH_SESSION_STARTED");
    ASSERT_GE(firstTime, 0);
    ASSERT_GT(started, firstTime);
    EXPECT_GE(records[started]["time"].asDouble() - records[firstTime]["time"].asDouble(), 1.1);
    EXPECT_EQ(propertiesBefore(firstTime).size(), 41u);
    EXPECT_EQ(propertiesBefore(started).size(), 41u);
    {
        SCOPED_TRACE("the won level's report matches the win the program logged");
        const int completed = indexOf("GAME_LEVEL_COMPLETED");
        ASSERT_GE(completed, 0);
        const Json::Value& parameters = records[completed]["parameters"];
        EXPECT_EQ(parameters.size(), 15u) << parameters;
        std::smatch best;
        const std::string log = readLog(folder / "run.log");
        ASSERT_TRUE(std::regex_search(log, best, std::regex("Best score ([0-9]+) stored for 0-0"))) << log;
        EXPECT_EQ(parameters["score"].asInt(), std::stoi(best[1]));
        EXPECT_EQ(parameters["level"].asInt(), 1);
        EXPECT_EQ(parameters["reason"].asString(), "won");
        EXPECT_EQ(parameters["start_reason"].asString(), "start");
        EXPECT_EQ(parameters["ropes_cut"].asInt(), 1);
        EXPECT_TRUE(parameters["already_won"].asBool()) << "the win is stored before it is reported";
        const int coins = indexOf("CURRENCY_HARD_GAINED");
        ASSERT_GE(coins, 0) << "the win's coins";
        EXPECT_GT(coins, completed) << "the level is reported before its coins";
        EXPECT_EQ(records[coins]["parameters"]["reason"].asString(), "level_bonus");
        EXPECT_GT(records[coins]["parameters"]["value"].asInt(), 0);
    }
    {
        SCOPED_TRACE("the suspension ends the session before the next one starts");
        const int ended = indexOf("LAUNCH_SESSION_COMPLETED");
        const int again = indexOf("LAUNCH_SESSION_STARTED", 1);
        ASSERT_GE(ended, 0);
        ASSERT_GT(again, ended);
        EXPECT_EQ(records[ended]["parameters"]["games_played"].asString(), "1");
        EXPECT_EQ(records[again]["parameters"]["time_offline"].asString(), "300");
    }
    {
        SCOPED_TRACE("a restart that quits while its reports are held: they reach the sink at the quit, and every "
                     "report of both runs is there once");
        restart();
        const std::vector<Json::Value> after = sink();
        ASSERT_GT(after.size(), records.size());
        for (size_t i = 0; i < after.size(); ++i) {
            EXPECT_EQ(after[i]["seq"].asInt64(), static_cast<int64_t>(i) + 1) << "none lost, none twice: " << after[i];
            if (i < records.size()) {
                EXPECT_EQ(after[i], records[i]) << "the first run's records as they were";
            }
        }
        std::vector<std::string> restartReports;
        for (size_t i = records.size(); i < after.size(); ++i) {
            if (after[i]["call"] != "logEvent")
                continue;
            restartReports.push_back(after[i]["name"].asString());
            EXPECT_LT(after[i]["time"].asDouble(), kRestartClockSeconds + 11.0) << "written at the quit " << after[i];
        }
        EXPECT_EQ(restartReports, (std::vector<std::string>{"LAUNCH_SESSION_COMPLETED", "LAUNCH_SESSION_STARTED"}))
            << "the restart ends the last session and starts its own";
    }
}
