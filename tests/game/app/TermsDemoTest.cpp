/*
 * Runs the program with its terms script and checks chosen frames by the colours at fixed points.
 * One test starts with the terms page already in the data folder and follows the popup to the age
 * gate. The other serves the page from a local web host, lets a first run store it, then starts
 * again in the same home, so its two runs must keep their order.
 */
#include "tests/game/app/DemoScreenshot.h"
#include "tests/support/TestHttpServer.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

/// The terms popup's panel and its Accept button.
constexpr Rgb kPanel{245, 234, 212};
constexpr Rgb kAccept{40, 114, 171};

/// The committed terms script through the real start-up path, in a fresh data folder holding a terms page
/// dated later than any the player has seen (as a download would leave it): one run.
class TermsDemoTest : public DemoRunTest {
protected:
    void run(const std::vector<int>& frames) const
    {
        runDemoToFrames(folder, "terms", frames, folder / "run.log", {std::string(NX_SOURCE_DIR) + "/demo/legal/tc.htm"});
    }

    Screenshot shotOfFrame(int frame) const { return shotOf(folder, frame); }

    /// The popup's panel and Accept over the darkened start screen.
    static void expectTermsPopup(const Screenshot& popup)
    {
        // On failure ASSERT_TRUE returns from this function, which must therefore be void, and the
        // pixels of an image that did not load are not read.
        ASSERT_TRUE(popup.loaded());
        EXPECT_TRUE(near(popup.at(60, 320), kPanel)) << "the panel " << popup.at(60, 320);
        EXPECT_TRUE(near(popup.at(170, 690), kAccept)) << "Accept, clear of its caption " << popup.at(170, 690);
    }
};

} // namespace

TEST_F(TermsDemoTest, TheFirstStartShowsTheTermsAndAcceptLeadsToTheAgeGate)
{
    // Both pictures come from one run, so the script's Accept has to take effect between frame 200
    // and frame 330.
    run({200, 330});
    {
        SCOPED_TRACE("after the splash: the terms popup over the darkened start screen");
        const Screenshot popup = shotOfFrame(200);
        expectTermsPopup(popup);
        // the dimmer is drawn without blending: black, not the start screen shaded
        EXPECT_TRUE(near(popup.at(20, 20), {0, 0, 0}, 8)) << "the dimmer " << popup.at(20, 20);
        EXPECT_TRUE(near(popup.at(620, 940), {0, 0, 0}, 8)) << "the dimmer " << popup.at(620, 940);
        EXPECT_GT(popup.countInRect(100, 310, 540, 460, isDark), 0) << "the title and the text";
    }
    {
        SCOPED_TRACE("Accept closes the popup; the age gate follows with OK dim until the wheel is turned");
        const Screenshot gate = shotOfFrame(330);
        ASSERT_TRUE(gate.loaded());
        EXPECT_TRUE(near(gate.at(20, 300), kAgeBackground)) << gate.at(20, 300);
        // The same point matched the Accept colour at frame 200.
        EXPECT_FALSE(near(gate.at(170, 690), kAccept)) << "the popup is gone " << gate.at(170, 690);
        EXPECT_TRUE(near(gate.at(210, 770), kDimOkButton, 16)) << "OK " << gate.at(210, 770);
    }
}

TEST_F(TermsDemoTest, AChangedTermsPageOnTheWebHostIsFetchedAndTheNextStartShowsIt)
{
    const std::string page = readLog(std::string(NX_SOURCE_DIR) + "/demo/legal/tc.htm");
    TestHttpServer host{true};
    // The only route set up here; the check on tc_de.htm below relies on that page having none.
    host.route("/tc.htm", {TestHttpServer::response(200, page)});
    const std::filesystem::path home = demoHome(folder / "home", {});
    std::filesystem::create_directories(home / "config");
    // The folder is created first because ofstream makes no directories. The temporary stream
    // closes at the end of the statement, so the settings are on disk before the program starts.
    std::ofstream(home / "config" / "build-settings.json")
        << "{\"web_host\": \"127.0.0.1:" + std::to_string(host.port()) + "\"}";
    const std::string flags = "--trusted-authorities " + TestHttpServer::certificateAuthorityFile();
    {
        SCOPED_TRACE("a first start with nothing cached fetches the pages at its session start and keeps the dated one");
        runProgramToFrame(home, flags, 400, folder / "first.png", folder / "first.log");
        const std::string log = readLog(folder / "first.log");
        EXPECT_EQ(readLog(home / "data" / "library" / "tc.htm"), page) << log;
        EXPECT_NE(log.find("Successfully updated legal page"), std::string::npos) << log;
        // Counts requests that begin with this path; the space after it ends the match, so "GET
        // /tc_de.htm " adds nothing.
        size_t asked = 0;
        for (const std::string& request : host.requests())
            asked += request.rfind("GET /tc.htm ", 0) == 0 ? 1 : 0;
        EXPECT_EQ(asked, 1u) << "the default terms page, once";
        EXPECT_FALSE(std::filesystem::exists(home / "data" / "library" / "tc_de.htm")) << "a page the host lacks";
    }
    SCOPED_TRACE("the next start: the fetched page is newer than any accepted, so the popup follows the splash");
    // Reusing the home carries over the page stored by the first run.
    runProgramToFrames(home, demoScriptPath("terms"), flags, {200}, folder, folder / "second.log");
    expectTermsPopup(shotOfFrame(200));
}
