/*
 * Tests a circular hint that judges touches against an expected action and answers with a code. 0
 * means no verdict, 1 to 3 are successes and 4 to 6 are failures. The hint remembers earlier
 * touches, so the table gives whole sequences, and a step's expected code may depend on the steps
 * before it.
 */
#include "game/widgets/TouchableHint.h"

#include "nxkit/core/ZAutoreleasePool.h"

#include <gtest/gtest.h>

#include <vector>

namespace {

enum Phase { Down, Move, Up };

struct Step {
    Phase phase;
    float x, y;
    int32_t code;
};

struct Case {
    const char* name;
    int32_t action;
    std::vector<Step> steps;
};

// Every hint sits at (100, 100) with radius 70.
const Case kCases[] = {
    {"tap down inside", TouchableHint::Tap, {{Down, 150, 100, 3}}},
    {"tap on the radius is outside", TouchableHint::Tap, {{Down, 170, 100, 0}, {Up, 170, 100, 4}, {Up, 170, 100, 0}}},
    {"tap lifted inside", TouchableHint::Tap, {{Down, 300, 300, 0}, {Up, 120, 90, 1}}},
    {"tap ignores moves", TouchableHint::Tap, {{Move, 100, 100, 0}, {Move, 400, 100, 0}}},
    {"swipe through", TouchableHint::Swipe,
     {{Down, 0, 100, 0}, {Move, 60, 100, 0}, {Move, 90, 100, 0}, {Move, 180, 100, 2}, {Up, 200, 100, 1}}},
    {"swipe lifted outside without entering", TouchableHint::Swipe, {{Down, 0, 0, 0}, {Move, 10, 0, 0}, {Up, 20, 0, 4}}},
    {"swipe lifted inside", TouchableHint::Swipe, {{Down, 0, 0, 0}, {Up, 100, 110, 1}}},
    {"swipe up without a down", TouchableHint::Swipe, {{Up, 300, 0, 0}}},
    {"nothing is judged", TouchableHint::Nothing,
     {{Down, 100, 100, 0}, {Move, 100, 100, 0}, {Up, 100, 100, 0}, {Down, 500, 0, 0}, {Up, 500, 0, 0}}},
    {"an unknown action fails", 7, {{Down, 100, 100, 6}, {Move, 100, 100, 5}, {Up, 100, 100, 4}, {Up, 0, 0, 4}}},
};

} // namespace

TEST(TouchableHint, TestsGiveTheCodesOfTheirAction)
{
    for (const Case& c : kCases) {
        SCOPED_TRACE(c.name);
        // A fresh hint for each case, because remembered touches would change later codes. In
        // "swipe through" the finger is 40 away at x = 60, so it is inside; at 180 it is 80 away
        // and leaving gives 2. The lift outside then gives 1, where a swipe that never entered
        // gets 4.
        TouchableHint* hint = TouchableHint::alloc()->initWith(70.0f, Vector{100.0f, 100.0f}, c.action);
        for (size_t i = 0; i < c.steps.size(); ++i) {
            SCOPED_TRACE(i);
            const Step& s = c.steps[i];
            const int32_t code = s.phase == Down   ? hint->onTouchDown(s.x, s.y)
                                 : s.phase == Move ? hint->onTouchMove(s.x, s.y)
                                                   : hint->onTouchUp(s.x, s.y);
            EXPECT_EQ(code, s.code);
        }
    }
    // The hints are never released by hand; the pool frees them.
    ZAutoreleasePool::drain();
}

TEST(TouchableHint, IsAnUndrawnCentredCircleWithItsOwnHitTestReplaceable)
{
    TouchableHint* hint = TouchableHint::alloc()->initWith(70.0f, Vector{100.0f, 100.0f}, TouchableHint::Tap);
    // The radius of 70 serves the hit test only and does not become a size.
    EXPECT_EQ(hint->width, 0.0f);
    EXPECT_EQ(hint->anchor, BaseElement::CENTER);
    EXPECT_FALSE(hint->passColorToChildren);
    // 420 is 20 from the new centre but 320 from the old one, so only a test that follows the
    // position can succeed.
    hint->setPosition(400.0f, 100.0f);
    EXPECT_EQ(hint->onTouchDown(420.0f, 100.0f), TouchableHint::DownSuccess) << "the test follows the hint";
    // The replacement ignores the circle: (-5, 900) is far from the hint, yet it counts as inside.
    hint->hitTest = [](float x, float) { return x < 0.0f; };
    EXPECT_EQ(hint->onTouchUp(-5.0f, 900.0f), TouchableHint::UpSuccess);
    ZAutoreleasePool::drain();
}

TEST(TouchableHint, SuccessAndFailureCodes)
{
    // The range goes one past each end of the valid codes, so 0 and 7 must be neither success nor
    // failure.
    for (int32_t code = 0; code <= 7; ++code) {
        SCOPED_TRACE(code);
        EXPECT_EQ(TouchableHint::isSuccess(code), code >= 1 && code <= 3);
        EXPECT_EQ(TouchableHint::isFailure(code), code >= 4 && code <= 6);
    }
}
