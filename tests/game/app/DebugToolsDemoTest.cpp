/*
 * Runs the real program with a committed input script, takes screenshots at chosen frames and
 * judges them by counting pixels of a known colour inside rectangles. A lower bound shows that
 * something is drawn, while a count of 0 shows that it is absent or covered. The frame numbers and
 * coordinates belong to the scripts and the layout, so a change in either moves them together. A
 * test first writes the player's progress, then runs the script and reads the shots. Two tests
 * also look at what the run left on disk, one of them by starting the application again over that
 * data.
 */
#include "tests/game/app/SeededDemo.h"

#include "nxkit/core/PropertyStore.h"
#include "nxkit/core/PropertyValue.h"

#include <filesystem>
#include <string>

namespace {

// the sample caption buttons' blue
constexpr Rgb kToolsCaptionBlue{40, 114, 171};
// the panel's cells and bars under the debug element's shade
constexpr Rgb kToolsPanelGreen{0, 102, 0};
constexpr Rgb kToolsPanelRed{204, 0, 0};
// the sample popup frame
constexpr Rgb kToolsPopupCream{246, 234, 213};

bool isToolsBlue(Rgb c)
{
    return near(c, kToolsCaptionBlue, 16);
}

// the opener's translucent pink over the menu's title art
bool isOpenerPink(Rgb c)
{
    // The opener lets the art shine through, so this tests a range and not one colour. The gap of
    // 60 between red and green keeps out pale tones: (230, 150, 210) passes with a gap of 80,
    // (205, 180, 200) fails with 25.
    return c.r > 200 && c.b > 190 && c.g < 190 && c.r - c.g > 60;
}

bool isPanelGreen(Rgb c)
{
    return near(c, kToolsPanelGreen, 24);
}

bool isPanelRed(Rgb c)
{
    return near(c, kToolsPanelRed, 24);
}

bool isPopupCream(Rgb c)
{
    return near(c, kToolsPopupCream, 14);
}

// the popup's dimming over the cream list
bool isDimmedCream(Rgb c)
{
    // Half of the cream is (123, 117, 106), the first choice. The second accepts nearly neutral
    // mid-tones further off, such as (160, 155, 145), whose channels lie 5 and 10 apart.
    return near(c, Rgb{kToolsPopupCream.r / 2, kToolsPopupCream.g / 2, kToolsPopupCream.b / 2}, 30) ||
           (c.r > 100 && c.r < 170 && std::abs(c.r - c.g) < 12 && std::abs(c.g - c.b) < 16);
}

bool isResetGreen(Rgb c)
{
    return near(c, kOkButton, 16);
}

// The developer tools through the real start-up path of a returning player, the debug switch turned on by each
// run's first command as a developer build has it; each run shoots its own frames.
class DebugToolsDemoTest : public SeededDemoTest {
protected:
    // Leaves the screenshots, the log and the run's home folder under the test's folder, where
    // shotOfFrame, readLog and storedAfterRun look for them. The progress must be written before
    // the call.
    void run(const char* script, const std::vector<int>& frames)
    {
        runProgramToFrames(seededHome("home", {}), demoScriptPath(script), "", frames, folder, folder / "run.log");
    }
    /// The application of this process ended, then started again over the data folder the run left.
    void startOverTheRunsData()
    {
        // The old application, its services and its autoreleased objects go first, so that none of
        // them is left to write into the data folder while it is being replaced.
        app->terminate();
        delete app;
        app = nullptr;
        NX3::Services::instance()->releaseAll();
        ZAutoreleasePool::drain();
        // The copy below has no overwrite option and would throw on a file that already exists, so
        // the folder has to be gone.
        std::filesystem::remove_all(NX3::applicationDataFolder());
        std::filesystem::copy(folder / "home" / "data", NX3::applicationDataFolder(),
                              std::filesystem::copy_options::recursive);
        // The standard store was opened over the old data. It is replaced before the services
        // start, so that they read the file just copied.
        NX3::PropertyStore::setStandard(std::make_shared<NX3::PropertyStore>(NX3::PropertyStore::defaultPath()));
        startServices();
        launch();
    }
    // Opens the file anew from the run's folder, so the value is what reached the disk, not what
    // this process holds in memory.
    NX3::PropertyValue storedAfterRun(const char* key) const
    {
        return NX3::PropertyStore((folder / "home" / "data" / "userdefaults.nxps").string()).get(key);
    }
};

} // namespace

