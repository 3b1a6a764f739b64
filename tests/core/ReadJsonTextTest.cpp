#include "nxkit/core/ReadJsonText.h"

#include <gtest/gtest.h>

#include <string>

namespace {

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
        EXPECT_FALSE(NX3::readJsonText(Json::CharReaderBuilder(), c.text, root, errors));
        EXPECT_EQ(c.expected, errors);
    }
}

TEST(ReadJsonText, AGoodTextLeavesNoErrors)
{
    Json::Value root;
    std::string errors = "stale";
    EXPECT_TRUE(NX3::readJsonText(Json::CharReaderBuilder(), "{\"a\":[1,2]}", root, errors));
    EXPECT_EQ("", errors);
    EXPECT_EQ(2u, root["a"].size());
}

} // namespace
