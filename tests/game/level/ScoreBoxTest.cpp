/*
 * Steps a ScoreBox frame by frame and reads its texts at chosen moments. The star points count
 * into the total first, then the time points, and the box finally rests on a closing label. The
 * fixture is also the box's delegate and writes down the text shown at each callback, so both the
 * order and the moment of the calls can be checked.
 */
#include "game/level/ScoreBox.h"
#include "game/shell/MenuStrings.h"
#include "nxkit/core/ZString.h"
#include "nxkit/text/Text.h"
#include "tests/game/level/hud/HudFixture.h"

#include <cstdlib>
#include <string>
#include <vector>

namespace {

class ScoreBoxTest : public HudTest, public ScoreBoxDelegate {
protected:
    void onTimeCountStarted() override { calls.push_back("time " + text(box->value)); }
    // Records the total as it stands during the call, so the callback must come after the last
    // point has been added.
    void onScoreCountFinished() override { calls.push_back("finished " + text(box->total)); }

    static std::string text(Text* t) { return t->getString()->getUtf8String(); }
    // Reads leading digits only: "1:15" would give 1, so this is for plain points.
    static int number(Text* t) { return std::atoi(text(t).c_str()); }

    void makeBox()
    {
        box = ScoreBox::create(this);
        root->addChild(box);
    }

    void run(float seconds)
    {
        // Whole frames of 1/60 s. The small margin keeps rounding in the summed floats from adding
        // an extra frame: 0.2 s gives 12 updates.
        for (float t = 0.0f; t < seconds - 1e-4f; t += 1.0f / 60.0f)
            root->update(1.0f / 60.0f);
    }

    ScoreBox* box = nullptr;
    std::vector<std::string> calls;
};

TEST_F(ScoreBoxTest, StarPointsThenTimeCountIntoTheTotal)
{
    makeBox();
    // The arguments are the time points, the star points, whether it is a new best and the seconds
    // played. The final total is 3000 + 1500 = 4500.
    box->showStarTimeScore(1500, 3000, false, 75.4f);
    EXPECT_EQ(text(box->label), menuString(35)->getUtf8String());
    EXPECT_EQ(text(box->value), "3000");
    EXPECT_EQ(text(box->total), "0");
    // A pause of 0.2 s, then half of the one-second count. One frame moves 3000 / 60 = 50 points,
    // so a tolerance of 60 covers one frame.
    run(0.2f + 0.5f);
    EXPECT_NEAR(number(box->value), 1500, 60) << "half way down, within a frame";
    EXPECT_NEAR(number(box->total), 1500, 60) << "half way up, within a frame";
    run(0.55f);
    EXPECT_EQ(text(box->value), "0");
    EXPECT_EQ(text(box->total), "3000");
    run(0.2f);
    EXPECT_EQ(text(box->label), menuString(34)->getUtf8String());
    EXPECT_EQ(text(box->value), "1:15");
    run(0.2f + 0.5f);
    EXPECT_EQ(calls, std::vector<std::string>{"time 1:15"});
    // The stars' 3000 plus half of the 1500 time points.
    EXPECT_NEAR(number(box->total), 3750, 60);
    run(0.55f);
    EXPECT_EQ(text(box->value), "0:00");
    EXPECT_EQ(calls.back(), "finished 4500");
    run(0.25f);
    EXPECT_EQ(text(box->label), menuString(36)->getUtf8String());
    EXPECT_EQ(text(box->value), "");
    EXPECT_FALSE(box->bestScoreShown);
    EXPECT_FLOAT_EQ(box->row->width, box->label->width) << "no value column without a value";
}

TEST_F(ScoreBoxTest, ANewBestEndsOnItsOwnLabel)
{
    makeBox();
    box->showStarTimeScore(200, 1000, true, 30.0f);
    // Long enough for both counts and the closing label, which the test above reaches after about
    // 3 s.
    run(3.5f);
    EXPECT_EQ(text(box->label), menuString(37)->getUtf8String());
    EXPECT_TRUE(box->bestScoreShown);
    EXPECT_EQ(text(box->total), "1200");
}

TEST_F(ScoreBoxTest, TimesRoundToTheNearestSecond)
{
    struct Case {
        float seconds;
        const char* shown;
    };
    // Rounding comes before the split into minutes, so 59.6 becomes 60 and shows as 1:00, not
    // 0:60. A half goes up: 600.5 becomes 601, which is 10:01.
    const Case cases[] = {{59.6f, "1:00"}, {59.4f, "0:59"}, {75.4f, "1:15"}, {0.0f, "0:00"}, {600.5f, "10:01"}};
    for (const Case& c : cases)
        EXPECT_EQ(ScoreBox::formatTime(c.seconds)->getUtf8String(), c.shown) << c.seconds;
}

TEST_F(ScoreBoxTest, PowerUpsShowOnlyTheNotice)
{
    makeBox();
    box->showStarTimeScore(100, 100, false, 10.0f);
    // Called while a normal count is already set up, so the notice must replace the counter and
    // also empty the value and total texts.
    box->showCompletedWithPowerup();
    EXPECT_EQ(std::string(box->counter->className()), "CompletedWithPowerupScoreCounter");
    EXPECT_EQ(text(box->label), menuString(90)->getUtf8String());
    EXPECT_EQ(text(box->value), "");
    EXPECT_EQ(text(box->total), "");
    EXPECT_FLOAT_EQ(box->y, 30.0f);
    run(0.3f);
    EXPECT_FLOAT_EQ(box->label->color.a, 1.0f);
}

} // namespace
