#include "tests/game/app/SeededDemo.h"

#include <string>

namespace {

constexpr int kMenuFrame = 240;
constexpr int kScreenFrame = 360;
constexpr int kRootPageFrame = 440;
constexpr int kAdsPageFrame = 520;
constexpr int kBackFrame = 600;
// the sample caption buttons' blue, the developer menu's bars and white text
constexpr Rgb kCaptionBlue{40, 114, 171};

bool isCaptionBlue(Rgb c)
{
    return near(c, kCaptionBlue, 16);
}

bool isBarGrey(Rgb c)
{
    return c.r == c.g && c.g == c.b && c.r > 130 && c.r < 170;
}

bool isTextWhite(Rgb c)
{
    return c.r > 250 && c.g > 250 && c.b > 250;
}

// The debug screen through the real start-up path of a returning player, the debug switch turned on by the run's
// first command as a developer build has it: one run of the committed script shoots every probed frame.
class DebugScreenDemoTest : public SeededDemoTest {
protected:
    void SetUp() override
    {
        SeededDemoTest::SetUp();
        writeProgress([] {});
    }
    void runScript(const std::vector<int>& frames) const
    {
        runProgramToFrames(seededHome("home", {}), demoScriptPath("debug-screen"), "", frames, folder,
                           folder / "run.log");
    }
};

} // namespace

TEST_F(DebugScreenDemoTest, TheMenusDebugButtonOpensTheScreenAndItsNewMenuTheAdsPage)
{
    runScript({kMenuFrame, kScreenFrame, kRootPageFrame, kAdsPageFrame, kBackFrame});
    const Screenshot menu = shotOfFrame(kMenuFrame);
    ASSERT_TRUE(menu.loaded());
    EXPECT_GT(menu.countInRect(0, 10, 200, 90, isCaptionBlue), 8000) << "the Debug button at the top left";

    const Screenshot screen = shotOfFrame(kScreenFrame);
    EXPECT_GT(screen.countInRect(200, 0, 440, 960, isCaptionBlue), 60000) << "the column of buttons";
    EXPECT_LT(screen.countInRect(0, 100, 190, 850, isCaptionBlue), 100) << "centred";
    // the five toggles on top are white texts of their state, no caption buttons
    EXPECT_EQ(screen.countInRect(150, 0, 490, 250, isCaptionBlue), 0) << "the toggles";
    EXPECT_GT(screen.countInRect(150, 0, 490, 250, isTextWhite), 3000) << "the toggles' texts";

    for (const int frame : {kRootPageFrame, kAdsPageFrame, kBackFrame}) {
        SCOPED_TRACE(frame);
        const Screenshot page = shotOfFrame(frame);
        EXPECT_GT(page.countInRect(0, 0, 640, 120, isBarGrey), 40000) << "the title bar";
        EXPECT_GT(page.countInRect(0, 840, 140, 960, isBarGrey), 10000) << "the bottom bar";
    }
    const Screenshot root = shotOfFrame(kRootPageFrame);
    EXPECT_GT(root.countInRect(150, 130, 490, 215, isCaptionBlue), 20000) << "Ads, the first page";
    EXPECT_EQ(root.countInRect(80, 340, 150, 380, isTextWhite), 0);
    EXPECT_GT(shotOfFrame(kAdsPageFrame).countInRect(80, 340, 150, 380, isTextWhite), 50)
        << "the readiness lines, wider than the buttons";
    // the four "Show" buttons stand edge to edge from y 432; a wrapped caption once ran on into the next button
    for (const int edge : {528, 624, 720})
        EXPECT_EQ(shotOfFrame(kAdsPageFrame).countInRect(150, edge - 4, 490, edge + 4, isTextWhite), 0) << edge;
    EXPECT_EQ(shotOfFrame(kBackFrame).countInRect(80, 340, 150, 380, isTextWhite), 0) << "back on the root page";
    EXPECT_GT(shotOfFrame(kBackFrame).countInRect(150, 130, 490, 215, isCaptionBlue), 20000);
}
