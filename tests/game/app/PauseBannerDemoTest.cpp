/*
 * Runs a scripted demo that pauses a level and checks at four frames that the ad banner comes with
 * the pause, goes when its close button is pressed and stays away. The fixture writes the player's
 * progress before the run, and the run adds the ad script and the build settings. Each block then
 * compares pixels of one screenshot with the colours below and counts the log lines up to that
 * frame.
 */
#include "tests/game/app/SeededDemo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

/// The committed pause-banner script over a player with the first three levels completed; the build settings
/// name an ad network code and the ad script fills its phone banner unit.
class PauseBannerDemoTest : public SeededDemoTest {
protected:
    void SetUp() override
    {
        SeededDemoTest::SetUp();
        writeProgress(openTheFourthLevel);
    }

    void run(const std::vector<int>& frames) const
    {
        runShooting(frames, "pause-banner",
                    "--ad-script " + std::string(NX_SOURCE_DIR) + "/demo/pause-banner-ads.json",
                    {{"build-settings.json", R"({"ad_network_code": "1234"})"}});
    }
};

// the regular panel's strip and tab, the tab's cross, and the fake ad server's banner view (320 by 50, centred
// at the bottom)
constexpr Rgb kStrip{46, 74, 120};
constexpr Rgb kCross{242, 242, 242};
constexpr Rgb kFakeBanner{217, 217, 217};

} // namespace

TEST_F(PauseBannerDemoTest, ThePauseScreenShowsTheBannerUntilItsCloseButtonIsPressed)
{
    run({235, 300, 360, 2400});
    {
        SCOPED_TRACE("in play: no banner");
        const Screenshot playing = shotOfFrame(235);
        ASSERT_TRUE(playing.loaded());
        EXPECT_FALSE(near(playing.at(80, 900), kStrip)) << playing.at(80, 900);
        EXPECT_EQ(countOf(logUntil(235), "Banner shown."), 0u);
    }
    {
        SCOPED_TRACE("paused: the fake banner in the regular panel, faded in");
        const Screenshot paused = shotOfFrame(300);
        ASSERT_TRUE(paused.loaded());
        EXPECT_TRUE(near(paused.at(80, 900), kStrip)) << "strip left of the banner " << paused.at(80, 900);
        EXPECT_TRUE(near(paused.at(320, 880), kStrip)) << "strip above the banner " << paused.at(320, 880);
        EXPECT_TRUE(near(paused.at(590, 845), kStrip)) << "tab " << paused.at(590, 845);
        EXPECT_TRUE(near(paused.at(615, 840), kCross)) << "close button " << paused.at(615, 840);
        // Taking the frame as 640 by 960, the banner starts at x = (640 - 320) / 2 = 160 and y =
        // 960 - 50 = 910, so this point lies four pixels inside its top-left corner.
        EXPECT_TRUE(near(paused.at(164, 914), kFakeBanner)) << "banner " << paused.at(164, 914);
        EXPECT_EQ(countOf(logUntil(300), "Banner shown."), 1u);
    }
    {
        SCOPED_TRACE("the close button hid it");
        const Screenshot closed = shotOfFrame(360);
        ASSERT_TRUE(closed.loaded());
        EXPECT_FALSE(near(closed.at(80, 900), kStrip)) << closed.at(80, 900);
        EXPECT_FALSE(near(closed.at(615, 840), kCross)) << closed.at(615, 840);
        EXPECT_FALSE(near(closed.at(164, 914), kFakeBanner)) << closed.at(164, 914);
        // The log line ties the change to the press; the pixels alone would also pass had the
        // banner gone for another reason.
        EXPECT_EQ(countOf(logUntil(360), "Banner close button clicked."), 1u);
    }
    {
        SCOPED_TRACE("past the banner's lifetime, still paused: none came back on this pause screen");
        const Screenshot later = shotOfFrame(2400);
        ASSERT_TRUE(later.loaded());
        EXPECT_FALSE(near(later.at(80, 900), kStrip)) << later.at(80, 900);
        EXPECT_FALSE(near(later.at(164, 914), kFakeBanner)) << later.at(164, 914);
        // The count runs from the start of the log, so the 1 reached by frame 300 must still be 1.
        // A banner that came back and went again between the screenshots would make it 2.
        EXPECT_EQ(countOf(logUntil(2400), "Banner shown."), 1u);
    }
}
