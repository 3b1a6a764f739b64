/*
 * Runs the built program once against a TLS server in this process and judges it by its log and
 * four screenshots. SetUp prepares the server's routes and a data folder naming its port, both of
 * which must be ready before the program starts. Since the screens are checked by counting pixels
 * of known colours, the frame numbers, rectangles and colours here have to agree with the demo
 * script and the sample art.
 */
#include "tests/game/scene/EditorFixture.h"
#include "tests/game/app/DemoScreenshot.h"
#include "tests/game/app/SeededHome.h"

#include "nxkit/core/Preferences.h"
#include "nxkit/core/ZString.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <iterator>
#include <string>
#include <vector>

namespace {

// Each frame must fall after the script's matching step has settled and before its next one, so a
// change in the script's timing has to be followed here.
constexpr int kLevelFrame = 200;
constexpr int kPickerFrame = 300;
constexpr int kTopListingFrame = 360;
constexpr int kFolderFrame = 420;

// Read as binary so the server sends the file's exact bytes; a file that can't be opened gives an
// empty string.
std::string sampleMap(const std::string& name)
{
    std::ifstream in(std::filesystem::path(NX_SOURCE_DIR) / "assets" / "maps" / name, std::ios::binary);
    return {std::istreambuf_iterator<char>(in), std::istreambuf_iterator<char>()};
}

// This green and the files' differ by 204 in both red and blue, far beyond either tolerance, so no
// pixel counts as both.
bool isFolderGreen(Rgb c)
{
    return near(c, {26, 255, 26}, 20);
}

bool isFileGreen(Rgb c)
{
    return near(c, {230, 255, 230}, 10);
}

bool isLevelBackground(Rgb c)
{
    return near(c, {188, 230, 178}, 6);
}

bool isControlBlue(Rgb c)
{
    return near(c, {38, 115, 191}, 16);
}

// A developer build (the debug switch on from the command line) starting in the game with the editor fixture as
// its level server: the stored map opens in the level; the level's debug panel opens the picker, whose refresh
// lists the fixture's top folder and a folder row its folder.
class MapPickerDemoTest : public DemoRunTest {
protected:
    void SetUp() override
    {
        DemoRunTest::SetUp();
        serveSampleEditorFolders(server);
        server.route("/editor/mok2/maps/a.xml", {TestHttpServer::response(200, sampleMap("forest_05.xml"))});
        // %21 is the percent-encoded "!" of the file's name, as it stands in a request path.
        server.route("/editor/mok2/maps/%21_MasterGameDesignDocument.xml",
                     {TestHttpServer::response(200, sampleMap("!_MasterGameDesignDocument.xml"))});
        const std::string settings = "{\"level_editor_host\": \"127.0.0.1:" + std::to_string(server.port()) + "\"}";
        seedHome(folder / "home", settings, [] {
            skipIntro();
            writePrefsBool(ZString::createWithUtf8("START_IN_GAME_ON"), true);
            // The value comes first and the key second: a.xml is stored under MY_LEVEL, which is
            // read back only with debugging on, hence the switch among the run's flags.
            Preferences::instance->setStringForKey(ZString::createWithUtf8("a.xml"), ZString::createWithUtf8("MY_LEVEL"),
                                                   false);
        });
    }

    TestHttpServer server{true};
};

} // namespace

TEST_F(MapPickerDemoTest, StartingInTheGameOpensTheStoredMapAndThePickerListsTheEditorFolders)
{
    const std::string flags = "--debug-switch-on --trusted-authorities " + TestHttpServer::certificateAuthorityFile();
    runProgramToFrames(folder / "home", demoScriptPath("map-picker"), flags,
                       {kLevelFrame, kPickerFrame, kTopListingFrame, kFolderFrame}, folder, folder / "run.log");
    const std::string log = readLog(folder / "run.log");
    // The log is cut at the level's frame, so only a load during start-up counts.
    EXPECT_EQ(countOf(logUntilFrame(log, kLevelFrame), "loaded a.xml"), 1u) << "the stored map, from the fixture";
    EXPECT_EQ(countOf(log, "did not load"), 0u) << log;
    const Screenshot level = shotOf(folder, kLevelFrame);
    ASSERT_TRUE(level.loaded());
    EXPECT_GT(level.countInRect(0, 400, 640, 750, isLevelBackground), 150000) << "the level, not the menu";

    const Screenshot picker = shotOf(folder, kPickerFrame);
    ASSERT_TRUE(picker.loaded());
    EXPECT_GT(picker.countInRect(0, 832, 640, 960, isControlBlue), 30000) << "two rows of controls at the bottom";
    EXPECT_EQ(picker.countInRect(0, 128, 640, 832, isFolderGreen), 0) << "nothing listed before a refresh";

    const Screenshot top = shotOf(folder, kTopListingFrame);
    // Rows are 64 pixels high from y = 128, so this rectangle holds two, 640 × 128 = 81920 pixels.
    // One row has at most 40960, so passing 60000 takes both.
    EXPECT_GT(top.countInRect(0, 128, 640, 256, isFolderGreen), 60000) << "a/ and c/ first";
    EXPECT_GT(top.countInRect(0, 256, 640, 384, isFileGreen), 60000) << "then a.xml and b.xml";
    EXPECT_EQ(top.countInRect(0, 384, 640, 832, isFileGreen), 0) << "four rows only";

    const Screenshot folderRows = shotOf(folder, kFolderFrame);
    // One row this time: 30000 of its 40960 pixels leaves room for the entry's text.
    EXPECT_GT(folderRows.countInRect(0, 128, 640, 192, isFolderGreen), 30000) << "a/ holds deep/";
    EXPECT_GT(folderRows.countInRect(0, 192, 640, 256, isFileGreen), 30000) << "and x.xml";
    EXPECT_EQ(folderRows.countInRect(0, 256, 640, 832, isFileGreen), 0);
}
