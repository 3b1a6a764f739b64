/*
 * Feeds JSON text to loadAdScripts and checks the scripts that the display and video clients then
 * return by name. The text holds one section per client. A section of the wrong kind makes the
 * load return false, while a wrong value inside a good section is replaced and the load still
 * returns true.
 */
#include "nxkit/platform/host/AdScripts.h"
#include "nxkit/platform/host/DisplayAdClient.h"
#include "nxkit/platform/host/VastPlayer.h"

#include <gtest/gtest.h>

// Every test runs in a process of its own (the scripted clients are process-wide).

TEST(AdScriptsTest, EachSectionReachesItsClient)
{
    EXPECT_TRUE(loadAdScripts(R"({"display": {"/1/banner": {"fill": 3}}, "video": {"tag": {"duration": 2.5}},
                                  "mediation": {"interstitial": {"delay": 1}}})"));
    const DisplayAdUnitScript unit = DisplayAdClient::instance().scriptFor("/1/banner");
    EXPECT_EQ(unit.kind, DisplayAdUnitScript::Fill);
    EXPECT_EQ(unit.frames, 3);
    EXPECT_FALSE(VastPlayer::instance().scriptFor("tag").error);
    EXPECT_FLOAT_EQ(VastPlayer::instance().scriptFor("tag").duration, 2.5f);
    EXPECT_EQ(DisplayAdClient::instance().scriptFor("/1/other").kind, DisplayAdUnitScript::NoFill) << "unscripted";
}

TEST(AdScriptsTest, BadTextIsRefusedAndBadSectionsReported)
{
    struct Row {
        const char* name;
        const char* text;
        bool loaded;
    };
    // One bad section is enough for false: in the last row the video object is fine, but mediation
    // is a string.
    const Row rows[] = {
        {"empty object", "{}", true},
        {"no JSON", "fill everything", false},
        {"an array", "[1, 2]", false},
        {"a section that is no object", R"({"display": 5})", false},
        {"a good section beside a bad one", R"({"video": {}, "mediation": "none"})", false},
    };
    for (const Row& row : rows) {
        SCOPED_TRACE(row.name);
        EXPECT_EQ(loadAdScripts(row.text), row.loaded);
    }
}

// Values of the wrong kind fall back to the defaults instead of stopping the program.
TEST(AdScriptsTest, ValuesOfTheWrongKindTakeTheDefaults)
{
    EXPECT_TRUE(loadAdScripts(R"({"display": {"/1/a": {"fill": "three"}, "/1/b": {"fill": -4},
                                              "/1/c": {"customEvent": 7}},
                                  "video": {"tag": {"duration": "long", "skipAt": 1e300}}})"));
    const DisplayAdClient& client = DisplayAdClient::instance();
    // The fill key alone selects Fill. Its unreadable count becomes 1, and so does -4 for the unit
    // below.
    EXPECT_EQ(client.scriptFor("/1/a").kind, DisplayAdUnitScript::Fill);
    EXPECT_EQ(client.scriptFor("/1/a").frames, 1);
    EXPECT_EQ(client.scriptFor("/1/b").frames, 1) << "never before the next frame";
    EXPECT_EQ(client.scriptFor("/1/c").customEventClass, "");
    EXPECT_FLOAT_EQ(VastPlayer::instance().scriptFor("tag").duration, 0.0f);
    // 1e300 is a valid double but far beyond the largest float, so it is held to 1e6.
    EXPECT_FLOAT_EQ(VastPlayer::instance().scriptFor("tag").skipAt, 1e6f);
}
