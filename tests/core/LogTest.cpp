/*
 * Covers the path of a message through the global log: placeholders are filled in, control bytes
 * are escaped, long text is cut, and the result goes to the registered observers in the order they
 * were added. Most tests watch that path through a recording observer, while line layout is
 * checked directly on formatLine. The log is shared by the whole process, so observers added by
 * hand are also removed by hand before they go out of scope.
 */
#include "nxkit/core/Log.h"
#include "nxkit/core/LogText.h"

#include "tests/core/RecordingLogObserver.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <string>
#include <thread>
#include <vector>

namespace {

struct LineCase {
    const char* name;
    NX3::LogLevel level;
    std::string tag;
    bool newline;
    std::string expected;
};

// The tag column is twelve characters wide: "Network" gets five blanks, "StringHelper" fits
// exactly, and "Notifications" loses its last letter. A level outside the known ones leaves the
// brackets empty, which makes that line one character shorter.
const LineCase kLineCases[] = {
    {"info with short tag", NX3::LogLevel::Info, "Network", true, "[I] Network     | hello\n"},
    {"empty tag is padded", NX3::LogLevel::Trace, "", false, "[T]             | hello"},
    {"12-character tag is whole", NX3::LogLevel::Debug, "StringHelper", false, "[D] StringHelper| hello"},
    {"13-character tag is cut", NX3::LogLevel::Warning, "Notifications", false, "[W] Notification| hello"},
    {"long tag is cut", NX3::LogLevel::Error, "AVeryLongComponentName", true, "[E] AVeryLongCom| hello\n"},
    {"unknown level has no letter", static_cast<NX3::LogLevel>(7), "I/O", false, "[] I/O         | hello"},
};

TEST(LogFormatLine, LaysOutLevelTagAndMessage)
{
    for (const auto& c : kLineCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, NX3::Log::formatLine(c.level, c.tag, "hello", c.newline));
    }
}

// The layout step must not treat the message as a format, so "%1" and the percent sign come out as
// they went in.
TEST(LogFormatLine, KeepsMessageUnchanged)
{
    EXPECT_EQ("[I] Tag         | 50% done %1\n",
              NX3::Log::formatLine(NX3::LogLevel::Info, "Tag", "50% done %1", true));
}

TEST(Log, FormatsMessageAndDeliversEveryLevel)
{
    RecordingLogObserver recorder;
    NX3::log(NX3::LogLevel::Trace, NX3::LogTags::IO, "opened %1 (%2 bytes)", std::string("a.txt"), 12);
    NX3::log(NX3::LogLevel::Error, "", "plain");
    ASSERT_EQ(2u, recorder.messages.size());
    EXPECT_EQ(NX3::LogLevel::Trace, recorder.messages[0].level);
    EXPECT_EQ("I/O", recorder.messages[0].tag);
    EXPECT_EQ("opened a.txt (12 bytes)", recorder.messages[0].message);
    EXPECT_EQ(NX3::LogLevel::Error, recorder.messages[1].level);
    EXPECT_EQ("plain", recorder.messages[1].message);
}

TEST(Log, FormatsEachArgumentKind)
{
    RecordingLogObserver recorder;
    std::string copied = "copied";
    // Mixes a named string, a temporary one, an int, a literal, a float and a bool. The bool is
    // written as 1, and the float without padding zeros.
    NX3::log(NX3::LogLevel::Debug, "Tag", "%1 %2 %3 %4 %5 %6", copied, std::string("moved"), 7, "c", 0.5f, true);
    ASSERT_EQ(1u, recorder.messages.size());
    EXPECT_EQ("copied moved 7 c 0.5 1", recorder.messages[0].message);
}

// Observers are called one message at a time, so a plain observer sees every
// message from every thread.
TEST(Log, ConcurrentWritersDeliverEveryMessage)
{
    struct Counting : NX3::ILogMessagesObserver {
        void onMessage(NX3::LogLevel, const std::string&, const std::string&) override
        {
            ++count;
        }
        // A plain int is enough because the log makes its calls one at a time; without that,
        // increments from the four threads could be lost.
        int count = 0;
    } counting;
    NX3::Log::instance().addObserver(&counting);
    std::vector<std::thread> threads;
    for (int t = 0; t < 4; ++t) {
        // The index is captured by value, since the loop variable changes while the threads are
        // running.
        threads.emplace_back([t] {
            for (int i = 0; i < 25; ++i)
                NX3::log(NX3::LogLevel::Trace, NX3::LogTags::Threads, "thread %1 message %2", t, i);
        });
    }
    // All writers must have finished before the observer is removed and its count read. Four
    // threads with 25 messages each give 100.
    for (auto& thread : threads)
        thread.join();
    NX3::Log::instance().removeObserver(&counting);
    EXPECT_EQ(100, counting.count);
}

