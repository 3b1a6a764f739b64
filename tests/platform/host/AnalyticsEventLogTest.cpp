/*
 * Exercises the JSON-lines analytics log through real files in a temporary home: numbering,
 * rollover into one old file, recovery on opening and parsing of bad lines. Appending stamps each
 * record with a sequence number and a time; a newly opened log picks up the numbering from what it
 * finds on disk. Helpers read files back, collect logged complaints and run an append in a child
 * process whose writes are cut short. Many checks compare sequence numbers, since those reveal
 * lost, repeated and reordered lines.
 */
#include "nxkit/platform/host/AnalyticsEventLog.h"

#include "nxkit/core/ApplicationDataFolder.h"
#include "nxkit/core/Log.h"
#include "nxkit/platform/host/AtomicFileWrite.h"
#include "tests/platform/ios/ScopedTestHome.h"

#include <gtest/gtest.h>
#include <json/reader.h>

#include <chrono>
#include <csignal>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <sys/resource.h>
#include <sys/wait.h>
#include <thread>
#include <unistd.h>

namespace {

class AnalyticsEventLogTest : public ::testing::Test {
protected:
    // Runs after the members are built, so the folder path is already known. Each test starts
    // without a folder, and the log has to create it.
    AnalyticsEventLogTest() { std::filesystem::remove_all(folder); }

    NX3::Host::AnalyticsEventLog::Def def(int64_t maxFileBytes = 4 * 1024 * 1024)
    {
        // The clock is fixed at 1.7e9, which makes the recorded time, and with it the length of a
        // line, predictable.
        return {folder, "events", maxFileBytes, [] { return 1.7e9; }};
    }

    // Leaves out the sequence number and the time, which append() must add.
    static Json::Value event(const std::string& name)
    {
        Json::Value record;
        record["call"] = "logEvent";
        record["name"] = name;
        return record;
    }

    // Must stay declared before folder, whose initializer reads its path.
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
    // Checks the stored type and not just the value: 3 has to come back as an integer, not as a
    // real or a string.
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
    // Even without number and time a line takes at least 31 bytes, so 40 lines need over 1200. Two
    // files of 400 bytes cannot hold them, and the oldest lines have to go.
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
        // The inner scopes destroy each log before the next one opens the same files, which stands
        // in for quitting and restarting.
        NX3::Host::AnalyticsEventLog log(def(300));
        for (int i = 0; i < 6; ++i)
            log.append(event("E"));
    }
    {
        // a rollover just before quitting leaves the last number in the old file
        NX3::Host::AnalyticsEventLog log(def(300));
        EXPECT_EQ(log.lastSequence(), 6);
        // Leaves no current file, so the next log can find number 6 in the old file alone.
        std::filesystem::rename(log.path(), log.oldPath());
    }
    NX3::Host::AnalyticsEventLog afterRollover(def(300));
    EXPECT_EQ(afterRollover.lastSequence(), 6);
    afterRollover.append(event("F"));
    {
        std::ofstream cut(afterRollover.path(), std::ios::app);
        // Half a record without a line end, as an interrupted write would leave it.
        cut << R"({"call":"logEvent","seq":8,"na)";
    }
    NX3::Host::AnalyticsEventLog restarted(def(300));
    EXPECT_EQ(restarted.lastSequence(), 7) << "the cut line is not a record";
    // Number 8 is given out here although the cut line carried it, because that line never became
    // a record. The current file then holds 7 and 8; the earlier lines are in the old file.
    restarted.append(event("G"));
    std::string text;
    ASSERT_TRUE(NX3::Host::readWholeFile(restarted.path(), text));
    EXPECT_EQ(sequences(NX3::Host::AnalyticsEventLog::parseLines(text)), (std::vector<int64_t>{7, 8}));
}

