#include "tests/game/app/SeededDemo.h"

namespace {

// The real start-up path into the first level of the second pack, the helicopter's: a returning player
// whose progress record opens that level launches the program from the play-next-level shortcut, and the
// committed script plays it.
class HelicopterLevelDemoTest : public SeededDemoTest {
protected:
    void SetUp() override
    {
        SeededDemoTest::SetUp();
        writeProgress(openTheHelicopterLevel);
    }
};

} // namespace

// the cabin (the bundle's helicopter art), the second pack's sky (the canyon's), and the path's dots: white at 0.6 over that sky
constexpr Rgb kCabin{221, 85, 51};
constexpr Rgb kCanyonSky{246, 201, 138};
constexpr Rgb kEndDot{250, 227, 194};

TEST_F(HelicopterLevelDemoTest, TheShortcutOpensTheHelicopterLevelAndTheScriptWinsIt)
{
    runShooting({330, 450, 540}, "helicopter-level");
    {
        SCOPED_TRACE("carrying: the helicopter flies the candy towards the character along its dotted path");
        const Screenshot carrying = shotOfFrame(330);
        ASSERT_TRUE(carrying.loaded());
        EXPECT_TRUE(near(carrying.at(285, 305), kCabin)) << carrying.at(285, 305);
        EXPECT_TRUE(near(carrying.at(268, 366), kCandy)) << "the candy under it " << carrying.at(268, 366);
        EXPECT_TRUE(near(carrying.at(80, 300), kEndDot)) << "the path's first dot " << carrying.at(80, 300);
        EXPECT_TRUE(near(carrying.at(300, 560), kCanyonSky)) << carrying.at(300, 560);
        EXPECT_TRUE(near(carrying.at(380, 840), kCharacter)) << carrying.at(380, 840);
    }
    {
        SCOPED_TRACE("after the tap: the candy fell into the character and the level is won");
        const Screenshot eaten = shotOfFrame(450);
        ASSERT_TRUE(eaten.loaded());
        EXPECT_EQ(eaten.countInRect(0, 340, 640, 880, [](Rgb c) { return near(c, kCandy); }), 0) << "the candy";
        EXPECT_TRUE(near(eaten.at(380, 840), kCharacter)) << eaten.at(380, 840);
        const Screenshot won = shotOfFrame(540);
        ASSERT_TRUE(won.loaded());
        expectResultScreen(won);
    }
}
