/*
 * Exercises the string helpers for prefixes, splitting, trimming, lower case, integer parsing and
 * conversion between UTF-8 and UTF-32. Each table row holds an input with its expected result, and
 * some tables serve two tests so that related functions are held to the same data. Where a helper
 * reports bad input through the log, a RecordingLogObserver is created before the call and its
 * messages are checked afterwards.
 */
#include "nxkit/core/StringHelpers.h"

#include "tests/core/RecordingLogObserver.h"

#include <gtest/gtest.h>

#include <climits>
#include <locale>
#include <string>
#include <vector>

namespace {

using namespace NX3::StringHelpers;

struct StartsWithCase {
    const char* name;
    std::string string;
    std::string prefix;
    bool expected;
};

TEST(StringHelpers, StartsWith)
{
    const StartsWithCase cases[] = {
        {"empty prefix", "abc", "", true},
        {"both empty", "", "", true},
        {"proper prefix", "abc", "ab", true},
        {"whole string", "abc", "abc", true},
        {"longer prefix", "ab", "abc", false},
        {"different byte", "abc", "abd", false},
        {"case matters", "Abc", "a", false},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, startsWith(c.string, c.prefix));
    }
}

struct SplitCase {
    const char* name;
    std::string string;
    std::string delimiter;
    std::vector<std::string> expected;
};

TEST(StringHelpers, SplitLeavesOutEmptyPieces)
{
    // The delimiter is matched as a whole, so "a::b:c" splits at the double colon and keeps the
    // single one in "b:c". Empty pieces vanish wherever they fall: ",a,,b," gives just "a" and
    // "b".
    const SplitCase cases[] = {
        {"simple", "a,b,c", ",", {"a", "b", "c"}},
        {"empty pieces dropped", ",a,,b,", ",", {"a", "b"}},
        {"empty string", "", ",", {}},
        {"only delimiters", ",,,", ",", {}},
        {"no delimiter", "abc", ",", {"abc"}},
        {"spaces are kept", " a , b ", ",", {" a ", " b "}},
        {"long delimiter", "a::b:c", "::", {"a", "b:c"}},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.expected, split(c.string, c.delimiter));
    }
}

TEST(StringHelpers, SplitWithEmptyDelimiterKeepsStringWholeAndLogs)
{
    RecordingLogObserver recorder;
    // With nothing to split at, the whole string comes back as one piece, and the call reports one
    // error.
    EXPECT_EQ((std::vector<std::string>{"a,b"}), split("a,b", ""));
    ASSERT_EQ(1u, recorder.messages.size());
    EXPECT_EQ(NX3::LogLevel::Error, recorder.messages[0].level);
}

// One input carries three expectations, so the one-sided trims and the full trim are compared on
// the same string.
struct TrimCase {
    const char* name;
    std::string string;
    std::string characters;
    std::string left;
    std::string right;
    std::string both;
};

TEST(StringHelpers, Trims)
{
    // The characters form a set, not a sequence: "xy" strips the leading "xx" as well as the
    // trailing "yy". An empty set removes nothing.
    const TrimCase cases[] = {
        {"space and tab", " \t a b\t ", " \t", "a b\t ", " \t a b", "a b"},
        {"all in set", " \t ", " \t", "", "", ""},
        {"empty set", "  x  ", "", "  x  ", "  x  ", "  x  "},
        {"empty string", "", " ", "", "", ""},
        {"nothing to trim", "abc", " ", "abc", "abc", "abc"},
        {"other characters", "xxabcyy", "xy", "abcyy", "xxabc", "abc"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.left, trimLeft(c.string, c.characters));
        EXPECT_EQ(c.right, trimRight(c.string, c.characters));
        EXPECT_EQ(c.both, trim(c.string, c.characters));
    }
}

TEST(StringHelpers, ToLowerWorksByteByByte)
{
    // The locale is passed in explicitly, so the result does not depend on the global locale of
    // the process.
    const std::locale classic = std::locale::classic();
    EXPECT_EQ("candy, rope 42", toLower("CaNDy, RoPE 42", classic));
    // multi-byte UTF-8 passes through untouched in the C locale
    EXPECT_EQ("\xC3\x89t\xC3\xA9", toLower("\xC3\x89T\xC3\xA9", classic));
}

