#include "tests/game/app/SeededDemo.h"

namespace {

/// The second pack won up to its magnet level, the next to play: a level whose challenge asks for one rope, thirty
/// seconds and no pump besides its three stars.
void openTheMagnetLevel()
{
    winLevelsOfPack(0, 4);
    winLevelsOfPack(1, 8);
    setLevelUnlocked(1, 8, true);
}

class PauseGoalsDemoTest : public SeededDemoTest {
protected:
    void SetUp() override
    {
        SeededDemoTest::SetUp();
        writeProgress(openTheMagnetLevel);
    }
};

// the goal star's gold, the ropes badge's wooden face and the dark plate its number is written on
constexpr Rgb kGoalStar{255, 214, 51};
constexpr Rgb kRopesBadge{176, 122, 68};
constexpr Rgb kNumberPlate{58, 34, 16};

} // namespace

// The pause screen's card lists the challenge's first two goals, each a picture a player reads: the three stars'
// star and the ropes' badge with its scissors and, on its plate, the number of ropes allowed.
TEST_F(PauseGoalsDemoTest, ThePauseCardShowsEachGoalsPicture)
{
    runShooting({330, 620}, "pause-goals");
    const Screenshot paused = shotOfFrame(620);
    ASSERT_TRUE(paused.loaded());
    EXPECT_TRUE(near(paused.at(77, 208), kGoalStar)) << "the stars goal " << paused.at(77, 208);
    EXPECT_TRUE(near(paused.at(72, 246), kRopesBadge)) << "the ropes goal's badge " << paused.at(72, 246);
    EXPECT_TRUE(near(paused.at(78, 266), kNumberPlate)) << "its number's plate " << paused.at(78, 266);
    EXPECT_GT(paused.countInRect(70, 256, 100, 274, [](Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }), 5)
        << "the number on the plate";
    EXPECT_GT(paused.countInRect(70, 236, 100, 252, [](Rgb c) { return c.r > 200 && c.g > 200 && c.b > 200; }), 5)
        << "the scissors over it";
}
