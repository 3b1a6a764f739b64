#include "nxkit/platform/host/AnalyticsEventLog.h"

#include "nxkit/core/ApplicationDataFolder.h"
#include "nxkit/platform/host/AtomicFileWrite.h"
#include "tests/platform/ios/ScopedTestHome.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>

namespace {

class AnalyticsEventLogTest : public ::testing::Test {
protected:
    AnalyticsEventLogTest() { std::filesystem::remove_all(folder); }

    NX3::Host::AnalyticsEventLog::Def def(int64_t maxFileBytes = 4 * 1024 * 1024)
    {
        return {folder, "events", maxFileBytes, [] { return 1.7e9; }};
    }

    static Json::Value event(const std::string& name)
    {
        Json::Value record;
        record["call"] = "logEvent";
        record["name"] = name;
        return record;
    }

    ScopedTestHome home;
    std::string folder = home.path + "/data/analytics";
};

std::vector<int64_t> sequences(const std::vector<Json::Value>& records)
{
    std::vector<int64_t> numbers;
    for (const Json::Value& record : records)
        numbers.push_back(record["seq"].asInt64());
    return numbers;
}

} // namespace

TEST_F(AnalyticsEventLogTest, LinesReadBackWithTheirTypesAndNumbers)
{
    NX3::Host::AnalyticsEventLog log(def());
    Json::Value record = event("GAME_LEVEL_COMPLETED");
    record["parameters"]["stars"] = Json::Int64(3);
    record["parameters"]["won"] = true;
    record["parameters"]["ratio"] = 0.25;
    record["parameters"]["level"] = "1-4";
    ASSERT_TRUE(log.append(record));
    ASSERT_TRUE(log.append(event("COINS_EARNED")));

    const std::vector<Json::Value> records = log.readAll();
    ASSERT_EQ(sequences(records), (std::vector<int64_t>{1, 2}));
    const Json::Value& parameters = records[0]["parameters"];
    EXPECT_EQ(parameters["stars"].type(), Json::intValue);
    EXPECT_TRUE(parameters["won"].isBool());
    EXPECT_TRUE(parameters["ratio"].isDouble());
    EXPECT_EQ(parameters["ratio"].asDouble(), 0.25);
    EXPECT_TRUE(parameters["level"].isString());
    EXPECT_EQ(records[1]["time"].asDouble(), 1.7e9);
    EXPECT_EQ(log.path(), folder + "/events.jsonl");
}

TEST_F(AnalyticsEventLogTest, RollsOverIntoOneOldFileBeforeTheLimit)
{
    const int64_t limit = 400;
    NX3::Host::AnalyticsEventLog log(def(limit));
    for (int i = 0; i < 40; ++i)
        ASSERT_TRUE(log.append(event("E" + std::to_string(i))));

    EXPECT_LE(std::filesystem::file_size(log.path()), uint64_t(limit));
    EXPECT_LE(std::filesystem::file_size(log.oldPath()), uint64_t(limit));
    const std::vector<int64_t> kept = sequences(log.readAll());
    ASSERT_FALSE(kept.empty());
    EXPECT_EQ(kept.back(), 40);
    for (size_t i = 1; i < kept.size(); ++i)
        EXPECT_EQ(kept[i], kept[i - 1] + 1) << "old file then current, without gaps";
    EXPECT_GT(kept.front(), 1) << "the earliest lines went with the second rollover";
    size_t files = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator(folder))
        ++files;
    EXPECT_EQ(files, 2u);
}