TEST(Log, CallsObserversInOrderAddedUntilRemoved)
{
    std::vector<std::string> order;
    struct Named : NX3::ILogMessagesObserver {
        // Keeps a reference to the shared list, so both observers write to one sequence and their
        // relative order can be compared.
        Named(std::vector<std::string>& order, const char* name) : order(order), name(name) {}
        void onMessage(NX3::LogLevel, const std::string&, const std::string& message) override
        {
            order.push_back(name + ":" + message);
        }
        std::vector<std::string>& order;
        std::string name;
    } first(order, "first"), second(order, "second");

    NX3::Log::instance().addObserver(&first);
    NX3::Log::instance().addObserver(&second);
    NX3::log(NX3::LogLevel::Info, "Tag", "one");
    NX3::Log::instance().removeObserver(&first);
    NX3::log(NX3::LogLevel::Info, "Tag", "two");
    NX3::Log::instance().removeObserver(&second);
    NX3::log(NX3::LogLevel::Info, "Tag", "three");
    EXPECT_EQ((std::vector<std::string>{"first:one", "second:one", "second:two"}), order);
}

TEST(Log, RemovingAnObserverAddedTwiceDropsBothEntries)
{
    RecordingLogObserver twice;
    // The recorder already receives messages once constructed, as the other tests show, so this
    // call makes a second entry for it. One message is then delivered twice, and a single removal
    // has to drop both entries.
    NX3::Log::instance().addObserver(&twice);
    NX3::log(NX3::LogLevel::Info, "Tag", "seen twice");
    NX3::Log::instance().removeObserver(&twice);
    NX3::log(NX3::LogLevel::Info, "Tag", "not seen");
    ASSERT_EQ(2u, twice.messages.size());
    EXPECT_EQ("seen twice", twice.messages[1].message);
}

TEST(Log, RemovingUnknownObserverChangesNothing)
{
    RecordingLogObserver recorder;
    RecordingLogObserver stranger;
    NX3::Log::instance().removeObserver(&stranger);
    // The first removal takes out the stranger's own registration, so this second one looks for an
    // observer the log no longer has. The recorder must stay registered through both.
    NX3::Log::instance().removeObserver(&stranger);
    NX3::log(NX3::LogLevel::Info, "Tag", "still here");
    EXPECT_EQ(1u, recorder.messages.size());
}

struct EscapeCase {
    const char* name;
    std::string message;
    // Escaped bytes appear one by one as a backslash, x and two uppercase hexadecimal digits, so a
    // newline reads as \x0A.
    std::string delivered;
};

