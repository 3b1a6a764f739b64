#include "TrackedObject.h"

#include "nxkit/core/PlaceholderFormat.h"
#include "nxkit/core/ZString.h"

#include <gtest/gtest.h>

namespace {

TEST(PlaceholderFormat, SubstitutesPlaceholders)
{
    struct Case {
        const char* name;
        std::string text;
        std::vector<std::string> arguments;
        std::string expected;
    };
    const Case cases[] = {
        {"two in order", "%1-%2", {"3", "7"}, "3-7"},
        {"swapped", "%2 %1", {"a", "b"}, "b a"},
        {"repeated", "%1%1", {"x"}, "xx"},
        {"%10 with two arguments stays", "%10", {"a", "b"}, "%10"},
        {"%10 with ten arguments", "<%10>", {"1", "2", "3", "4", "5", "6", "7", "8", "9", "ten"}, "<ten>"},
        {"trailing percent", "100%", {"x"}, "100%"},
        {"missing argument stays", "%1 %3", {"a", "b"}, "a %3"},
        {"zero stays", "%0", {"a"}, "%0"},
        {"no arguments", "%1", {}, "%1"},
        {"doubled percent is no escape", "%%1", {"x"}, "%x"},
        {"argument text is not expanded again", "%1 %2", {"%2", "y"}, "%2 y"},
        {"argument holding %1 itself", "[%1]", {"%1"}, "[%1]"},
        {"unused arguments ignored", "only", {"a"}, "only"},
        {"huge number stays", "%99999999999999999999999", {"a"}, "%99999999999999999999999"},
        {"percent before letters", "%a%1", {"b"}, "%ab"},
        {"leading zero digits", "%01", {"x"}, "x"},
        {"empty", "", {"a"}, ""},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(NX::substitutePlaceholders(c.text, c.arguments), c.expected);
    }
}

class FormatStringTest : public PoolTest {};

TEST_F(FormatStringTest, ConvertsEachArgumentKind)
{
    ZString* zeroInside = ZString::createWithUtf32(U"ab\0cd", 5);
    struct Case {
        const char* name;
        std::string actual;
        std::string expected;
    };
    const Case cases[] = {
        {"int32", NX::formatString("%1", -12), "-12"},
        {"int64", NX::formatString("%1", int64_t{-9000000000}), "-9000000000"},
        {"float", NX::formatString("%1", 1.5f), "1.5"},
        {"float large", NX::formatString("%1", 100000000.0f), "1e+08"},
        {"double", NX::formatString("%1", 0.1), "0.1"},
        {"double six digits", NX::formatString("%1", 1234567.0), "1.23457e+06"},
        {"c string", NX::formatString("%1", "text"), "text"},
        {"std string", NX::formatString("%1", std::string("bytes")), "bytes"},
        {"zstring utf8", NX::formatString("%1", ZString::createWithUtf32(U"\u00E9")), "\xC3\xA9"},
        {"zstring stops at zero unit", NX::formatString("%1", zeroInside), "ab"},
        {"null zstring", NX::formatString("%1", static_cast<ZString*>(nullptr)), ""},
        {"mixed", NX::formatString("%1_USED %2", ZString::createWithUtf32(U"HINT"), 4), "HINT_USED 4"},
        {"c string and zstring", NX::formatString("%2-%1", "a", ZString::createWithUtf32(U"b")), "b-a"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.actual, c.expected);
    }
}

TEST_F(FormatStringTest, ZStringFormatAndNumberFactories)
{
    struct Case {
        const char* name;
        ZString* actual;
        std::u32string expected;
    };
    ZString* levelTemplate = ZString::createWithUtf32(U"%1-%2");
    const Case cases[] = {
        {"float tenth", ZString::format(ZString::createWithUtf32(U"%1"), 0.1f), U"0.1"},
        {"float large", ZString::format(ZString::createWithUtf32(U"%1"), 1234567.0f), U"1.23457e+06"},
        {"two ints", ZString::format(levelTemplate, 3, 7), U"3-7"},
        {"zstring arguments", ZString::format(levelTemplate, ZString::createWithUtf32(U"a"), ZString::createWithUtf32(U"\u00E9")), U"a-\u00E9"},
        {"byte template int64", ZString::format("id%1", int64_t{5}), U"id5"},
        {"byte template and c string", ZString::format("%1/%2", "dir", ZString::createWithUtf32(U"f")), U"dir/f"},
        {"non-ascii template", ZString::format(ZString::createWithUtf32(U"\u00E9%1"), 1), U"\u00E91"},
        {"createWithInt", ZString::createWithInt(INT32_MIN), U"-2147483648"},
        {"createWithLong", ZString::createWithLong(123456789012LL), U"123456789012"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.actual->getText(), c.expected);
    }
    EXPECT_EQ(NX::intToStdString(-7), "-7");
    EXPECT_EQ(NX::zstringToStdString(nullptr), "");
}

} // namespace
