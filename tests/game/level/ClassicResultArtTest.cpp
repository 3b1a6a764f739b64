/*
 * Draws the classic result screen with its own art and counts coloured pixels to tell whether the
 * challenge medal and the hint offer are shown. Each case builds a new screen, sets the challenge
 * and its results, enables and shows the screen, waits for the buttons and then draws one frame.
 * All the counts of a case are taken from that frame.
 */
#include "game/scene/LevelNeighbours.h"
#include "tests/game/level/FramePixels.h"
#include "tests/game/level/ResultScreenFixture.h"

namespace {

/// The classic result screen over the sample bundle's own art, with the challenge medal and the hint offer that
/// the first level never shows.
class ClassicResultArtTest : public ResultScreenTest {
protected:
    void SetUp() override
    {
        ResultScreenTest::SetUp();
        for (int64_t resource : {IMG_GAME_RESULT_SCREEN, FL_GAME_RESULT_SCREEN, FL_GAME_BTN_HINT})
            ASSERT_NE(manager->loadResource(resource, true), nullptr) << resource;
        // outside the map's levels every level offers its challenge
        LevelNeighbours::setLevelsMode(0);
    }

    void TearDown() override
    {
        LevelNeighbours::setLevelsMode(0);
        ResultScreenTest::TearDown();
    }
};

} // namespace

TEST_F(ClassicResultArtTest, TheMedalShowsWhetherTheChallengeWasMetAndTheHintOfferItsButton)
{
    struct Case {
        const char* name;
        int32_t desiredStars;
        bool noHint;
        bool met;
    };
    const Case cases[] = {
        {"two stars asked for and won, a hint to offer", 2, false, true},
        {"three stars asked for, two won, no hint solution", 3, true, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        ResultScreen* screen = ResultScreen::alloc()->initWith(this);
        root->addChild(screen);
        win(2, 2, 0);
        LevelChallenge& challenge = LevelChallenge::challengeInstance();
        // The challenge is shared, so the previous case is cleared before the wish is set and the
        // results go in. Two stars won meet a wish of 2 and miss a wish of 3.
        challenge.reset();
        challenge.desiredStars = c.desiredStars;
        challenge.setResults(2, 2500, false, 0);
        screen->setEnabled(true);
        screen->onShowWith(false, false, 20.0f, 500, 2000, c.noHint);
        ASSERT_GT(timeUntil([&] { return screen->buttonsPart->hasFlag(BaseElement::FLAG_TOUCHABLE); }, 5.0f), 0.0f);
        // The buttons take touches before everything has come to rest, so another second passes
        // before the frame is drawn.
        step(1.0f);
        drawFrame();
        keepScreenshot(c.met ? "classic-result-medal-met" : "classic-result-medal-missed");
        const FramePixels shown;
        // The box is 90 by 90, or 8100 pixels, so 1500 of one colour is a little under a fifth of
        // it.
        const int gold = shown.count(130, 819, 220, 909, [](const Pixel& p) { return p.r > 200 && p.g > 150 && p.b < 120; });
        const int grey = shown.count(130, 819, 220, 909, [](const Pixel& p) { return isNear(p, 154, 154, 168, 14); });
        if (c.met) {
            EXPECT_GT(gold, 1500) << "the gold medal over its turning burst";
        } else {
            EXPECT_LT(gold, 200);
            EXPECT_GT(grey, 1500) << "the grey medal still to win";
        }
        const int frame = shown.count(110, 16, 530, 108, [](const Pixel& p) { return isNear(p, 30, 90, 138, 6); });
        const int button = shown.count(128, 29, 194, 95, [](const Pixel& p) { return isNear(p, 76, 175, 80, 16); });
        if (c.noHint) {
            // Fewer than 100, not exactly zero, leaves room for stray pixels of a similar colour.
            EXPECT_LT(frame + button, 100) << "no hint offer";
        } else {
            EXPECT_GT(frame, 5000) << "the offer's frame at the top";
            EXPECT_GT(button, 1200) << "its green hint button";
        }
        root->removeChild(screen);
    }
}