TEST_F(DebugToolsDemoTest, TheMenusOpenerShowsTheDebugElementWithTheAdPanel)
{
    writeProgress([] {});
    run("debug-opener", {240, 340});
    const Screenshot menu = shotOfFrame(240);
    ASSERT_TRUE(menu.loaded());
    EXPECT_GT(menu.countInRect(220, 0, 420, 60, isOpenerPink), 8000) << "pink at once with the switch on";
    EXPECT_GT(menu.countInRect(0, 10, 215, 58, isToolsBlue), 6000) << "the Debug button at the top left";
    EXPECT_EQ(menu.countInRect(220, 0, 640, 60, isToolsBlue), 0) << "the Debug button stops short of the opener";
    // Together with the check above, this shows that neither button reaches into the other's
    // place.
    EXPECT_EQ(menu.countInRect(0, 0, 215, 60, isOpenerPink), 0);

    const Screenshot element = shotOfFrame(340);
    // rows ALL, DFP, Google IMA, Supersonic: the interstitial column lit in each, the banner column in ALL and DFP
    EXPECT_GT(element.countInRect(256, 155, 332, 390, isPanelGreen), 12000) << "the interstitial cells";
    // The same top edge as for the interstitial cells, but only down to 275 instead of 390: two
    // rows instead of four.
    EXPECT_GT(element.countInRect(424, 155, 500, 275, isPanelGreen), 6000) << "the banner cells";
    EXPECT_EQ(element.countInRect(345, 155, 415, 275, isPanelGreen), 0) << "ALL's middle column stays empty";
    // The rectangle has 244 x 110 = 26840 pixels, so about three quarters of it must be red.
    EXPECT_GT(element.countInRect(256, 405, 500, 515, isPanelRed), 20000) << "neither interstitial ready";
    EXPECT_GT(element.countInRect(150, 527, 490, 812, isToolsBlue), 50000) << "the three buttons under the panel";
    EXPECT_EQ(element.countInRect(0, 0, 640, 150, isPanelGreen), 0) << "nothing above the panel's first row";
}

TEST_F(DebugToolsDemoTest, ThePauseScreensOpenerShowsTheDebugElementOverTheLevel)
{
    writeProgress(openTheFourthLevel);
    runProgramToFrames(seededHome("home", {}), demoScriptPath("pause-opener"), "--shortcut PlayNextLevelWith3DTouch",
                       {230, 300, 400}, folder, folder / "run.log");
    // the opener's translucent pink over the level's green
    const auto isPinkOverLevel = [](Rgb c) { return c.r > 230 && c.g < 120 && c.b > 150; };
    // Taken before the pause, to show that the level's own art has no such pink in this corner;
    // otherwise the count at frame 300 would prove nothing.
    const Screenshot playing = shotOfFrame(230);
    ASSERT_TRUE(playing.loaded());
    EXPECT_EQ(playing.countInRect(0, 0, 200, 100, isPinkOverLevel), 0) << "no opener before the pause";
    const Screenshot paused = shotOfFrame(300);
    EXPECT_GT(paused.countInRect(0, 0, 200, 100, isPinkOverLevel), 12000) << "the pause panel's opener";
    const Screenshot element = shotOfFrame(400);
    EXPECT_GT(element.countInRect(256, 155, 332, 390, isPanelGreen), 12000) << "the interstitial cells";
    EXPECT_GT(element.countInRect(150, 527, 490, 812, isToolsBlue), 50000) << "the three buttons under the panel";
}

TEST_F(DebugToolsDemoTest, PopupsShowsTheListAndAnEntryItsPopupOverIt)
{
    writeProgress([] {});
    run("debug-popups", {440, 540});
    const Screenshot list = shotOfFrame(440);
    ASSERT_TRUE(list.loaded());
    EXPECT_GT(list.countInRect(40, 0, 600, 960, isPopupCream), 400000) << "the list's tall frame";
    EXPECT_EQ(list.countInRect(150, 0, 490, 960, isToolsBlue), 0) << "the screen's buttons covered";

    const Screenshot entry = shotOfFrame(540);
    EXPECT_GT(entry.countInRect(40, 270, 600, 690, isPopupCream), 120000) << "the game-completed popup";
    // The strip above y 250 lies clear of the popup, which is looked for from y 270 down, so only
    // the list can be seen there. The check below asks that none of it has kept its full
    // brightness.
    EXPECT_GT(entry.countInRect(40, 0, 600, 250, isDimmedCream), 100000) << "the list dimmed under it";
    EXPECT_EQ(entry.countInRect(40, 0, 600, 250, isPopupCream), 0);
}

