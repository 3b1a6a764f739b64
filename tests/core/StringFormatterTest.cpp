/*
 * Checks how numbered placeholders are replaced by the text of their arguments, and that malformed
 * placeholders and those naming an absent argument stay in the output as written. Most checks run
 * from tables of expected text, where SCOPED_TRACE names the failing row.
 */
#include "nxkit/core/StringFormatter.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct FormatCase {
    const char* name;
    const char* format;
    std::string expected;
};

// Two arguments: "a" and 7.
const FormatCase kTwoArgumentCases[] = {
    {"plain text", "hello", "hello"},
    {"empty format", "", ""},
    {"first and second", "%1 %2", "a 7"},
    {"reordered and repeated", "%2-%1-%2", "7-a-7"},
    {"adjacent", "%1%1", "aa"},
    {"one digit only", "%12", "a2"},
    {"missing argument stays", "%3", "%3"},
    {"percent zero stays", "%0", "%0"},
    {"braced", "%{2}", "7"},
    {"braced with leading zero", "%{01}", "a"},
    {"braced zero stays", "%{0}", "%{0}"},
    {"braced missing stays", "%{12}", "%{12}"},
    {"empty braces stay", "%{}", "%{}"},
    {"non-digit braces stay", "%{x}", "%{x}"},
    {"unclosed braces stay", "%{1", "%{1"},
    {"braces with trailing junk stay", "%{1x}", "%{1x}"},
    {"huge braced number stays", "%{99999999999999999999999}", "%{99999999999999999999999}"},
    {"double percent", "100%%", "100%"},
    {"double percent before digit", "%%1", "%1"},
    {"trailing percent stays", "100%", "100%"},
    {"percent before letter stays", "%d", "%d"},
    {"percent then placeholder", "%%%1", "%a"},
};

TEST(StringFormatter, ExpandsPlaceholders)
{
    // Without braces a placeholder takes a single digit, so "%12" is argument 1 followed by a
    // literal 2, giving "a2". Percent pairs are consumed from the left: "%%%1" is an escaped
    // percent and then "%1", giving "%a".
    for (const auto& c : kTwoArgumentCases) {
        SCOPED_TRACE(c.name);
        NX3::StringFormatter<char> formatter;
        EXPECT_EQ(c.expected, formatter.format(c.format, std::string("a"), 7));
    }
}

TEST(StringFormatter, WithoutArgumentsKeepsPlaceholders)
{
    NX3::StringFormatter<char> formatter;
    // A double percent still shrinks to one when there are no arguments, while the lone percent at
    // the end is kept.
    EXPECT_EQ("%1 %{1} % %", formatter.format("%1 %{1} %% %"));
}

TEST(StringFormatter, ArgumentTextIsNotExpandedAgain)
{
    // The "%2" brought in by the first argument must survive; scanning the result again would give
    // "xzy-z".
    EXPECT_EQ("x%2y-z", NX3::formatString("%1-%2", "x%2y", "z"));
}

TEST(StringFormatter, BracesReachBeyondNine)
{
    // Only braces reach the tenth argument, 'j'; the bare "%10" is argument 1, 'a', followed by 0.
    EXPECT_EQ("j a0 j", NX3::formatString("%{10} %10 %{10}", 'a', 'b', 'c', 'd', 'e', 'f', 'g', 'h', 'i', 'j'));
}

// The text is formatted while the row is built, so rows can use different argument types and still
// share one loop.
struct ValueCase {
    const char* name;
    std::string text;
    std::string expected;
};

TEST(StringFormatter, WritesValuesWithDefaultStreamSettings)
{
    const char* cString = "text";
    char mutableText[] = "mutable";
    // Default stream settings keep six significant digits, which turns 1234567.0f into
    // "1.23457e+06", and write bools as 1 and 0. The NUL row passes explicit lengths, because a
    // plain literal would end at the NUL.
    const ValueCase cases[] = {
        {"negative int", NX3::formatString("%1", -42), "-42"},
        {"long long", NX3::formatString("%1", 9000000000LL), "9000000000"},
        {"no grouping", NX3::formatString("%1", 1234567), "1234567"},
        {"unsigned short", NX3::formatString("%1", static_cast<unsigned short>(65535)), "65535"},
        {"unsigned long", NX3::formatString("%1", 4000000000UL), "4000000000"},
        {"float half", NX3::formatString("%1", 0.5f), "0.5"},
        {"float two", NX3::formatString("%1", 2.0f), "2"},
        {"float tenth", NX3::formatString("%1", 0.1f), "0.1"},
        {"float large", NX3::formatString("%1", 1234567.0f), "1.23457e+06"},
        {"float 1e8", NX3::formatString("%1", 100000000.0f), "1e+08"},
        {"bool true", NX3::formatString("%1", true), "1"},
        {"bool false", NX3::formatString("%1", false), "0"},
        {"const char*", NX3::formatString("%1", cString), "text"},
        {"char*", NX3::formatString("%1", static_cast<char*>(mutableText)), "mutable"},
        {"string with NUL", NX3::formatString("%1", std::string("a\0b", 3)), std::string("a\0b", 3)},
        {"moved string", NX3::formatString("%1", std::string("moved")), "moved"},
        {"mixed", NX3::formatString("%1/%2 %3", 3, 4, "done"), "3/4 done"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, c.text);
    }
}

} // namespace
