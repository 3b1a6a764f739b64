#include "nxkit/core/Utf8.h"

#include "nxkit/core/StringHelpers.h"
#include "tests/core/RecordingLogObserver.h"

#include <gtest/gtest.h>

#include <string>

namespace {

struct DecodeCase {
    const char* name;
    std::string bytes;
    std::u32string text;
};

const DecodeCase kDecodeCases[] = {
    {"empty", "", U""},
    {"ascii", "abc", U"abc"},
    {"embedded zero", std::string("a\0b", 3), std::u32string(U"a\0b", 3)},
    {"two bytes", "\xC3\xA9", U"\u00E9"},
    {"three bytes", "\xE2\x82\xAC", U"\u20AC"},
    {"four bytes", "\xF0\x9F\x98\x80", U"\U0001F600"},
    {"largest scalar", "\xF4\x8F\xBF\xBF", U"\U0010FFFF"},
    {"byte order mark kept", "\xEF\xBB\xBF" "a", U"\uFEFFa"},
    {"last before surrogates", "\xED\x9F\xBF", U"\uD7FF"},
    {"first after surrogates", "\xEE\x80\x80", U"\uE000"},
    {"broken sequence rereads the byte", "\xC3" "A", U"\uFFFDA"},
    {"broken by a lead byte", "\xE2\x82\xC3\xA9", U"\uFFFD\u00E9"},
    {"stray continuation", "a\x80" "b", U"a\uFFFDb"},
    {"invalid lead F8", "\xF8", U"\uFFFD"},
    {"invalid lead FF", "\xFF" "a", U"\uFFFDa"},
    {"truncated at end is dropped", "\xE2\x82", U""},
    {"truncated four bytes after text", "ok\xF0\x9F\x98", U"ok"},
    {"overlong slash", "\xC0\xAF", U"\uFFFD"},
    {"overlong nul", "\xC0\x80", U"\uFFFD"},
    {"overlong three bytes", "\xE0\x80\xAF", U"\uFFFD"},
    {"overlong four bytes", "\xF0\x82\x82\xAC", U"\uFFFD"},
    {"high surrogate", "\xED\xA0\x80", U"\uFFFD"},
    {"low surrogate", "\xED\xBF\xBF", U"\uFFFD"},
    {"above U+10FFFF", "\xF4\x90\x80\x80", U"\uFFFD"},
    {"lead F5", "\xF5\x80\x80\x80" "x", U"\uFFFDx"},
};

TEST(Utf8, DecodesWithReplacementCharacters)
{
    for (const DecodeCase& c : kDecodeCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NX::utf8ToUtf32(c.bytes.data(), c.bytes.size()), c.text);
    }
}

struct EncodeCase {
    const char* name;
    std::u32string text;
    std::string bytes;
};

const EncodeCase kEncodeCases[] = {
    {"empty", U"", ""},
    {"ascii", U"abc", "abc"},
    {"U+007F", U"\u007F", "\x7F"},
    {"U+0080", U"\u0080", "\xC2\x80"},
    {"U+07FF", U"\u07FF", "\xDF\xBF"},
    {"U+0800", U"\u0800", "\xE0\xA0\x80"},
    {"U+D7FF", U"\uD7FF", "\xED\x9F\xBF"},
    {"U+E000", U"\uE000", "\xEE\x80\x80"},
    {"U+FFFF", U"\uFFFF", "\xEF\xBF\xBF"},
    {"U+10000", U"\U00010000", "\xF0\x90\x80\x80"},
    {"U+10FFFF", U"\U0010FFFF", "\xF4\x8F\xBF\xBF"},
    {"stops at a surrogate", std::u32string{U'a', U'b', 0xD800, U'c'}, "ab"},
    {"stops at a low surrogate", std::u32string{U'a', 0xDFFF}, "a"},
    {"stops above U+10FFFF", std::u32string{U'x', 0x110000, U'y'}, "x"},
    {"stops at a huge unit", std::u32string{0xFFFFFFFF}, ""},
};

TEST(Utf8, EncodesUntilTheFirstInvalidUnit)
{
    for (const EncodeCase& c : kEncodeCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NX::utf32ToUtf8(c.text.data(), c.text.size()), c.bytes);
    }
}

// The strict contract is the same codec: it fails (and logs) exactly where the
// lenient one repairs or stops, and agrees with it everywhere else.
TEST(Utf8, StrictWrappersFailExactlyWhereTheLenientOnesRepair)
{
    for (const DecodeCase& c : kDecodeCases) {
        SCOPED_TRACE(c.name);
        const bool repaired = NX::utf32ToUtf8(c.text.data(), c.text.size()) != c.bytes;
        RecordingLogObserver log;
        EXPECT_EQ(repaired ? std::u32string() : c.text, NX3::StringHelpers::utf8ToUtf32(c.bytes));
        EXPECT_EQ(repaired, log.contains("utf8ToUtf32 exception"));
    }
    for (const EncodeCase& c : kEncodeCases) {
        SCOPED_TRACE(c.name);
        const bool stopped = NX::utf8ToUtf32(c.bytes.data(), c.bytes.size()) != c.text;
        RecordingLogObserver log;
        EXPECT_EQ(stopped ? std::string() : c.bytes, NX3::StringHelpers::utf32ToUtf8(c.text));
        EXPECT_EQ(stopped, log.contains("utf32ToUtf8 exception"));
    }
}

TEST(Utf8, EveryScalarValueRoundTrips)
{
    std::u32string all;
    for (char32_t u = 0; u <= 0x10FFFF; ++u) {
        if (u < 0xD800 || u > 0xDFFF)
            all.push_back(u);
    }
    const std::string bytes = NX::utf32ToUtf8(all.data(), all.size());
    EXPECT_EQ(NX::utf8ToUtf32(bytes.data(), bytes.size()), all);
}

} // namespace