TEST(StringHelpers, IsNullOrEmpty)
{
    // Null counts as empty and must not be read through, while a single space is content.
    EXPECT_TRUE(isNullOrEmpty(nullptr));
    EXPECT_TRUE(isNullOrEmpty(""));
    EXPECT_FALSE(isNullOrEmpty(" "));
}

// A null logged means the conversion must stay silent. When ok is false the tests ignore value and
// expect their own marker instead.
struct ToIntCase {
    const char* name;
    std::string string;
    bool ok;
    int value;
    const char* logged;
};

// Parsing accepts leading space and a sign, and stops at the first character that is not a digit,
// so "12abc" gives 12. Failures come in two kinds with different messages: no digits at all, or a
// number outside int. 2147483648 is one above INT_MAX, and the last row does not fit 64 bits
// either, yet must report the same way.
const ToIntCase kToIntCases[] = {
    {"plain", "42", true, 42, nullptr},
    {"leading space", " 42", true, 42, nullptr},
    {"negative", "-7", true, -7, nullptr},
    {"plus sign", "+5", true, 5, nullptr},
    {"trailing letters ignored", "12abc", true, 12, nullptr},
    {"int max", "2147483647", true, INT_MAX, nullptr},
    {"int min", "-2147483648", true, INT_MIN, nullptr},
    {"letters only", "abc", false, 0, "String \"abc\" is not a valid integer number."},
    {"empty", "", false, 0, "String \"\" is not a valid integer number."},
    {"sign only", "-", false, 0, "String \"-\" is not a valid integer number."},
    {"just above int", "2147483648", false, 0, "Integer number \"2147483648\" is out of range."},
    {"eleven digits", "99999999999", false, 0, "Integer number \"99999999999\" is out of range."},
    {"beyond 64 bits", "-99999999999999999999", false, 0,
     "Integer number \"-99999999999999999999\" is out of range."},
};

TEST(StringHelpers, ToIntWithPointer)
{
    for (const auto& c : kToIntCases) {
        SCOPED_TRACE(c.name);
        RecordingLogObserver recorder;
        // 1234 is no row's result, so finding it afterwards shows that a failed conversion left
        // the output untouched.
        int value = 1234;
        EXPECT_EQ(c.ok, toInt(c.string, &value));
        EXPECT_EQ(c.ok ? c.value : 1234, value);
        if (c.logged) {
            // Stops the test here if nothing was logged, before messages[0] is read.
            ASSERT_EQ(1u, recorder.messages.size());
            EXPECT_EQ(NX3::LogLevel::Error, recorder.messages[0].level);
            EXPECT_EQ("StringHelpers", recorder.messages[0].tag);
            EXPECT_EQ(c.logged, recorder.messages[0].message);
        } else {
            EXPECT_TRUE(recorder.messages.empty());
        }
    }
}

TEST(StringHelpers, ToIntWithDefault)
{
    for (const auto& c : kToIntCases) {
        SCOPED_TRACE(c.name);
        RecordingLogObserver recorder;
        // A failed conversion returns the default, and -99 is no row's value, so the two cannot be
        // confused. The error is still logged, exactly as in the pointer form.
        EXPECT_EQ(c.ok ? c.value : -99, toInt(c.string, -99));
        EXPECT_EQ(c.logged ? 1u : 0u, recorder.messages.size());
    }
}

struct Utf8Case {
    const char* name;
    std::string bytes;
    bool ok;
    std::u32string text;
};