TEST_F(DebugToolsDemoTest, TheListsPromoRedeemGiftShowsItsPictureItsTextAndClaim)
{
    writeProgress([] {});
    run("debug-promo-gift", {660});
    const Screenshot gift = shotOfFrame(660);
    ASSERT_TRUE(gift.loaded());
    const auto isGiftRed = [](Rgb c) { return near(c, Rgb{232, 80, 58}, 20); };
    const auto isInk = [](Rgb c) { return near(c, Rgb{74, 46, 26}, 40); };
    EXPECT_GT(gift.countInRect(270, 380, 370, 490, isGiftRed), 2500) << "the gift picture";
    EXPECT_GT(gift.countInRect(100, 480, 540, 550, isInk), 800) << "the text, wrapped inside the frame";
    // The frame begins at x 40, so ink to the left of that would mean text that was not wrapped.
    EXPECT_EQ(gift.countInRect(0, 480, 40, 550, isInk), 0) << "no line runs past the frame";
    EXPECT_GT(gift.countInRect(150, 590, 490, 685, isToolsBlue), 20000) << "Claim";
    EXPECT_GT(gift.countInRect(40, 340, 600, 600, isPopupCream), 60000) << "the popup's frame over the list";
}

TEST_F(DebugToolsDemoTest, TuneEnergyShowsThePanelAndItsMinusLowersTheRefuelSpeed)
{
    writeProgress([] {});
    run("debug-tune-energy", {520, 600});
    const Screenshot tuning = shotOfFrame(520);
    ASSERT_TRUE(tuning.loaded());
    EXPECT_GT(tuning.countInRect(40, 290, 600, 670, isPopupCream), 150000) << "the 400-high panel";
    EXPECT_EQ(tuning.countInRect(40, 300, 600, 660, isToolsBlue), 0) << "over the column";
    // Read from the file after the run has ended. The type is checked first, since a missing entry
    // is no number and would make the comparison below misleading.
    const NX3::PropertyValue speed = storedAfterRun("ENERGY_REFUEL_SPEED");
    ASSERT_TRUE(speed.isNumber());
    // One press of minus takes a step of 10 off the starting speed of 600, which leaves 590.
    EXPECT_EQ(speed.int64Value(), 600 - 10) << "written at once";
}

// Checks the reset twice: in the run by its screens and its log line, then in a fresh start over
// the run's data, which shows that the emptied progress was stored.
TEST_F(DebugToolsDemoTest, HoldingResetForThreeSecondsEmptiesTheProgressForTheNextStart)
{
    writeProgress([] { openTheHelicopterLevel(); });
    run("reset-progress", {520, 780});
    const Screenshot reset = shotOfFrame(520);
    ASSERT_TRUE(reset.loaded());
    EXPECT_GT(reset.countInRect(200, 459, 440, 655, isResetGreen), 35000) << "Yes and No";
    const Screenshot progress = shotOfFrame(780);
    // The same rectangle as at frame 520, so a 0 means that the Yes and No buttons are gone.
    EXPECT_EQ(progress.countInRect(200, 459, 440, 655, isResetGreen), 0) << "the reset screen left";
    EXPECT_GT(progress.countInRect(150, 280, 490, 600, isToolsBlue), 60000) << "back on the progress screen";
    EXPECT_NE(readLog(folder / "run.log").find("Progress reset"), std::string::npos);

    // Until this call, this process still holds the progress written at the start of the test; the
    // checks below are about the run's data only after it.
    startOverTheRunsData();
    EXPECT_FALSE(isLevelCompleted(0, 0));
    EXPECT_FALSE(isLevelCompleted(0, 3));
    EXPECT_FALSE(isLevelUnlocked(1, 0));
    EXPECT_EQ(getLevelStars(0, 0), 0);
}
