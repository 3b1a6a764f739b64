/*
 * Steps the two tutorial hints through time in frames of 1/60 s and checks which animation clip is
 * playing, how the hint is turned and that something visible is drawn. The tests read the hint's
 * own animation, delay and particle fields between steps. Time moves through the root's update, so
 * a hint has to be a child of the root before it can advance.
 */
#include "game/widgets/FingerTouchableHint.h"
#include "game/widgets/FireflyTouchableHint.h"
#include "game/widgets/HintParticles.h"
#include "nxkit/core/ZString.h"
#include "nxkit/ui/FlashAnimation.h"
#include "nxkit/ui/Timeline.h"
#include "tests/game/widgets/render/BundleWidgetsFixture.h"

#include <numbers>

namespace {

// The tutorial finger and the firefly of the sample bundle, drawn in the 64 × 64 area.
class TouchableHintAnimationTest : public BundleWidgetsTest {
protected:
    void SetUp() override
    {
        BundleWidgetsTest::SetUp();
        // A failed ASSERT here makes GoogleTest skip the test body, so no test runs with a picture
        // or animation missing.
        for (int64_t resource : {IMG_TUTOR, FL_TUTOR, IMG_FIREFLY, IMG_STAR, IMG_GAME_GRADIENTS, FL_FIREFLY})
            ASSERT_NE(manager->loadResource(resource, true), nullptr) << resource;
    }

    // Updates the root in whole frames: 0.45 s is 27 of them. The small margin keeps rounding in
    // the summed time from adding one frame too many.
    void advance(float seconds)
    {
        for (float t = 0.0f; t < seconds - 1e-4f; t += 1.0f / 60.0f)
            root->update(1.0f / 60.0f);
    }

    // A clip number without a timeline counts as not playing, so a missing clip fails the check
    // instead of crashing the test.
    static bool playing(BaseElement* animation, int32_t clip)
    {
        Timeline* timeline = animation->getTimeline(clip);
        return timeline && timeline->state == Timeline::TIMELINE_PLAYING;
    }

    // Counts the pixels with some alpha in the last drawn frame, so drawFrame has to come first.
    static int32_t litPixels()
    {
        int32_t lit = 0;
        for (int32_t y = 0; y < kRenderSize; ++y)
            for (int32_t x = 0; x < kRenderSize; ++x)
                lit += readPixel(x, y).a > 0 ? 1 : 0;
        return lit;
    }
};

// The two advances fall on either side of the half-second delay: 0.45 s is still before it, 0.75 s
// in total is past it. A start delay of -1 marks the wait as over.
TEST_F(TouchableHintAnimationTest, FingerRestsHalfASecondThenLoops)
{
    FingerTouchableHint* hint = FingerTouchableHint::alloc()->initWith(70.0f, Vector{32.0f, 32.0f}, TouchableHint::Tap);
    root->addChild(hint);
    ASSERT_NE(hint->animation, nullptr);
    BaseElement* finger = hint->animation->getChildWithName(ZString::createWithUtf8("finger"));
    ASSERT_NE(finger, nullptr);
    const float restY = finger->y;
    advance(0.45f);
    EXPECT_FALSE(playing(hint->animation, 0));
    EXPECT_FLOAT_EQ(finger->y, restY) << "still during the first half second";
    advance(0.3f);
    EXPECT_TRUE(playing(hint->animation, 0));
    EXPECT_EQ(hint->startDelay, -1.0f);
    EXPECT_NE(finger->y, restY) << "pressing";
    advance(2.0f);
    EXPECT_TRUE(playing(hint->animation, 0)) << "loops";
    drawFrame();
    EXPECT_GT(litPixels(), 0) << "the finger is drawn";
}

TEST_F(TouchableHintAnimationTest, FireflySwipeTurnsAlongTheSwipe)
{
    struct Case {
        const char* name;
        float angle;
        float rotation;
    };
    // The expected rotation is the swipe angle in degrees plus 90: 0 gives 90, and a quarter turn
    // gives 90 + 90 = 180.
    const Case cases[] = {{"right", 0.0f, 90.0f}, {"down", std::numbers::pi_v<float> / 2.0f, 180.0f}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // The hint is not added to the root, so no time passes: rotation and running clip must
        // already be set by initWith.
        FireflyTouchableHint* hint =
            FireflyTouchableHint::alloc()->initWith(TouchableHint::Swipe, 70.0f, Vector{32.0f, 32.0f}, c.angle);
        ASSERT_NE(hint->animation, nullptr);
        EXPECT_FLOAT_EQ(hint->animation->rotation, c.rotation);
        EXPECT_TRUE(playing(hint->animation, 1));
    }
}

TEST_F(TouchableHintAnimationTest, FireflySwipePassRepeatsWithABurst)
{
    FireflyTouchableHint* hint =
        FireflyTouchableHint::alloc()->initWith(TouchableHint::Swipe, 70.0f, Vector{32.0f, 32.0f}, 0.0f);
    root->addChild(hint);
    ASSERT_NE(hint->particles, nullptr);
    // Read before any update, so the burst must come from initWith itself.
    EXPECT_EQ(hint->particles->particleCount, HintParticles::kBurst) << "the first burst at once";
    advance(1.0f);
    EXPECT_TRUE(playing(hint->animation, 1)) << "the pass starts again";
    EXPECT_GT(hint->particles->particleCount, 0) << "a new burst after the first faded";
}

TEST_F(TouchableHintAnimationTest, FireflyTapAppearsThenIdles)
{
    FireflyTouchableHint* hint =
        FireflyTouchableHint::alloc()->initWith(TouchableHint::Tap, 70.0f, Vector{32.0f, 32.0f}, 0.0f);
    root->addChild(hint);
    EXPECT_TRUE(playing(hint->animation, 3));
    for (const char* name : {"add_glow", "hint_glow", "sparkle_11"}) {
        SCOPED_TRACE(name);
        EXPECT_EQ(hint->animation->getChildWithName(ZString::createWithUtf8(name))->blendingMode, 3) << "additive";
    }
    // By now the appearing clip 3 has handed over to clip 2. The further two seconds show that
    // clip 2 keeps running rather than ending after one pass.
    advance(0.6f);
    EXPECT_TRUE(playing(hint->animation, 2));
    advance(2.0f);
    EXPECT_TRUE(playing(hint->animation, 2)) << "the idle loop";
    drawFrame();
    EXPECT_GT(litPixels(), 0) << "the firefly is drawn";
}

} // namespace
