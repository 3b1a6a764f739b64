#include "tests/game/app/SeededDemo.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

namespace {

/// The committed pause-sound script over a player with the first three levels completed, so that the fourth opens
/// from the shortcut with no next level unlocked: the pause screen's row is the store and the sound toggle.
class PauseSoundDemoTest : public SeededDemoTest {
protected:
    void SetUp() override
    {
        SeededDemoTest::SetUp();
        writeProgress(openTheFourthLevel);
    }
};

// the level's dark hills under the caption, the round face, and the sound icon's white note and the
// disable mark's red of the sample art
constexpr Rgb kHills{55, 108, 52};
constexpr Rgb kRoundFace{242, 163, 58};
constexpr Rgb kNote{255, 255, 255};
constexpr Rgb kMutedMark{216, 67, 58};
// the caption's place under the floor at the bottom right, and the sound toggle's centre on the pause screen
constexpr int kCaption[] = {530, 942, 636, 958};
constexpr int kToggleX = 410;
constexpr int kToggleY = 720;

} // namespace

TEST_F(PauseSoundDemoTest, TheLevelCaptionReadsAndTheSoundToggleShowsItsIconAndItsOffFace)
{
    runShooting({250, 340, 400}, "pause-sound");
    {
        SCOPED_TRACE("the level's caption, fully shown, reads on the level's background");
        const Screenshot level = shotOfFrame(250);
        ASSERT_TRUE(level.loaded());
        ASSERT_TRUE(near(level.at(500, 950), kHills)) << level.at(500, 950);
        EXPECT_GT(level.countInRect(kCaption[0], kCaption[1], kCaption[2], kCaption[3],
                                    [](Rgb c) { return contrast(c, kHills) >= 4.5; }),
                  40)
            << "the caption's strokes";
        EXPECT_NE(logUntil(250).find("LevelStarted"), std::string::npos);
    }
    {
        SCOPED_TRACE("paused: the toggle's icon on its face, where the other buttons hold theirs");
        const Screenshot paused = shotOfFrame(340);
        ASSERT_TRUE(paused.loaded());
        EXPECT_GT(paused.countInRect(kToggleX - 20, kToggleY - 20, kToggleX + 20, kToggleY + 20,
                                     [](Rgb c) { return near(c, kNote, 30); }),
                  20)
            << "the note on the toggle";
        EXPECT_TRUE(near(paused.at(kToggleX - 32, kToggleY - 30), kRoundFace)) << paused.at(kToggleX - 32, kToggleY - 30);
    }
    {
        SCOPED_TRACE("tapped: the sound is off, the face shows the mark over the dimmed icon");
        const Screenshot off = shotOfFrame(400);
        ASSERT_TRUE(off.loaded());
        EXPECT_LT(off.countInRect(kToggleX - 20, kToggleY - 20, kToggleX + 20, kToggleY + 20,
                                  [](Rgb c) { return near(c, kNote, 30); }),
                  5)
            << "the note dimmed";
        EXPECT_GT(off.countInRect(kToggleX - 20, kToggleY - 20, kToggleX + 20, kToggleY + 20,
                                  [](Rgb c) { return near(c, kMutedMark, 20); }),
                  40)
            << "the red slash across the face";
    }
}
