/*
 * Checks how script text is parsed by flattening each result into one line and comparing it with
 * the expected string, so settings, step order and step contents are tested together. The built-in
 * default script goes through the same path. A separate test checks which addresses
 * ScriptedWebView accepts.
 */
#include "nxkit/platform/host/WebPlayerScript.h"

#include "nxkit/platform/host/ScriptedWebView.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

std::string describeWebPlayerScript(const NX3::Host::WebPlayerScript& script)
{
    // Three characters are enough for a version such as 8.4, printed as "8.400000". The largest
    // case, 1e38, is held slightly below its nominal value, so its digits begin with 999.
    std::string text = std::to_string(script.systemVersion).substr(0, 3) + (script.hasWebKitView ? " webkit" : " uikit");
    for (const auto& step : script.steps) {
        // Four characters keep two decimals of a time below ten: 0.5 prints as "0.500000" and is
        // cut to "0.50".
        text += " | " + std::to_string(step.seconds).substr(0, 4) + " ";
        if (step.kind == NX3::Host::WebPlayerScript::Step::Kind::Message)
            text += step.name + "(" + step.data + ")";
        else
            text += step.kind == NX3::Host::WebPlayerScript::Step::Kind::NavigationFinished ? "finished" : "failed";
    }
    return text;
}

struct WebPlayerScriptCase {
    const char* name;
    std::string text;
    std::string expected;
};

// The empty script shows the defaults, 9.3 with WebKit, and a line that does not parse must leave
// them alone. Steps stay in written order even when their times go back, as in 0.5, 2, 1. The
// number 1e40 is past the largest float, about 3.4e38, so it is skipped like other bad values.
const WebPlayerScriptCase kWebPlayerScriptCases[] = {
    {"empty", "", "9.3 webkit"},
    {"settings", "system-version 8.4\nwebkit no\n", "8.4 uikit"},
    {"steps in order", "0.5 message onPlayerReady\n2 navigation failed # late\n1 message onPlayerStateChange 1\n",
        "9.3 webkit | 0.50 onPlayerReady() | 2.00 failed | 1.00 onPlayerStateChange(1)"},
    {"bad lines skipped", "x message a\n-1 message a\n1 message\n1 navigation maybe\n1 dance\nwebkit perhaps\nsystem-version new\n", "9.3 webkit"},
    {"comment only", "# nothing\n   \n", "9.3 webkit"},
    {"version beyond a float", "system-version 1e40\n", "9.3 webkit"},
    {"version a float still holds", "system-version 1e38\n", "999 webkit"},
};

} // namespace

TEST(WebPlayerScript, ReadsSettingsAndStepsAndSkipsWhatDoesNotFit)
{
    for (const WebPlayerScriptCase& c : kWebPlayerScriptCases) {
        SCOPED_TRACE(c.name);
        EXPECT_EQ(describeWebPlayerScript(NX3::Host::parseWebPlayerScript(c.text)), c.expected);
    }
    EXPECT_EQ(describeWebPlayerScript(NX3::Host::parseWebPlayerScript(NX3::Host::defaultWebPlayerScriptText())),
        "9.3 webkit | 0.50 onPlayerReady() | 1.00 onPlayerStateChange(1) | 3.00 onPlayerStateChange(0)");
}

TEST(WebPlayerScript, OnlyAbsoluteWebAddressesLoad)
{
    for (const char* good : {"http://127.0.0.1:8080/player/x&controls=1", "https://videos.example.invalid/watch/abc"})
        EXPECT_TRUE(NX3::Host::ScriptedWebView::isLoadableAddress(good)) << good;
    for (const char* bad : {"", "/player/abc", "player/abc", "file:///etc/passwd", "javascript:alert(1)", "https://", "ht tp://x/y"})
        EXPECT_FALSE(NX3::Host::ScriptedWebView::isLoadableAddress(bad)) << bad;
}
