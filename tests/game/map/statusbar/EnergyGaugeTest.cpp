/*
 * Checks the round energy gauge in two ways: the percent calculation as plain arithmetic over a
 * table, and the drawn gauge through pixels read back and recorded GL calls. The render tests
 * paint the gauge's pictures in different pure colours, so one pixel tells which picture is on
 * top. The front is cut to its wedge with the stencil buffer, which all elements of a frame share,
 * so the last two tests check that a gauge neither inherits marks from an earlier one nor leaves
 * changed state behind.
 */
#include "game/shell/EnergyHelper.h"
#include "game/map/statusbar/EnergyIndicator.h"
#include "nxkit/ui/GLES2State.h"
#include "nxkit/ui/Image.h"
#include "nxkit/ui/RectangleElement.h"
#include "tests/game/map/statusbar/StatusBarFixture.h"
#include "tests/ui/RecordingGLState.h"

#include <string>
#include <vector>

namespace {

struct PercentCase {
    const char* name;
    int32_t energy;
    int32_t pool;
    // Takes precedence over the pool: a pool of -1 gives 100 with this flag, while a negative pool
    // without it gives 0.
    bool unlimited;
    float percent;
};

// With steps of 10, 1 of 30 is 3.3 percent and becomes 10, while 3 of 30 is exactly 10 and stays
// there. 50 of 30 is 166.7 and becomes 170, so the result is not capped at 100.
const PercentCase kPercentCases[] = {
    {"one of thirty rounds up to a tenth", 1, 30, false, 10.0f},
    {"empty", 0, 30, false, 0.0f},
    {"three of thirty is exactly a tenth", 3, 30, false, 10.0f},
    {"half", 15, 30, false, 50.0f},
    {"full", 30, 30, false, 100.0f},
    {"overfull", 50, 30, false, 170.0f},
    {"unlimited", 4, -1, true, 100.0f},
    {"pool of zero shows nothing", 5, 0, false, 0.0f},
    {"negative pool shows nothing", 5, -5, false, 0.0f},
    {"negative energy shows nothing", -3, 30, false, 0.0f},
};

// The last argument of gaugePercent is the step in percent. Pools of zero or less must give 0
// rather than a division by zero or a negative share.
TEST(EnergyGaugePercent, RoundsUpToTheNextStepAndSurvivesABadPool)
{
    for (const PercentCase& c : kPercentCases) {
        SCOPED_TRACE(c.name);
        EXPECT_FLOAT_EQ(c.percent, EnergyIndicator::gaugePercent(c.energy, c.pool, c.unlimited, 10));
    }
}

// The byte forms of the colours makeGauge() sets below; change both together.
const Pixel kFill{0, 0, 255, 255};
const Pixel kFront{255, 0, 0, 255};
const Pixel kBack{0, 255, 0, 255};

class EnergyGaugeRenderTest : public StatusBarTest {
protected:
    EnergyIndicator::Indicator* makeGauge()
    {
        auto* gauge = EnergyIndicator::Indicator::alloc()->initWithQuads(
            IMG_MAP_COMMON_energy_glow, IMG_MAP_COMMON_energy_empty, IMG_MAP_COMMON_energy_icon);
        gauge->autorelease();
        gauge->back->color = RGBAColor{0.0f, 1.0f, 0.0f, 1.0f};
        gauge->fill->color = RGBAColor{0.0f, 0.0f, 1.0f, 1.0f};
        gauge->front->color = RGBAColor{1.0f, 0.0f, 0.0f, 1.0f};
        root->addChild(gauge);
        return gauge;
    }
};

// Probes 9 px from the centre in the middle of each clock quarter: 1:30, 4:30, 7:30 and 10:30.
struct GaugeCase {
    float percent;
    // Whether the front covers each probe, in clockwise order from 1:30, the same order as the
    // probe coordinates in the test.
    bool front[4];
};

// Whole quarters put the wedge's edge midway between two probes, so no probe sits on a blended
// border.
const GaugeCase kGaugeCases[] = {
    {0.0f, {false, false, false, false}},
    {25.0f, {true, false, false, false}},
    {50.0f, {true, true, false, false}},
    {75.0f, {true, true, true, false}},
    {100.0f, {true, true, true, true}},
};

TEST_F(EnergyGaugeRenderTest, TheFrontShowsAWedgeClockwiseFromTwelve)
{
    EnergyIndicator::Indicator* gauge = makeGauge();
    // The gauge's centre is at (32, 32) and y grows downwards: (41, 23) is 9 px right and 9 px up,
    // which is 1:30.
    const int32_t probes[4][2] = {{41, 23}, {41, 41}, {23, 41}, {23, 23}};
    for (const GaugeCase& c : kGaugeCases) {
        SCOPED_TRACE(c.percent);
        gauge->setPercent(c.percent);
        drawFrame();
        for (int32_t n = 0; n < 4; ++n) {
            SCOPED_TRACE(n);
            EXPECT_PIXEL(readPixel(probes[n][0], probes[n][1]), c.front[n] ? kFront : kFill, 2);
        }
        EXPECT_FALSE(glIsEnabled(GL_STENCIL_TEST));
    }
    // a full gauge swaps the fill for the back picture
    EXPECT_TRUE(gauge->back->visible);
    EXPECT_FALSE(gauge->fill->visible);
}

TEST_F(EnergyGaugeRenderTest, AGaugeDrawnEarlierDoesNotCutTheNextOne)
{
    EnergyIndicator::Indicator* first = makeGauge();
    // The full gauge marks the whole circle in the stencil. Without a clear before the second one,
    // those marks would let its front through at (23, 41) as well.
    first->setPercent(100.0f);
    EnergyIndicator::Indicator* second = makeGauge();
    second->setPercent(25.0f);
    drawFrame();
    // the second draws over the first: only its own quarter shows its front
    EXPECT_PIXEL(readPixel(41, 23), kFront, 2);
    EXPECT_PIXEL(readPixel(23, 41), kFill, 2);
}

TEST_F(EnergyGaugeRenderTest, ElementsAfterAGaugeSeeTheStateFromBeforeIt)
{
    {
        RecordingGLState recording;
        // One of two identical squares around the gauge. Both must be recorded alike, so any state
        // the gauge leaks shows as a difference in the second.
        root->addChild(solid(4, 4, RGBAColor{1.0f, 1.0f, 1.0f, 1.0f}));
        EnergyIndicator::Indicator* gauge = makeGauge();
        gauge->setPercent(60.0f);
        // Scale, rotation and half opacity are set so that a missing restore would visibly change
        // the second square's position or colour.
        gauge->setScale(0.5f);
        gauge->rotation = 30.0f;
        gauge->color = RGBAColor{1.0f, 1.0f, 1.0f, 0.5f};
        root->addChild(solid(4, 4, RGBAColor{1.0f, 1.0f, 1.0f, 1.0f}));
        drawFrame();

        ASSERT_GE(recording.quads.size(), 4u);
        EXPECT_EQ(recording.quads.front().top, recording.quads.back().top);
        const RGBAColor a = recording.quads.front().color;
        const RGBAColor b = recording.quads.back().color;
        EXPECT_TRUE(a.r == b.r && a.g == b.g && a.b == b.b && a.a == b.a);
        EXPECT_FALSE(recording.stencilTest);
        // 15 is all four channel bits, 8 + 4 + 2 + 1, so colour writing is fully on again.
        EXPECT_EQ(15, recording.colorMask);
        std::vector<std::string> stencil;
        // Keeps the stencil calls and those that begin with "color mask"; the order of the
        // remaining calls is what matters.
        for (const std::string& call : recording.calls) {
            if (call.find("stencil") != std::string::npos || call.rfind("color mask", 0) == 0)
                stencil.push_back(call);
        }
        // Two passes: the wedge is marked with colour writing reduced to mask 1, then the mask
        // returns to 15 before the front is drawn against the marks. The clear comes first, so old
        // marks cannot count.
        const std::vector<std::string> expected = {
            "clear stencil 0", "stencil on", "color mask 1", "stencil op 7680 7680 7681", "stencil func 519 2 2",
            "color mask 15", "stencil op 7680 7680 7680", "stencil func 514 2 2", "stencil off"};
        EXPECT_EQ(expected, stencil);
        ASSERT_GE(recording.calls.size(), 2u);
        // Just one recorded call may follow the gauge's last one, so the gauge makes no further
        // state changes after switching the stencil off.
        EXPECT_EQ("stencil off", recording.calls[recording.calls.size() - 2]);
        EXPECT_EQ(BlendFactor::ONE, recording.source);
        EXPECT_EQ(BlendFactor::ONE_MINUS_SRC_ALPHA, recording.destination);
    }
    // the recording state leaves the do-nothing one behind
    GLES2State::install();
}

} // namespace

