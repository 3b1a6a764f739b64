/*
 * Runs the intro scene frame by frame with simulated touches and checks its layout, the swipe that
 * cuts the rope, and the single report of its end. Physics positions are turned into pixels before
 * they are compared. Times are counted in frames, 60 to the second.
 */
#include "game/scene/IntroScene.h"

#include "LevelPlay.h"
#include "game/elements/Rope.h"
#include "game/elements/TutorialFinger.h"
#include "game/scene/Aerostat.h"
#include "game/scene/IntroGubbo.h"

#include <gtest/gtest.h>

namespace {

struct IntroSceneEnds : IntroSceneDelegate {
    int32_t finished = 0;
    void introFinished() override { ++finished; }
};

// Body positions are in metres; multiplied by this they become pixels. A rope length of 1.0 is
// thus 200 pixels.
const float kIntroScenePixelsPerMetre = 200.0f;

class IntroSceneTest : public testing::Test {
protected:
    void SetUp() override
    {
        // a 2:3 screen: no vertical margin
        useDesignScreenAndSampleDesign();
        intro = IntroScene::create();
        // step() drains the autorelease pool after every frame, so the fixture holds its own
        // reference to keep the scene alive between frames. TearDown gives it back before the last
        // drain.
        intro->retain();
        intro->introDelegate = &ends;
    }
    void TearDown() override
    {
        intro->release();
        ZAutoreleasePool::drain();
    }
    void step(int32_t frames)
    {
        for (int32_t i = 0; i < frames; ++i) {
            intro->update(kFrame);
            ZAutoreleasePool::drain();
        }
    }
    // Phase 0 is a touch down, 1 a move, and anything else a touch up.
    void touch(float x, float y, int phase)
    {
        NX::Touch t;
        t.id = 0;
        t.x = x;
        t.y = y;
        if (phase == 0)
            intro->onTouchDown(t);
        else if (phase == 1)
            intro->onTouchMove(t);
        else
            intro->onTouchUp(t);
    }
    // The stroke runs from x 100 to 600 in moves of 100 pixels, wide enough to pass both the
    // balloon's hook and the character. Whether it meets the rope therefore depends on y alone.
    void swipeAt(float y)
    {
        touch(100.0f, y, 0);
        for (float x = 200.0f; x <= 600.0f; x += 100.0f)
            touch(x, y, 1);
        touch(600.0f, y, 2);
    }

    IntroSceneEnds ends;
    IntroScene* intro = nullptr;
};

} // namespace

TEST_F(IntroSceneTest, TheBalloonTheCharacterAndTheRopeOnA2By3Screen)
{
    EXPECT_EQ(IntroScene::verticalMargin(), 0.0f);
    const b2Vec2 balloon = kIntroScenePixelsPerMetre * intro->getAerostat()->body->GetPosition();
    EXPECT_NEAR(balloon.x, 330.0f, 0.01f);
    EXPECT_NEAR(balloon.y, 57.0f, 0.01f);
    const b2Vec2 hook = kIntroScenePixelsPerMetre * intro->getAerostat()->getHookBody()->GetPosition();
    EXPECT_NEAR(hook.x, 265.0f, 0.01f);
    EXPECT_NEAR(hook.y, 552.0f, 0.01f);
    const b2Vec2 character = kIntroScenePixelsPerMetre * intro->getCharacter()->body->GetPosition();
    EXPECT_NEAR(character.x, 355.0f, 0.01f);
    EXPECT_NEAR(character.y, 752.0f, 0.01f);
    EXPECT_NEAR(intro->getRope()->getLength(), 1.0f, 1e-5f) << "200 pixels";
    // nothing of the balloon or the character collides
    for (b2Body* body : {intro->getAerostat()->body, intro->getAerostat()->getHookBody(), intro->getCharacter()->body,
                         intro->getCharacter()->getHookBody()})
        EXPECT_EQ(body->GetFixtureList(), nullptr);
    EXPECT_FLOAT_EQ(intro->getFinger()->x, 260.0f);
    EXPECT_FLOAT_EQ(intro->getFinger()->y, 624.0f);
}