namespace {

/// The analytics warnings and errors logged while alive.
class AnalyticsComplaints : public NX3::ILogMessagesObserver {
public:
    // Registers a raw pointer to itself, so the destructor has to take it back before the object
    // goes away.
    AnalyticsComplaints() { NX3::Log::instance().addObserver(this); }
    ~AnalyticsComplaints() override { NX3::Log::instance().removeObserver(this); }
    void onMessage(NX3::LogLevel level, const std::string& tag, const std::string& message) override
    {
        if (level >= NX3::LogLevel::Warning && tag == NX3::LogTags::Analytics)
            lines.push_back(message);
    }
    std::vector<std::string> lines;
};

// Ignores whether the read worked: for the load cases without an old file, a missing file has to
// compare equal to an empty string.
std::string fileText(const std::string& path)
{
    std::string text;
    NX3::Host::readWholeFile(path, text);
    return text;
}

// what a line-by-line reader such as jq needs: each line one JSON value, the last one ended
void expectEveryLineIsJson(const std::string& path)
{
    SCOPED_TRACE(path);
    const std::string text = fileText(path);
    EXPECT_TRUE(text.empty() || text.back() == '\n');
    Json::CharReaderBuilder builder;
    // Without this the parser would accept a line holding one value followed by more text, such as
    // two records run together.
    builder["failIfExtra"] = true;
    std::istringstream lines(text);
    for (std::string line; std::getline(lines, line);) {
        Json::Value value;
        std::string errors;
        std::istringstream stream(line);
        EXPECT_TRUE(Json::parseFromStream(builder, stream, &value, &errors)) << line;
    }
}

Json::Value largeEvent()
{
    Json::Value record;
    record["call"] = "logEvent";
    record["name"] = "GAME_LEVEL_COMPLETED";
    // Makes the line over 300 bytes long, so half of it is still a sizeable fragment and it cannot
    // fit into the few spare bytes of the rollover case.
    record["parameters"]["route"] = std::string(300, 'r');
    return record;
}

/// In a child whose file size limit stops writes at `limit` bytes, as a full disk would:
/// appends largeEvent(), lifts the limit and appends once more. Bit 0 of the result says
/// the first append failed, bit 1 that the second worked; -1 when the child went wrong.
int appendAgainstTheLimit(const NX3::Host::AnalyticsEventLog::Def& def, rlim_t limit)
{
    // The size limit applies to a whole process, so it is set in a child and cannot disturb the
    // test runner's own files.
    const pid_t child = fork();
    if (child < 0)
        return -1;
    if (child == 0) {
        // By default this signal ends the process. Ignored, it lets the write fail with an error
        // that append() can report.
        std::signal(SIGXFSZ, SIG_IGN);
        // Opened before the limit is set, so that loading the existing files is not affected.
        NX3::Host::AnalyticsEventLog log(def);
        rlimit original{};
        getrlimit(RLIMIT_FSIZE, &original);
        rlimit tight = original;
        // Lowers the soft limit alone. The hard limit stays, which is what allows the soft one to
        // be raised again below.
        tight.rlim_cur = limit;
        setrlimit(RLIMIT_FSIZE, &tight);
        const bool cut = !log.append(largeEvent());
        setrlimit(RLIMIT_FSIZE, &original);
        Json::Value after;
        after["call"] = "logEvent";
        const bool next = log.append(after);
        // Leaves without running destructors or exit handlers and without flushing buffers
        // inherited from the parent, which could print test output twice. Both bits set give 3,
        // the result the caller expects.
        _exit((cut ? 1 : 0) | (next ? 2 : 0));
    }
    const auto deadline = std::chrono::steady_clock::now() + std::chrono::seconds(60);
    int status = 0;
    // Polls instead of blocking, so a hanging child cannot hang the test. After the deadline it is
    // killed, and the second waitpid() collects it.
    while (waitpid(child, &status, WNOHANG) == 0) {
        if (std::chrono::steady_clock::now() > deadline) {
            kill(child, SIGKILL);
            waitpid(child, &status, 0);
            return -1;
        }
        std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}

} // namespace

TEST_F(AnalyticsEventLogTest, AWriteCutByAFullDiskLeavesWholeLinesAndItsNumberUsed)
{
    // Rebuilds the record that the child's first append will write, with the same number and time,
    // to learn the exact length of its line.
    Json::Value fourth = largeEvent();
    fourth["seq"] = Json::Int64(4);
    fourth["time"] = 1.7e9;
    const rlim_t lineWithoutEnd = NX3::Host::AnalyticsEventLog::formatLine(fourth).size();
    struct FullDiskCase {
        const char* name;
        rlim_t room;
        bool rollsOver;
    };
    const FullDiskCase cases[] = {
        {"no room", 0, false},
        {"one byte", 1, false},
        {"half the line", lineWithoutEnd / 2, false},
        {"all but the line end", lineWithoutEnd, false},
        {"half the first line of a rolled-over file", lineWithoutEnd / 2, true},
    };
    for (const FullDiskCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder);
        {
            NX3::Host::AnalyticsEventLog earlier(def());
            for (int i = 0; i < 3; ++i)
                ASSERT_TRUE(earlier.append(event("E")));
        }
        const rlim_t size = std::filesystem::file_size(folder + "/events.jsonl");
        // With ten spare bytes the large line does not fit, which forces a rollover before it is
        // written. The roomy limit keeps the other cases in one file.
        const NX3::Host::AnalyticsEventLog::Def limited = def(c.rollsOver ? int64_t(size) + 10 : 4 * 1024 * 1024);
        // The limit is a file offset, not an amount of new data. An append to the current file
        // therefore needs its size added, while a rolled-over file starts at zero.
        ASSERT_EQ(appendAgainstTheLimit(limited, (c.rollsOver ? 0 : size) + c.room), 3)
            << "the cut write fails and the next one works";

        expectEveryLineIsJson(folder + "/events.jsonl");
        expectEveryLineIsJson(folder + "/events.old.jsonl");
        NX3::Host::AnalyticsEventLog nextRun(limited);
        // Within a running log a failed append still uses up its number, so the child's second
        // append gets 5.
        EXPECT_EQ(sequences(nextRun.readAll()), (std::vector<int64_t>{1, 2, 3, 5})) << "4 went with the cut line";
        ASSERT_TRUE(nextRun.append(event("NEXT")));
        EXPECT_EQ(nextRun.lastSequence(), 6);
    }
}