TEST_F(AnalyticsEventLogTest, NumbersGoOnAfterARestartAndACutLine)
{
    {
        NX3::Host::AnalyticsEventLog log(def(300));
        for (int i = 0; i < 6; ++i)
            log.append(event("E"));
    }
    {
        // a rollover just before quitting leaves the last number in the old file
        NX3::Host::AnalyticsEventLog log(def(300));
        EXPECT_EQ(log.lastSequence(), 6);
        std::filesystem::rename(log.path(), log.oldPath());
    }
    NX3::Host::AnalyticsEventLog afterRollover(def(300));
    EXPECT_EQ(afterRollover.lastSequence(), 6);
    afterRollover.append(event("F"));
    {
        std::ofstream cut(afterRollover.path(), std::ios::app);
        cut << R"({"call":"logEvent","seq":8,"na)";
    }
    NX3::Host::AnalyticsEventLog restarted(def(300));
    EXPECT_EQ(restarted.lastSequence(), 7) << "the cut line is not a record";
    restarted.append(event("G"));
    std::string text;
    ASSERT_TRUE(NX3::Host::readWholeFile(restarted.path(), text));
    EXPECT_EQ(sequences(NX3::Host::AnalyticsEventLog::parseLines(text)), (std::vector<int64_t>{7, 8}));
}

TEST(AnalyticsEventLog, SkipsLinesThatAreNotRecords)
{
    struct LineCase {
        const char* name;
        std::string line;
        bool kept;
    };
    const LineCase cases[] = {
        {"record", R"({"seq":4,"call":"logEvent"})", true},
        {"not json", "seq=4", false},
        {"array", "[4]", false},
        {"no number", R"({"call":"logEvent"})", false},
        {"number as text", R"({"seq":"4"})", false},
        {"number past 64 bits", R"({"seq":1e30})", false},
        {"deep nesting", std::string(5000, '[') + std::string(5000, ']'), false},
        {"empty", "", false},
        {"comment after the record", R"({"seq":4} // kept for later)", false},
        {"text after the record", R"({"seq":4} {"seq":5})", false},
    };
    for (const LineCase& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NX3::Host::AnalyticsEventLog::parseLines(c.line + "\n" + R"({"seq":9})").size(), c.kept ? 2u : 1u);
    }
}

// comments closed by a carriage return: kept with the record, they were written back
// without it and took the rest of the line with them
TEST(AnalyticsEventLog, ARecordWithACommentSurvivesARewrite)
{
    for (const std::string line : {"{// note\r\"seq\":4}", "{\"a\":[1 // note\r],\"seq\":4}",
             "{\"seq\":4,\"a\":1 // note\r}", "{\"seq\":4 /* note */}"}) {
        SCOPED_TRACE(line);
        const std::vector<Json::Value> records = NX3::Host::AnalyticsEventLog::parseLines(line);
        ASSERT_EQ(records.size(), 1u);
        const std::string rewritten = NX3::Host::AnalyticsEventLog::formatLine(records[0]);
        EXPECT_EQ(sequences(NX3::Host::AnalyticsEventLog::parseLines(rewritten)), (std::vector<int64_t>{4}));
    }
}

TEST(AnalyticsEventLog, AStemCannotLeaveTheAnalyticsFolder)
{
    ScopedTestHome home;
    NX3::Host::AnalyticsEventLog& log = NX3::Host::analyticsEventLog("../../escape");
    EXPECT_EQ(log.path(), NX3::applicationDataFolder() + "/analytics/______escape.jsonl");
}

TEST(AnalyticsEventLog, AfterTheFolderIsRemovedAClosedLogWritesANewFile)
{
    ScopedTestHome home;
    Json::Value record;
    record["call"] = "logEvent";
    ASSERT_TRUE(NX3::Host::analyticsEventLog("events").append(record));
    std::filesystem::remove_all(NX3::applicationDataFolder());
    NX3::Host::closeAnalyticsEventLogs();
    ASSERT_TRUE(NX3::Host::analyticsEventLog("events").append(record));
    const std::vector<Json::Value> records =
        NX3::Host::AnalyticsEventLog::readAll(NX3::applicationDataFolder() + "/analytics", "events");
    EXPECT_EQ(sequences(records), std::vector<int64_t>{1});
    NX3::Host::closeAnalyticsEventLogs();
}
