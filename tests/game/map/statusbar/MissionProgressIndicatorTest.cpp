/*
 * Steps a mission gauge through simulated frames and checks the percent it shows: it climbs from 0
 * to the target over the given time, holds there, starts over from 0 for a new percent, and shows
 * the target after one frame when the time is 0.
 */
#include "game/map/statusbar/MissionProgressAnimatedIndicator.h"
#include "tests/game/map/statusbar/StatusBarFixture.h"

namespace {

class MissionProgressIndicatorTest : public StatusBarTest {
protected:
    MissionProgressAnimatedIndicator* makeGauge(float seconds)
    {
        auto* gauge = MissionProgressAnimatedIndicator::alloc()->initWithQuads(
            ResourceId{}, IMG_MAP_COMMON_energy_empty, IMG_MAP_COMMON_energy_icon, seconds);
        gauge->autorelease();
        root->addChild(gauge);
        return gauge;
    }

    void run(float seconds)
    {
        // The 1e-4 slack stops rounding in t from adding a frame: 0.25 s makes 15 steps.
        for (float t = 0.0f; t < seconds - 1e-4f; t += 1.0f / 60.0f)
            root->update(1.0f / 60.0f);
    }
};

TEST_F(MissionProgressIndicatorTest, TheGaugeFillsToItsPercentOverItsTime)
{
    MissionProgressAnimatedIndicator* gauge = makeGauge(0.5f);
    EXPECT_FLOAT_EQ(gauge->shown, 0.0f);
    gauge->setPercent(60.0f);
    run(0.25f);
    // Reaching 60 in 30 frames is 2 percent a frame, so the tolerance allows one frame of drift.
    EXPECT_NEAR(gauge->shown, 30.0f, 2.5f) << "half the time, half the way";
    run(0.35f);
    EXPECT_FLOAT_EQ(gauge->shown, 60.0f) << "then it holds the target";
    gauge->setPercent(20.0f);
    root->update(1.0f / 60.0f);
    EXPECT_LT(gauge->shown, 5.0f) << "a new percent fills again from 0";
}

TEST_F(MissionProgressIndicatorTest, NoDurationShowsThePercentAtOnce)
{
    MissionProgressAnimatedIndicator* gauge = makeGauge(0.0f);
    gauge->setPercent(75.0f);
    root->update(1.0f / 60.0f);
    EXPECT_FLOAT_EQ(gauge->shown, 75.0f);
}

} // namespace
