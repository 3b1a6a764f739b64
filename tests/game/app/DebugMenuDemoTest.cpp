#include "tests/game/app/DemoScreenshot.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

/// The committed developer-menu script through the real start-up path: one run in a fresh data folder, its log
/// kept for reading.
class DebugMenuDemoTest : public DemoRunTest {
protected:
    void run(const std::vector<int>& frames) const { runDemoToFrames(folder, "debug-menu", frames, folder / "run.log"); }

    /// The frame's screenshot; `log` becomes what the run logged up to its end.
    Screenshot shotOfFrame(int frame)
    {
        log = logUntilFrame(readLog(folder / "run.log"), frame);
        return shotOf(folder, frame);
    }

    int count(const std::string& text) const
    {
        int found = 0;
        for (size_t at = log.find(text); at != std::string::npos; at = log.find(text, at + 1))
            ++found;
        return found;
    }

    std::string log;
};

// the delegate's colours on the 8-bit screen: the bar opaque; the backdrop blends as premultiplied,
// its grey plus a tenth of the level's background
constexpr Rgb kBar{153, 153, 153};
constexpr Rgb kBackdrop{235, 240, 234};
constexpr Rgb kButton{40, 114, 171};

} // namespace

TEST_F(DebugMenuDemoTest, TheProbePageShowsOnTheFirstScreenAndItsButtonRunsOncePerCompletedTap)
{
    run({495, 501, 520});
    {
        SCOPED_TRACE("the page over the first level, before any tap");
        const Screenshot page = shotOfFrame(495);
        ASSERT_TRUE(page.loaded());
        EXPECT_EQ(count("Root pages: Ads, HockeyApp, Device, RateMe, Personal Offer, InApp Status, Coin Fruits, "
                        "Extra Levels Event"),
                  1);
        EXPECT_TRUE(near(page.at(20, 20), kBar)) << page.at(20, 20);
        EXPECT_TRUE(near(page.at(620, 110), kBar)) << page.at(620, 110);
        EXPECT_TRUE(near(page.at(100, 300), kBackdrop)) << page.at(100, 300);
        // the label's big-font glyphs in the middle of the bar, and none at its ends
        EXPECT_GT(page.countInRect(190, 35, 450, 90, isLight), 300) << "\"Debug Menu\"";
        EXPECT_EQ(page.countInRect(0, 35, 150, 90, isLight), 0);
        EXPECT_TRUE(near(page.at(210, 450), kButton)) << page.at(210, 450);
        EXPECT_TRUE(near(page.at(152, 450), kButton)) << page.at(152, 450);
        EXPECT_GT(page.countInRect(250, 455, 390, 505, isLight), 200) << "\"Probe\"";
        EXPECT_EQ(count("Probe button pressed"), 0);
    }
    {
        SCOPED_TRACE("held down, the button's face shrinks from its left edge");
        const Screenshot pressed = shotOfFrame(501);
        ASSERT_TRUE(pressed.loaded());
        EXPECT_TRUE(near(pressed.at(210, 450), kButton)) << pressed.at(210, 450);
        EXPECT_TRUE(near(pressed.at(152, 450), kBackdrop)) << pressed.at(152, 450);
    }
    {
        SCOPED_TRACE("one completed tap, then a touch that leaves the button");
        const Screenshot after = shotOfFrame(520);
        ASSERT_TRUE(after.loaded());
        EXPECT_TRUE(near(after.at(210, 450), kButton)) << after.at(210, 450);
        EXPECT_EQ(count("Probe button pressed: 1"), 1);
        EXPECT_EQ(count("Probe button pressed"), 1);
    }
}
