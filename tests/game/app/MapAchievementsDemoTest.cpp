#include "tests/game/app/SeededDemo.h"

#include <gtest/gtest.h>

#include <string>

namespace {

// the round buttons' face, the achievements screen's title plate
constexpr Rgb kRoundButton{242, 163, 58};
constexpr Rgb kAchievementsTitle{200, 110, 42};

/// The committed map-achievements script over a returning player who won the first level, with the bundle's
/// achievements configuration (which lets the map offer the screen).
class MapAchievementsDemoTest : public SeededDemoTest {};

} // namespace

TEST_F(MapAchievementsDemoTest, TheMapsButtonOpensTheAchievementsScreen)
{
    writeProgress([] {
        setLevelUnlocked(0, 0, true);
        setLevelCompleted(0, 0, true);
        setLevelUnlocked(0, 1, true);
    });
    runProgramToFrames(seededHome("home", {}), demoScriptPath("map-achievements"), "", {440, 640}, folder,
                       folder / "run.log");
    const Screenshot map = shotOfFrame(440);
    ASSERT_TRUE(map.loaded());
    EXPECT_TRUE(near(map.at(150, 950), kRoundButton)) << "the achievements button beside home " << map.at(150, 950);
    const std::string log = readLog(folder / "run.log");
    EXPECT_NE(log.find("Achievements screen: "), std::string::npos) << log;
    const Screenshot screen = shotOfFrame(640);
    EXPECT_GT(screen.countInRect(220, 100, 420, 130, [](Rgb c) { return near(c, kAchievementsTitle); }), 3000)
        << "the title plate";
}
