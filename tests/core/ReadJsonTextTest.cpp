#include "nxkit/core/ReadJsonText.h"

#include <gtest/gtest.h>

#include <string>

using NX3::JsonTextLimits;
using NX3::readJsonText;

namespace {

// An array of count zeros: count + 1 values, two bytes each.
std::string zeros(size_t count)
{
    std::string text = "[";
    for (size_t i = 0; i < count; ++i)
        text += i == 0 ? "0" : ",0";
    return text + "]";
}

std::string nested(int depth)
{
    return std::string(static_cast<size_t>(depth), '[') + std::string(static_cast<size_t>(depth), ']');
}

TEST(ReadJsonText, TextsAreReadUpToTheLimitsAndRefusedPastThemWithTheReason)
{
    Json::CharReaderBuilder shallow;
    shallow["stackLimit"] = 8;
    struct Case {
        const char* name;
        std::string text;
        Json::CharReaderBuilder builder;
        const char* refusal; // null when it reads
    };
    const std::string longString = "\"" + std::string(JsonTextLimits::kMaxBytes - 2, 's') + "\"";
    const Case cases[] = {
        {"values at the limit", zeros(JsonTextLimits::kMaxValues - 1), {}, nullptr},
        {"one value past the limit", zeros(JsonTextLimits::kMaxValues), {}, "the text holds more than 262144 values"},
        {"separators inside strings do not count", "[\"" + std::string(JsonTextLimits::kMaxValues, ',') + "\\\",[{\"]", {}, nullptr},
        {"a string at the size limit", longString, {}, nullptr},
        {"a string past the size limit", longString + " ", {}, "the text is 16777217 bytes, more than 16777216"},
        {"nesting at the limit", nested(JsonTextLimits::kMaxDepth), {}, nullptr},
        {"nesting past the limit", nested(JsonTextLimits::kMaxDepth + 1), {}, "Exceeded stackLimit in readValue()."},
        {"a lower limit of the reader stands", nested(9), shallow, "Exceeded stackLimit in readValue()."},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json::Value root;
        std::string errors;
        EXPECT_EQ(c.refusal == nullptr, readJsonText(c.builder, c.text, root, errors)) << errors;
        if (c.refusal) {
            EXPECT_EQ(c.refusal, errors);
        }
    }
}

// The reader's report of each fault becomes one line the log can take whole.
TEST(ReadJsonText, ReportsEachErrorOnOneLine)
{
    struct Case {
        const char* name;
        std::string text;
        const char* expected;
    };
    const Case cases[] = {
        {"missing value", "{\"a\":}", "Line 1, Column 6; Syntax error: value, object or array expected."},
        {"unterminated object", "{\"a\":1",
         "Line 1, Column 7; Missing ',' or '}' in object declaration"},
        {"second line", "{\n\"a\" 1}", "Line 2, Column 5; Missing ':' after object member name"},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        Json::Value root;
        std::string errors;
        EXPECT_FALSE(readJsonText(Json::CharReaderBuilder(), c.text, root, errors));
        EXPECT_EQ(c.expected, errors);
    }
}

TEST(ReadJsonText, AGoodTextLeavesNoErrors)
{
    Json::Value root;
    std::string errors = "stale";
    EXPECT_TRUE(readJsonText(Json::CharReaderBuilder(), "{\"a\":[1,2]}", root, errors));
    EXPECT_EQ("", errors);
    EXPECT_EQ(2u, root["a"].size());
}

} // namespace