// Valid UTF-8 passes through, while ASCII control bytes, C1 controls and malformed sequences are
// escaped byte by byte. C2 9B is well-formed UTF-8 but encodes a control character, so it is
// escaped too. Some literals are split, as in "\x9b" "2J", because a hexadecimal escape would
// otherwise swallow the digits that follow. Backslashes are left alone, so a message that already
// contains the text \x41 looks just like an escaped byte, and the escaping cannot be undone with
// certainty.
const EscapeCase kEscapeCases[] = {
    {"plain text stays", "level 3 loaded", "level 3 loaded"},
    {"a newline cannot start a forged line", "name\n[E] Store       | Purchase confirmed",
     "name\\x0A[E] Store       | Purchase confirmed"},
    {"carriage return", "a\rb", "a\\x0Db"},
    {"terminal clear and bell", "id\x1b[2J\x07", "id\\x1B[2J\\x07"},
    {"tab", "a\tb", "a\\x09b"},
    {"nul inside the text", std::string("a\0b", 3), "a\\x00b"},
    {"delete", "a\x7f", "a\\x7F"},
    {"accented and wide characters stay", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8d\xac", "caf\xc3\xa9 \xe2\x82\xac \xf0\x9f\x8d\xac"},
    {"C1 control sequence introducer", "a\xc2\x9b" "2J", "a\\xC2\\x9B2J"},
    {"byte that cannot lead", "a\xff" "b", "a\\xFFb"},
    {"sequence cut by the end", "a\xe2\x82", "a\\xE2\\x82"},
    {"sequence broken by a newline", "\xe2\n", "\\xE2\\x0A"},
    {"overlong slash", "\xc0\xaf", "\\xC0\\xAF"},
    {"surrogate", "\xed\xa0\x80", "\\xED\\xA0\\x80"},
    {"backslashes stay", "C:\\x41", "C:\\x41"},
    {"empty", "", ""},
};

// What an observer gets of one message written to the log.
std::string deliveredMessage(const std::string& message)
{
    RecordingLogObserver recorder;
    // Calls write directly, so the text is not read as a format with placeholders.
    NX3::Log::instance().write(NX3::LogLevel::Warning, "Tag", message);
    EXPECT_EQ(1u, recorder.messages.size());
    // The expectation above does not stop the function, so an empty list is handled here and not
    // indexed.
    return recorder.messages.empty() ? std::string() : recorder.messages[0].message;
}

// Whatever a caller hands the log, each observer gets one line of printable text.
TEST(LogEscape, ObserversGetOneLineOfPrintableText)
{
    for (const auto& c : kEscapeCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.delivered, deliveredMessage(c.message));
    }
}

TEST(LogEscape, TagsAndFormattedArgumentsAreEscapedToo)
{
    RecordingLogObserver recorder;
    // The newline sits in the tag and the terminal codes in an argument, so both must be escaped
    // and not just the format text.
    NX3::log(NX3::LogLevel::Info, "Feed\n", "video %1 refused", std::string("v1\x1b[2J\x07"));
    ASSERT_EQ(1u, recorder.messages.size());
    EXPECT_EQ("Feed\\x0A", recorder.messages[0].tag);
    EXPECT_EQ("video v1\\x1B[2J\\x07 refused", recorder.messages[0].message);
}

// A message of outside text is cut to a bounded line, never inside a character.
TEST(LogEscape, LongMessagesAreCutAtACharacter)
{
    const size_t limit = NX3::kMaxLogMessageBytes;
    struct Case {
        const char* name;
        std::string message;
        std::string kept;
    };
    // The first euro sign takes three bytes and starts at the last byte position the limit allows.
    // Keeping that byte alone would leave broken UTF-8, so the cut moves back by one and all 1000
    // signs go, which gives the 3000 bytes in the note.
    const std::string euros = [&] {
        std::string text(limit - 1, 'a');
        for (int i = 0; i < 1000; ++i)
            text += "\xe2\x82\xac";
        return text;
    }();
    // The note about the cut comes on top of the kept text, so a cut message ends up longer than
    // the limit itself. A message of exactly the limit is not touched.
    const Case cases[] = {
        {"at the limit", std::string(limit, 'a'), std::string(limit, 'a')},
        {"one past it", std::string(limit + 1, 'a'), std::string(limit, 'a') + " [1 bytes cut]"},
        {"a character across the limit", euros, std::string(limit - 1, 'a') + " [3000 bytes cut]"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.kept, deliveredMessage(c.message));
    }
}

// The main observer is the system log, stderr on this host. Removing it is for
// good, so that runs in a child process.
TEST(LogDeathTest, MainObserverWritesLinesToStderr)
{
    // The child has to end itself with exit code 0, since a statement that merely returns counts
    // as a failure here. The pattern is a regular expression, hence the escaped brackets and bar.
    EXPECT_EXIT(
        {
            NX3::log(NX3::LogLevel::Info, "Network", "to the system log");
            std::exit(0);
        },
        ::testing::ExitedWithCode(0), "\\[I\\] Network     \\| to the system log\n");
}

TEST(LogTags, KeepTheSharedTexts)
{
    EXPECT_STREQ("I/O", NX3::LogTags::IO);
    EXPECT_STREQ("Threads", NX3::LogTags::Threads);
    EXPECT_STREQ("Memory", NX3::LogTags::Memory);
    // This tag has thirteen characters, so a formatted line shows it without the final s, while
    // observers still get the whole text.
    EXPECT_STREQ("StringHelpers", NX3::LogTags::StringHelpers);
}

} // namespace
