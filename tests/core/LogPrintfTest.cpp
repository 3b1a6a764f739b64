/*
 * Exercises the printf-style logging entry, the stack trace text and the fatal assertion. The
 * logging tests share a fixture that registers a recorder with the global log for the length of
 * one test and compare what reaches it. The backtrace tests search the returned text, and the
 * assertion runs in a child process because it ends the program.
 */
#include "nxkit/core/AssertionFailed.h"
#include "nxkit/core/Backtrace.h"
#include "nxkit/core/Log.h"
#include "nxkit/core/LogPrintf.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <regex>
#include <sstream>
#include <string>
#include <vector>

namespace {

struct Message {
    NX3::LogLevel level;
    std::string tag;
    std::string text;
};

class Recorder : public NX3::ILogMessagesObserver {
public:
    void onMessage(NX3::LogLevel level, const std::string& tag, const std::string& message) override
    {
        messages.push_back({level, tag, message});
    }
    std::vector<Message> messages;
};

class LogPrintfTest : public ::testing::Test {
protected:
    void SetUp() override { NX3::Log::instance().addObserver(&recorder); }
    // The log is given a pointer to a member of the fixture, so it has to be removed before the
    // fixture is destroyed.
    void TearDown() override { NX3::Log::instance().removeObserver(&recorder); }
    Recorder recorder;
};

TEST_F(LogPrintfTest, FormatsAndForwardsLevelAndTag)
{
    NX::logPrintf(2, "Net", "%s took %d ms", "load", 12);
    NX::logPrintf(0, "", "trace");
    ASSERT_EQ(recorder.messages.size(), 2u);
    EXPECT_EQ(recorder.messages[0].level, NX3::LogLevel::Info);
    EXPECT_EQ(recorder.messages[0].tag, "Net");
    EXPECT_EQ(recorder.messages[0].text, "load took 12 ms");
    EXPECT_EQ(recorder.messages[1].level, NX3::LogLevel::Trace);
}

TEST_F(LogPrintfTest, LevelsOutsideZeroToFourLogNothing)
{
    // Covers the values just outside both ends of the range, -1 and 5, and one far beyond it.
    for (int level : {-1, 5, 100})
        NX::logPrintf(level, "T", "dropped %d", level);
    EXPECT_TRUE(recorder.messages.empty());
}

TEST_F(LogPrintfTest, LongMessagesAreCutTo1023Bytes)
{
    const std::string longText(2000, 'x');
    NX::logPrintf(4, "T", "%s", longText.c_str());
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0].text, std::string(1023, 'x'));
}

TEST_F(LogPrintfTest, PrintfPercentSurvivesTheLog)
{
    // Two format styles meet here. The printf step turns %% into a single percent sign and copies
    // in "%1"; the log must then not take that "%1" for one of its own placeholders.
    NX::logPrintf(1, "T", "%d%% done, %s", 50, "%1");
    ASSERT_EQ(recorder.messages.size(), 1u);
    EXPECT_EQ(recorder.messages[0].text, "50% done, %1");
}

// Inlining could merge this function into its caller and leave it without a stack frame of its
// own.
__attribute__((noinline)) std::string backtraceFromHere()
{
    return NX::backtraceString();
}

TEST(Backtrace, NamesTheCallingFunctions)
{
    const std::string stack = backtraceFromHere();
    EXPECT_NE(stack.find("NX::backtraceString"), std::string::npos) << stack;
    EXPECT_EQ(stack.back(), '\n');
}

// a program linked without exported symbols (the game) still gives where each frame lies: this local function
// is in no symbol table the loader sees, so its frame reads as this program's file and an offset in it
TEST(Backtrace, PlacesAnUnexportedFrameInItsFile)
{
    const std::string stack = backtraceFromHere();
    const std::string program = std::filesystem::read_symlink("/proc/self/exe").filename().string();
    // The whole line must match, so the frame has to end in the program's file name, a plus sign
    // and a hexadecimal offset, as in name+0x1a2b.
    const std::regex placed(".*" + program + "\\+0x[0-9a-f]+");
    std::istringstream lines(stack);
    std::string line;
    int placedFrames = 0;
    while (std::getline(lines, line))
        placedFrames += std::regex_match(line, placed) ? 1 : 0;
    // At least one is asked for and not an exact number, since other frames of this program may be
    // written the same way.
    EXPECT_GE(placedFrames, 1) << stack;
}

TEST(AssertionFailedDeathTest, LogsTheExactTextAndStops)
{
    // The text is a regular expression matched against the child's stderr, so the brackets, bars
    // and parentheses that belong to the message are escaped.
    EXPECT_DEATH(NX::assertionFailed("count > 0", "src/Thing.cpp", 42, "Thing::run"),
                 "\\[E\\] Assert      \\| Fatal assertion: count > 0 in file src/Thing.cpp \\(line 42, function "
                 "Thing::run\\)");
}

} // namespace