TEST_F(AnalyticsEventLogTest, OpeningDropsCutAndBrokenLinesWithOneLogLine)
{
    const std::string one = R"({"call":"logEvent","seq":1,"time":1})";
    const std::string two = R"({"call":"logEvent","seq":2,"time":2})";
    const std::string three = R"({"call":"logEvent","seq":3,"time":3})";
    // Its number is higher than the others, so a log that trusted the cut line would report 9 as
    // its last number.
    const std::string cut = R"({"call":"logEvent","seq":9,"ti)";
    // Gives both files before opening, their expected text right after it, the last number then
    // known and how many complaints are logged.
    struct LoadCase {
        const char* name;
        std::string current;
        std::string old;
        std::string currentAfter;
        std::string oldAfter;
        int64_t last;
        size_t complaints;
    };
    // Damage is reported once per opening: a cut line followed by garbage still counts one
    // complaint. A complete record that merely lacks its line end is kept, gets the line end and
    // causes no complaint.
    const LoadCase cases[] = {
        {"whole lines", one + "\n" + two + "\n", "", one + "\n" + two + "\n", "", 2, 0},
        {"cut at the end", one + "\n" + two + "\n" + cut, "", one + "\n" + two + "\n", "", 2, 1},
        {"a cut line an older build closed", one + "\n" + cut + "\n" + three + "\n", "", one + "\n" + three + "\n", "", 3, 1},
        {"only a cut line", cut, "", "", "", 0, 1},
        {"a cut line and garbage", one + "\n" + cut + "\n\x01\x02\n", "", one + "\n", "", 1, 1},
        {"cut at the end of the old file", three + "\n", two + "\n" + cut, three + "\n", two + "\n", 3, 1},
        {"a whole last line without its end", one + "\n" + two, "", one + "\n" + two + "\n", "", 2, 0},
    };
    for (const LoadCase& c : cases) {
        SCOPED_TRACE(c.name);
        std::filesystem::remove_all(folder);
        std::filesystem::create_directories(folder);
        ASSERT_TRUE(NX3::Host::writeFileAtomically(folder + "/events.jsonl", c.current));
        if (!c.old.empty()) {
            ASSERT_TRUE(NX3::Host::writeFileAtomically(folder + "/events.old.jsonl", c.old));
        }
        // Has to exist before the log, because the complaints come from the log's constructor.
        AnalyticsComplaints complaints;
        NX3::Host::AnalyticsEventLog log(def());
        EXPECT_EQ(log.lastSequence(), c.last);
        EXPECT_EQ(fileText(log.path()), c.currentAfter);
        EXPECT_EQ(fileText(log.oldPath()), c.oldAfter);
        ASSERT_TRUE(log.append(event("NEXT")));
        ASSERT_TRUE(log.append(event("NEXT")));
        expectEveryLineIsJson(log.path());
        // Two appends must continue from the recovered number; after a file with nothing but a cut
        // line they get 1 and 2.
        EXPECT_EQ(sequences(NX3::Host::AnalyticsEventLog::parseLines(fileText(log.path()))).back(), c.last + 2);
        // Counted after the appends, so these must not add complaints of their own.
        EXPECT_EQ(complaints.lines.size(), c.complaints);
    }
}