// The hint shows at 5 s; a swipe that misses cuts nothing; one across the rope
// lets the character fall: the drops burst once and the intro ends once.
TEST_F(IntroSceneTest, ASwipeCutsTheRopeAndTheIntroEndsOnce)
{
    // 299 frames stop just short of 5 s, which is frame 300, and two more go just past it.
    step(299);
    EXPECT_FALSE(intro->getFinger()->isStarted());
    step(2);
    EXPECT_TRUE(intro->getFinger()->isStarted()) << "the swipe hint at 5 s";
    // The hook is at y 552 and the rope hangs below it, so a stroke at 100 passes far above and
    // one at 650 goes through. Even the miss dismisses the finger.
    swipeAt(100.0f);
    EXPECT_FALSE(intro->getRope()->isCut());
    EXPECT_TRUE(intro->getFinger()->isDismissed());
    const float hanging = intro->getCharacter()->y;
    swipeAt(650.0f);
    ASSERT_TRUE(intro->getRope()->isCut());
    step(60);
    EXPECT_GT(intro->getCharacter()->y, hanging + 100.0f) << "falling freely";
    // Stays at -1 unless the splash is seen, so the check below also proves that it came no later
    // than the end of the intro.
    int32_t splashedAt = -1;
    for (int32_t i = 0; i < 600 && ends.finished == 0; ++i) {
        step(1);
        if (splashedAt < 0 && intro->getCharacter()->isSplashed())
            splashedAt = i;
    }
    EXPECT_GE(splashedAt, 0);
    EXPECT_EQ(ends.finished, 1);
    // Two more seconds of updates, to show that the end is not reported again.
    step(120);
    EXPECT_EQ(ends.finished, 1);
    EXPECT_TRUE(intro->getCharacter()->isFinished());
}

// The line under the logo asks for the swipe: a player who cuts the rope before it has popped up (at 3.5 s) must not
// see it pop up while the character falls; one cut after it keeps the line that was read.
TEST_F(IntroSceneTest, TheLineUnderTheLogoShowsOnlyWhileTheRopeStillWaits)
{
    struct Case {
        const char* name;
        int32_t cutAtFrame;
        bool shownAfterCut;
    };
    const Case cases[] = {{"cut at 3 s, before the line", 180, false}, {"cut at 4 s, after the line", 240, true}};
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Each case needs an intro that starts from its first frame, so the scene is rebuilt
        // within the test. The counter belongs to the fixture and is reset by hand.
        TearDown();
        SetUp();
        ends.finished = 0;
        step(c.cutAtFrame);
        swipeAt(650.0f);
        ASSERT_TRUE(intro->getRope()->isCut());
        BaseElement* line = intro->getLogoText();
        ASSERT_NE(line, nullptr);
        bool shown = false;
        // For the early cut this covers frames 181 to 300, past frame 210 where the line would pop
        // up at 3.5 s, unless the intro ends sooner.
        for (int32_t i = 0; i < 120 && ends.finished == 0; ++i) {
            step(1);
            shown = shown || (line->visible && line->scaleY > 0.0f);
        }
        EXPECT_EQ(shown, c.shownAfterCut);
    }
}

TEST_F(IntroSceneTest, TheBalloonBobsAndRocks)
{
    // Both extremes start far outside the screen, so the first position replaces them.
    float top = 1e9f;
    float bottom = -1e9f;
    for (int32_t i = 0; i < 240; ++i) {
        step(1);
        const float y = intro->getAerostat()->body->GetPosition().y * kIntroScenePixelsPerMetre;
        top = std::min(top, y);
        bottom = std::max(bottom, y);
    }
    EXPECT_NEAR(bottom - top, 20.0f, 1.0f) << "10 pixels up and down";
}
