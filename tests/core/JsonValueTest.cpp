/*
 * Checks JSON text and JsonValue trees against each other in both directions. Tables drive the
 * plain cases: a text is parsed and written back, or a value built in code is written, and the
 * result is compared with an exact string. Round-trip tests then join the two halves, and the last
 * tests look at the fields and element access directly. Nesting tests also count log lines,
 * because a refused text differs from an ordinary failed read by the error it logs.
 */
#include "nxkit/core/JsonValue.h"

#include "tests/core/RecordingLogObserver.h"

#include <gtest/gtest.h>

#include <climits>
#include <cmath>
#include <limits>
#include <string>

namespace {

struct ReadCase {
    const char* name;
    std::string text;
    std::string written; // "null" when the text does not read
};

// The expected text is the canonical written form, so a row checks the reader and the writer
// together: "[1e5]" reads as a double and is written with six decimals as 100000.000000. Failures
// differ by place. A bad scalar fails the container that holds it, a failed nested array is
// dropped from its parent array, and a failed nested object becomes a null member. Integers have a
// gap: 2147483648 does not fit an int and fails, while a number beyond 64 bits reads as a double.
const ReadCase kReadCases[] = {
    // top level
    {"empty text", "", "null"},
    {"number at top level", "42", "null"},
    {"string at top level", "\"a\"", "null"},
    {"lone bracket", "[", "null"},
    {"unclosed array", "[1", "null"},
    {"mismatched outer brackets", "[1}", "null"},
    {"empty object with blanks around", "  {}  ", "{}"},
    {"blank inside braces", "{ }", "null"},
    {"blank inside brackets", "[ ]", "[]"},
    // arrays
    {"nulls are left out", "[1,null,2]", "[1,2]"},
    {"NULL any case", "[NULL,nUlL]", "[]"},
    {"trailing comma", "[1,]", "[1]"},
    {"leading and double commas", "[,1,,2]", "[1,2]"},
    {"spaces inside a number", "[1 2]", "[12]"},
    {"bools any case", "[TRUE, False]", "[true,false]"},
    {"nested", "[1,[2,[3]],{\"k\":[]}]", "[1,[2,[3]],{\"k\":[]}]"},
    {"failed nested array is dropped", "[1,[.5],2]", "[1,2]"},
    {"wrong closing bracket", "[[1}]", "null"},
    {"unmatched nested bracket", "[[1]", "null"},
    {"scalar before bracket", "[1[2]]", "null"},
    {"quote inside a scalar", "[a\"b]", "null"},
    {"unknown word", "[yes]", "null"},
    // numbers
    {"int max", "[2147483647]", "[2147483647]"},
    {"int min", "[-2147483648]", "[-2147483648]"},
    {"above int", "[2147483648]", "null"},
    {"below int", "[-2147483649]", "null"},
    {"plus sign", "[+5]", "[5]"},
    {"double", "[1.5]", "[1.500000]"},
    {"dot first", "[.5]", "null"},
    {"dot last", "[5.]", "[5.000000]"},
    {"exponent", "[1e5]", "[100000.000000]"},
    {"negative exponent", "[25E-1]", "[2.500000]"},
    {"exponent first", "[e5]", "null"},
    {"two exponents", "[1e5e5]", "null"},
    {"exponent without digits", "[1e]", "null"},
    {"double out of range", "[1e999]", "null"},
    {"trailing bytes", "[12ab]", "null"},
    {"beyond 64 bits reads as double", "[99999999999999999999]", "[100000000000000000000.000000]"},
    // strings
    {"string is trimmed", "[\"  hi  \"]", "[\"hi\"]"},
    {"escapes", "[\"a\\\"b\\\\c\\/d\\ne\\tf\\bg\\fh\\ri\"]", "[\"a\\\"b\\\\c/d\\ne\\tf\\bg\\fh\\ri\"]"},
    {"unicode escape keeps the low byte", "[\"\\u0041\\u1234\"]", "[\"A4\"]"},
    {"short unicode escape is dropped", "[\"x\\u12\"]", "[\"x12\"]"},
    {"unknown escape is dropped", "[\"a\\qb\"]", "[\"ab\"]"},
    {"unterminated string", "[\"abc]", "null"},
    {"closing bracket inside a string", "[\"a]b\",1]", "[\"a]b\",1]"},
    {"strings before a bracket without commas", "[\"a\" \"b\" [1]]", "[\"a\",\"b\",[1]]"},
    {"opening bracket inside a string", "[\"[\", 1]", "[\"[\",1]"},
    {"string ending in a backslash", "[\"a\\\\\"]", "[\"a\\\\\"]"},
    {"empty string", "[\"\"]", "[\"\"]"},
    // objects
    {"keys come out sorted", "{\"b\":1,\"a\":2}", "{\"a\":2,\"b\":1}"},
    {"repeated key keeps the later value", "{\"a\":1,\"a\":2}", "{\"a\":2}"},
    {"trailing comma in object", "{\"a\":1,}", "null"},
    {"empty key", "{\"\":1}", "{\"\":1}"},
    {"key empty once unescaped", "{\"\\q\":1}", "{\"\":1}"},
    {"missing colon", "{\"a\"1}", "null"},
    {"missing value is null", "{\"a\":}", "{\"a\":null}"},
    {"words", "{\"t\":true,\"f\":FALSE,\"n\":null}", "{\"f\":false,\"n\":null,\"t\":true}"},
    {"failed nested object is null", "{\"a\":{\"b\":.5},\"c\":1}", "{\"a\":null,\"c\":1}"},
    {"bad scalar fails the object", "{\"a\":.5}", "null"},
    {"blanks around values", "{ \"a\" : \"x\" , \"b\" : [ 1 ] }", "{\"a\":\"x\",\"b\":[1]}"},
    {"escaped quote in key", "{\"a\\\"b\":1}", "{\"a\\\"b\":1}"},
    {"array of objects", "[{\"a\":1},{\"b\":2}]", "[{\"a\":1},{\"b\":2}]"},
    {"coin-fruits table", "{\"7\":{\"3\":[1,0,2]},\"12\":{\"1\":[]}}", "{\"12\":{\"1\":[]},\"7\":{\"3\":[1,0,2]}}"},
};

TEST(JsonValueReader, ReadsTable)
{
    for (const auto& c : kReadCases) {
        SCOPED_TRACE(c.name);
        // A failed read gives a null value, which is written as "null", so failures need no
        // separate check here.
        EXPECT_EQ(c.written, JsonValue::parse(c.text).toString());
    }
}

// The written text cannot show the kind or the copies kept in the other numeric fields, so they
// are compared one by one.
TEST(JsonValueReader, KeepsKindsAndNumericCopies)
{
    const JsonValue value = JsonValue::parse("[7, -2.75, \"s\", true, {}, []]");
    ASSERT_EQ(JsonValue::KindArray, value.kind);
    ASSERT_EQ(6u, value.size());
    EXPECT_EQ(JsonValue::KindInt, value.at(0).kind);
    EXPECT_EQ(7, value.at(0).getInt());
    EXPECT_EQ(7.0f, value.at(0).floatValue);
    EXPECT_EQ(7.0, value.at(0).doubleValue);
    EXPECT_EQ(JsonValue::KindDouble, value.at(1).kind);
    // The int copy drops the fraction toward zero, so -2.75 gives -2 and not -3.
    EXPECT_EQ(-2, value.at(1).getInt());
    EXPECT_EQ(-2.75f, value.at(1).floatValue);
    EXPECT_EQ(JsonValue::KindString, value.at(2).kind);
    EXPECT_EQ("s", value.at(2).stringValue);
    EXPECT_EQ(JsonValue::KindBool, value.at(3).kind);
    EXPECT_TRUE(value.at(3).boolValue);
    EXPECT_EQ(JsonValue::KindObject, value.at(4).kind);
    EXPECT_EQ(JsonValue::KindArray, value.at(5).kind);
}

// Puts all opening characters before all closing ones, so nested(2, '[', ']') gives "[[]]". The
// depth must not be negative, since the cast to size_t would turn it into a huge length.
std::string nested(int depth, char open, char close)
{
    return std::string(static_cast<size_t>(depth), open) + std::string(static_cast<size_t>(depth), close);
}

// The cap is inclusive: exactly kMaxDepth levels still read, and nothing is logged.
TEST(JsonValueReader, ReadsNestingUpToTheCap)
{
    RecordingLogObserver log;
    const JsonValue value = JsonValue::parse(nested(JsonValue::kMaxDepth, '[', ']'));
    EXPECT_EQ(JsonValue::KindArray, value.kind);
    EXPECT_TRUE(log.messages.empty());
}

TEST(JsonValueReader, DeeperNestingReadsAsNullWithOneLogLine)
{
    // The loop runs from 0 through kMaxDepth, so it opens kMaxDepth + 1 objects, one past the cap,
    // and the same number of braces closes them. The text is well formed apart from its depth, so
    // depth is the sole reason to refuse it.
    const std::string deepObject = [] {
        std::string text;
        for (int i = 0; i <= JsonValue::kMaxDepth; ++i)
            text += "{\"k\":";
        text += "1";
        return text + std::string(JsonValue::kMaxDepth + 1, '}');
    }();
    // The second text is far past the cap, deep enough to strain a reader that recursed once per
    // level. The third hides the deep part between valid elements: the whole text must read as
    // null, unlike an ordinary failed nested array, which is merely dropped.
    const std::string texts[] = {
        nested(JsonValue::kMaxDepth + 1, '[', ']'),
        nested(200000, '[', ']'),
        "[1,[2," + nested(300, '[', ']') + "],3]",
        deepObject,
    };
    for (const auto& text : texts) {
        // The trace is cut to 40 characters because one of the texts is 400000 characters long.
        SCOPED_TRACE(text.substr(0, 40));
        // A fresh observer for each text makes the count below belong to that text alone.
        RecordingLogObserver log;
        EXPECT_EQ(JsonValue::KindNull, JsonValue::parse(text).kind);
        ASSERT_EQ(1u, log.messages.size());
        EXPECT_EQ(NX3::LogLevel::Error, log.messages[0].level);
        EXPECT_EQ("Nesting deeper than 256 levels, the text is not read", log.messages[0].message);
    }
}

TEST(JsonValueReader, BracketsInsideStringsDoNotCountAsNesting)
{
    // The string holds 1000 bracket pairs, well over the cap of 256, while the real nesting is one
    // level. Counting brackets without skipping strings would refuse it.
    const std::string text = "[\"" + nested(1000, '[', ']') + "\"]";
    const JsonValue value = JsonValue::parse(text);
    ASSERT_EQ(1u, value.size());
    EXPECT_EQ(nested(1000, '[', ']'), value.at(0).stringValue);
}

struct WriteCase {
    const char* name;
    JsonValue value;
    std::string written;
};

TEST(JsonValueWriter, WritesEachKind)
{
    // The length 9 in the control character row is needed because the literal contains a NUL,
    // where a plain char pointer would end. Null elements are written out, although the reader
    // leaves them out of arrays, so "[1,null,2]" would come back as "[1,2]".
    const WriteCase cases[] = {
        {"null", JsonValue(), "null"},
        {"int", JsonValue(-3), "-3"},
        {"float", JsonValue::fromFloat(1.5f), "1.500000"},
        {"double", JsonValue::fromDouble(-0.25), "-0.250000"},
        {"tiny double", JsonValue::fromDouble(1e-9), "0.000000"},
        {"infinity has no JSON form", JsonValue::fromDouble(std::numeric_limits<double>::infinity()), "null"},
        {"NaN has no JSON form", JsonValue::fromFloat(std::nanf("")), "null"},
        {"bool", JsonValue::fromBool(false), "false"},
        {"string", JsonValue::fromString("plain"), "\"plain\""},
        {"quote and backslash", JsonValue::fromString("say \"hi\" \\o/"), "\"say \\\"hi\\\" \\\\o/\""},
        {"control characters", JsonValue::fromString(std::string("a\nb\tc\x01\x1f\0d", 9)),
         "\"a\\nb\\tc\\u0001\\u001f\\u0000d\""},
        {"UTF-8 passes through", JsonValue::fromString("\xC3\xA9"), "\"\xC3\xA9\""},
        {"empty array", JsonValue(JsonValue::Array()), "[]"},
        {"empty object", JsonValue(JsonValue::Object()), "{}"},
        {"array keeps nulls", JsonValue(JsonValue::Array{JsonValue(1), JsonValue(), JsonValue(2)}), "[1,null,2]"},
        {"escaped key", JsonValue(JsonValue::Object{{"a\"b", JsonValue(1)}}), "{\"a\\\"b\":1}"},
    };
    for (const auto& c : cases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(c.written, c.value.toString());
    }
}

TEST(JsonValueWriter, StringsAndKeysReadBackUnchanged)
{
    // These texts mix quotes, trailing backslashes, brackets and control characters, which a wrong
    // escape would turn into structure. The one with a NUL is given its full length, 20, so that
    // the part after the NUL is kept.
    const std::string texts[] = {
        "say \"hi\"",
        "back\\slash",
        "ends with a backslash\\",
        "\\\"",
        std::string("tab\tnew\nline\rnul\0end", 20),
        "brackets ] [ } { , :",
        "\x7f\xC3\xA9\xE2\x82\xAC",
        "\\u0041 stays as written",
        "",
    };
    for (const auto& text : texts) {
        SCOPED_TRACE(text);
        JsonValue object(JsonValue::Object{});
        // The same text serves as key and as value, so both escaping paths are covered. None of
        // the texts may equal "list", or the next assignment would replace this member.
        object[text] = JsonValue::fromString(text);
        object["list"] = JsonValue(JsonValue::Array{JsonValue::fromString(text), JsonValue(5)});

        const JsonValue back = JsonValue::parse(object.toString());
        // Stops here on a failed read, since the lookups with at() below would throw on a missing
        // key.
        ASSERT_EQ(JsonValue::KindObject, back.kind) << object.toString();
        ASSERT_EQ(1u, back.objectValue.count(text));
        EXPECT_EQ(text, back.objectValue.at(text).stringValue);
        ASSERT_EQ(2u, back.objectValue.at("list").size());
        EXPECT_EQ(text, back.objectValue.at("list").at(0).stringValue);
        // Writing the parsed value again must give the same bytes, which also compares the parts
        // not looked at above, such as the 5 in the list.
        EXPECT_EQ(object.toString(), back.toString());
    }
}

TEST(JsonValueWriter, NestedTableRoundTrips)
{
    JsonValue root;
    // The root starts as null, and indexing turns it and the missing "12" into objects on the way
    // down, so no level has to be created first.
    root["12"]["3"] = JsonValue(JsonValue::Array{JsonValue(1), JsonValue(0), JsonValue(-2)});
    root["7"]["1"] = JsonValue(JsonValue::Array{});
    root["7"]["x"] = JsonValue::fromDouble(0.5);
    root["7"]["y"] = JsonValue::fromBool(true);
    const std::string text = root.toString();
    // Keys are ordered as strings, not as numbers, so "12" comes before "7".
    EXPECT_EQ("{\"12\":{\"3\":[1,0,-2]},\"7\":{\"1\":[],\"x\":0.500000,\"y\":true}}", text);
    EXPECT_EQ(text, JsonValue::parse(text).toString());
}

TEST(JsonValue, NumericCopies)
{
    const JsonValue fromInt(-7);
    EXPECT_EQ(-7.0f, fromInt.floatValue);
    EXPECT_EQ(-7.0, fromInt.doubleValue);
    const JsonValue fromDouble = JsonValue::fromDouble(-2.9);
    EXPECT_EQ(-2, fromDouble.intValue);
    // -2.9 has no exact binary form, so the copy must be the double rounded to float, which is
    // what the literal -2.9f holds. 3.75 below is exact in both types.
    EXPECT_EQ(-2.9f, fromDouble.floatValue);
    const JsonValue fromFloat = JsonValue::fromFloat(3.75f);
    EXPECT_EQ(3, fromFloat.getInt());
    EXPECT_EQ(3.75, fromFloat.doubleValue);
    // beyond an int the copy saturates rather than wrapping
    EXPECT_EQ(INT32_MAX, JsonValue::fromDouble(1e300).intValue);
    EXPECT_EQ(INT32_MIN, JsonValue::fromDouble(-1e300).intValue);
    // NaN has no nearest int, so its copy is a fixed 0 instead of a saturated limit.
    EXPECT_EQ(0, JsonValue::fromDouble(std::nan("")).intValue);
}

TEST(JsonValue, AccessAndIteration)
{
    JsonValue value;
    EXPECT_EQ(JsonValue::KindNull, value.kind);
    value["b"] = JsonValue(2);
    value["a"] = JsonValue(1);
    EXPECT_EQ(JsonValue::KindObject, value.kind);
    // Indexing a value that can be changed inserts the key it does not find, so this lookup adds a
    // null member named "missing", which the loop below then meets.
    EXPECT_EQ(JsonValue::KindNull, value["missing"].kind);
    std::string keys;
    for (const auto& [key, child] : value)
        keys += key;
    // Iteration follows key order and not insertion order: "b" was added first but comes out after
    // "a".
    EXPECT_EQ("abmissing", keys);

    const JsonValue array(JsonValue::Array{JsonValue(4)});
    EXPECT_EQ(1u, array.size());
    EXPECT_EQ(4, array.at(0).getInt());
    EXPECT_EQ(JsonValue::KindNull, array.at(1).kind);
    // Both positions are past the end and give the same address, so at() hands out a reference to
    // one shared null value instead of failing.
    EXPECT_EQ(&array.at(1), &array.at(99));

    JsonValue copy = array;
    EXPECT_EQ("[4]", copy.toString());
}

} // namespace