TEST(AnalyticsEventLog, SkipsLinesThatAreNotRecords)
{
    struct LineCase {
        const char* name;
        std::string line;
        bool kept;
    };
    // The bad rows fail at different stages: some are not valid JSON, others parse but have no
    // sequence number that fits a 64-bit integer, and some have extra text after a valid record.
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
        // The valid second line always counts, so a rejected line gives 1 and a kept one 2. It
        // also shows that a bad line does not stop the reading.
        EXPECT_EQ(NX3::Host::AnalyticsEventLog::parseLines(c.line + "\n" + R"({"seq":9})").size(), c.kept ? 2u : 1u);
    }
}

// comments closed by a carriage return: kept with the record, they were written back
// without it and took the rest of the line with them
TEST(AnalyticsEventLog, ARecordWithACommentSurvivesARewrite)
{
    // The carriage return ends a // comment without ending the line, so each string is still one
    // line for the log.
    for (const std::string line : {"{// note\r\"seq\":4}", "{\"a\":[1 // note\r],\"seq\":4}",
             "{\"seq\":4,\"a\":1 // note\r}", "{\"seq\":4 /* note */}"}) {
        SCOPED_TRACE(line);
        const std::vector<Json::Value> records = NX3::Host::AnalyticsEventLog::parseLines(line);
        ASSERT_EQ(records.size(), 1u);
        // The rewritten text has to parse again with number 4 intact, which fails if a comment is
        // written back and swallows what follows.
        const std::string rewritten = NX3::Host::AnalyticsEventLog::formatLine(records[0]);
        EXPECT_EQ(sequences(NX3::Host::AnalyticsEventLog::parseLines(rewritten)), (std::vector<int64_t>{4}));
    }
}

TEST(AnalyticsEventLog, AStemCannotLeaveTheAnalyticsFolder)
{
    ScopedTestHome home;
    NX3::Host::AnalyticsEventLog& log = NX3::Host::analyticsEventLog("../../escape");
    // Each of the six characters in "../../" becomes an underscore, so the stem cannot add path
    // separators.
    EXPECT_EQ(log.path(), NX3::applicationDataFolder() + "/analytics/______escape.jsonl");
}

TEST(AnalyticsEventLog, AfterTheFolderIsRemovedAClosedLogWritesANewFile)
{
    ScopedTestHome home;
    Json::Value record;
    record["call"] = "logEvent";
    ASSERT_TRUE(NX3::Host::analyticsEventLog("events").append(record));
    std::filesystem::remove_all(NX3::applicationDataFolder());
    // Drops the log kept under this stem, so the next call opens a new one. With no file left to
    // read, its numbering starts at 1 again.
    NX3::Host::closeAnalyticsEventLogs();
    ASSERT_TRUE(NX3::Host::analyticsEventLog("events").append(record));
    const std::vector<Json::Value> records =
        NX3::Host::AnalyticsEventLog::readAll(NX3::applicationDataFolder() + "/analytics", "events");
    EXPECT_EQ(sequences(records), std::vector<int64_t>{1});
    // Kept logs outlive the test, so this one is closed before its temporary home goes away.
    NX3::Host::closeAnalyticsEventLogs();
}