// Accepted rows sit at the edges of the valid ranges: U+D7FF and U+E000 on either side of the
// surrogates, and U+10FFFF at the top. Refused rows include surrogates, values beyond the top (F4
// 90 80 80 would be U+110000), cut-off sequences and overlong forms, such as C0 AF, which spells
// the slash 2F in two bytes. The last literal is split in two because the A would otherwise be
// taken as another hex digit of the escape.
const Utf8Case kUtf8Cases[] = {
    {"empty", "", true, U""},
    {"ascii", "abc", true, U"abc"},
    {"embedded NUL", std::string("a\0b", 3), true, std::u32string(U"a\0b", 3)},
    {"two bytes", "\xC3\xA9", true, U"\u00E9"},
    {"three bytes", "\xE2\x82\xAC", true, U"\u20AC"},
    {"four bytes", "\xF0\x9F\x98\x80", true, U"\U0001F600"},
    {"byte order mark kept", "\xEF\xBB\xBFx", true, U"\uFEFFx"},
    {"largest two-byte", "\xDF\xBF", true, U"\u07FF"},
    {"last before surrogates", "\xED\x9F\xBF", true, U"\uD7FF"},
    {"first after surrogates", "\xEE\x80\x80", true, U"\uE000"},
    {"largest code point", "\xF4\x8F\xBF\xBF", true, U"\U0010FFFF"},
    {"lone continuation", "\x80", false, U""},
    {"continuation after ascii", "a\xBF", false, U""},
    {"overlong slash", "\xC0\xAF", false, U""},
    {"overlong C1", "\xC1\xBF", false, U""},
    {"overlong three bytes", "\xE0\x80\xAF", false, U""},
    {"overlong four bytes", "\xF0\x80\x80\xAF", false, U""},
    {"lone high surrogate", "\xED\xA0\x80", false, U""},
    {"lone low surrogate", "\xED\xBF\xBF", false, U""},
    {"above U+10FFFF", "\xF4\x90\x80\x80", false, U""},
    {"F5 lead", "\xF5\x80\x80\x80", false, U""},
    {"FF byte", "\xFF", false, U""},
    {"truncated two bytes", "\xC3", false, U""},
    {"truncated three bytes", "ab\xE2\x82", false, U""},
    {"truncated four bytes", "\xF0\x9F\x98", false, U""},
    {"lead followed by ascii", "\xC3" "A", false, U""},
};

TEST(StringHelpersUtf8, DecodesStrictly)
{
    for (const auto& c : kUtf8Cases) {
        SCOPED_TRACE(c.name);
        RecordingLogObserver recorder;
        // One bad byte empties the whole result: "a\xBF" gives no text at all, not the "a" before
        // the error.
        EXPECT_EQ(c.text, utf8ToUtf32(c.bytes));
        if (c.ok) {
            EXPECT_TRUE(recorder.messages.empty());
        } else {
            ASSERT_EQ(1u, recorder.messages.size());
            EXPECT_EQ("StringHelpers", recorder.messages[0].tag);
            EXPECT_EQ("utf8ToUtf32 exception: wstring_convert: from_bytes error", recorder.messages[0].message);
        }
    }
}

TEST(StringHelpersUtf8, EncodesWhatItDecodes)
{
    for (const auto& c : kUtf8Cases) {
        // Refused rows have empty text, which cannot be encoded back into their bytes.
        if (!c.ok)
            continue;
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.bytes, utf32ToUtf8(c.text));
    }
}

struct Utf32Case {
    const char* name;
    std::u32string text;
};

TEST(StringHelpersUtf8, RejectsUnencodableCodePoints)
{
    // Both ends of the surrogate range and the first value above U+10FFFF are tried. The row that
    // starts with "ok" shows that valid text before the bad code point is dropped too.
    const Utf32Case cases[] = {
        {"high surrogate", std::u32string(1, char32_t(0xD800))},
        {"low surrogate after text", U"ok" + std::u32string(1, char32_t(0xDFFF))},
        {"above U+10FFFF", std::u32string(1, char32_t(0x110000))},
        {"all bits set", std::u32string(1, char32_t(0xFFFFFFFF))},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        RecordingLogObserver recorder;
        EXPECT_EQ("", utf32ToUtf8(c.text));
        ASSERT_EQ(1u, recorder.messages.size());
        EXPECT_EQ(NX3::LogLevel::Error, recorder.messages[0].level);
        EXPECT_EQ("utf32ToUtf8 exception: wstring_convert: to_bytes error", recorder.messages[0].message);
    }
}

} // namespace
